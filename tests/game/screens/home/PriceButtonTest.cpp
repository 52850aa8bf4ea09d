// Paying for a record: the price's colour, the tip when a purse is short and the
// way back past it, the payment saved with what the success action buys, one payment per
// double click, records not sold one way, and the top level.
#include "game/screens/home/CurrencyDisplays.h"
#include "game/screens/home/PriceButton.h"
#include "tests/game/screens/home/PurseFixture.h"

namespace battletest {
namespace {

using TarnGame::ButtonAds;
using TarnGame::ButtonCoin;
using TarnGame::ButtonDiamond;

// Each test sets a purse, places a price button, connects it to the shared record with Init and
// presses it. The record costs 100 gold, 30 diamonds or 3 tickets, so purses of 99, 29 and 2 are
// each one short. The counter shows how many payments reached their success action.
class PriceButtonTest : public PurseTest {
protected:
    PriceButtonTest() {
        record.goldNeed = 100;
        record.diamondNeed = 30;
        record.adsNeed = 3;
    }
    static glm::vec4 PriceColour(TarnGame::PriceButton& button) { return button.priceText->Color(); }
    // The limits leave room for a change of shade, but no colour can pass both tests: red needs a
    // red part above 0.9 and green needs one below 0.6.
    static bool Red(const glm::vec4& c) { return c.r > 0.9f && c.g < 0.5f; }
    static bool Green(const glm::vec4& c) { return c.g > 0.9f && c.r < 0.6f; }

    // Init is given the address of this record, so it is a member and outlives the body of each
    // test. A test that needs other prices changes them before calling Init.
    TarnGame::CharacterData record;
    int successes = 0;
};

TEST_F(PriceButtonTest, ShortOfGoldTheTipLeadsToTheExchangeAndBackPastItself) {
    Profile().SetGold(99);
    auto* button = Place<ButtonCoin>("Prefab/Purse/ButtonCoin");
    button->Init(&record, [this] { ++successes; }, false);
    EXPECT_EQ(TextAt("ButtonCoin/row/price"), "100");
    EXPECT_TRUE(Red(PriceColour(*button)));
    EXPECT_TRUE(Red(button->captionText->Color()));

    Click("ButtonCoin");
    EXPECT_EQ(Top(), "CommonTipView");
    EXPECT_EQ(TextAt("CommonTipView/bg/bg/decribe"), Key("14"));
    EXPECT_TRUE(Shown("CommonTipView/bg/Button_confirm"));
    EXPECT_FALSE(Shown("CommonTipView/bg/Button_ads"));
    // A purse that is short loses nothing and the success action is not run. The press only raises
    // the tip.
    EXPECT_EQ(Profile().Gold(), 99);
    EXPECT_EQ(successes, 0);

    Click("CommonTipView/bg/Button_confirm");
    EXPECT_EQ(Top(), "AcitivityView");
    Click("AcitivityView/bg/Button_close");
    // The tip was between the button's screen and the exchange. It is taken out of the way, so the
    // player does not come back to a message about gold he may now have.
    EXPECT_EQ(Top(), "ChooseView") << "closing the exchange goes back past the tip";
    EXPECT_FALSE(Shown("CommonTipView"));

    // Gold that arrives turns the price green at once.
    Profile().SetGold(100);
    // No frame runs between the new amount and this check, so the button has to react to the
    // change in the purse itself and not to a later update.
    EXPECT_TRUE(Green(PriceColour(*button)));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(PriceButtonTest, APaymentIsSavedWithWhatTheSuccessActionBuysAndADoubleClickPaysOnce) {
    Profile().SetGold(250);
    auto* counter = Place<TarnGame::CoinDisplay>("Prefab/Purse/CoinDisplay");
    engine.StepFrames(1);
    auto* button = Place<ButtonCoin>("Prefab/Purse/ButtonCoin");
    // Starts at -1, an amount no purse holds, so an action that never ran cannot be mistaken for
    // one that saw a saved value.
    std::int32_t savedAtSuccess = -1;
    std::string counterAtSuccess;
    // The action looks at the store and the counter from inside the payment. Both still show 250
    // there, and after the click both show 150 together with the new bow. Saving before the action
    // would put the price on disk without the purchase it paid for. The locals are captured by
    // reference, so every press has to happen within this test.
    button->Init(&record, [&] {
        ++successes;
        savedAtSuccess = Saved().Gold();
        counterAtSuccess = counter->coinText->GetText();
        Profile().SetWeaponId("1101");
    }, false);
    Click("ButtonCoin");
    Click("ButtonCoin");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Profile().Gold(), 150);
    // The price and the action's change are one write, and the counter shows the
    // payment only once it is saved.
    EXPECT_EQ(savedAtSuccess, 250);
    EXPECT_EQ(counterAtSuccess, "250");
    EXPECT_EQ(Saved().Gold(), 150);
    EXPECT_EQ(Saved().WeaponId(), "1101");
    EXPECT_EQ(counter->coinText->GetText(), "150");

    // Past a double click's time the next press is a purchase of its own; the last
    // hundred leaves nothing.
    engine.StepFrames(30);
    Click("ButtonCoin");
    EXPECT_EQ(successes, 2);
    // Two payments of 100 from 250 leave 50. A third press would find the purse short.
    EXPECT_EQ(Profile().Gold(), 50);
    EXPECT_EQ(Saved().Gold(), 50);
}

TEST_F(PriceButtonTest, DiamondsAndTicketsRaiseTheirOwnTips) {
    // The two flags say which buttons the tip offers besides cancel: neither for diamonds, and the
    // advert for tickets.
    struct Case {
        const char* resource;
        const char* node;
        const char* key;
        bool confirm, ads;
    };
    const Case cases[] = {
        {"Prefab/Purse/ButtonDiamond", "ButtonDiamond", "13", false, false},
        {"Prefab/Purse/ButtonAds", "ButtonAds", "20", false, true},
    };
    Profile().SetDiamond(29);
    Profile().SetAdsCount(2);
    for (const Case& c : cases) {
        auto* button = Place<TarnGame::PriceButton>(c.resource);
        button->Init(&record, [this] { ++successes; }, false);
        EXPECT_TRUE(Red(PriceColour(*button))) << c.node;
        Click(c.node);
        EXPECT_EQ(Top(), "CommonTipView") << c.node;
        EXPECT_EQ(TextAt("CommonTipView/bg/bg/decribe"), Key(c.key));
        EXPECT_EQ(Shown("CommonTipView/bg/Button_confirm"), c.confirm) << c.node;
        EXPECT_EQ(Shown("CommonTipView/bg/Button_ads"), c.ads) << c.node;
        EXPECT_TRUE(Shown("CommonTipView/bg/Button_cancel"));
        Click("CommonTipView/bg/Button_cancel");
        EXPECT_EQ(Top(), "ChooseView");
        // Each case places its own button, so the old one is removed and a frame is run before the
        // next is set up.
        engine::Node::Destroy(button->GetNode());
        engine.StepFrames(1);
    }
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Profile().Diamond(), 29);
}

TEST_F(PriceButtonTest, AnAdvertWatchedInTheTipEarnsTheMissingTicket) {
    Profile().SetAdsCount(2);
    auto* button = Place<ButtonAds>("Prefab/Purse/ButtonAds");
    button->Init(&record, [this] { ++successes; }, false);
    // The advert has to be ready before the tip is opened, as the tip's button plays it.
    AdvertLoaded();
    Click("ButtonAds");
    ASSERT_EQ(Top(), "CommonTipView");
    Click("CommonTipView/bg/Button_ads");
    // Watching takes an unknown number of frames, so the test waits for the tip to close by
    // itself.
    ASSERT_TRUE(Until([] { return Top() != "CommonTipView"; })) << AllErrors();
    EXPECT_EQ(Top(), "ChooseView");
    EXPECT_EQ(Profile().AdsCount(), 3);
    EXPECT_TRUE(Green(PriceColour(*button)));

    Click("ButtonAds");
    // The advert brings 2 tickets to 3, exactly the price, and paying leaves 0. The single success
    // at the end shows that the advert only filled the purse and the purchase needed its own
    // press.
    EXPECT_EQ(Profile().AdsCount(), 0);
    EXPECT_EQ(TextAt("ButtonAds/row/price"), "3");
    EXPECT_EQ(successes, 1);
}

TEST_F(PriceButtonTest, ARecordNotSoldOneWayHasNoButtonAndAFreeOneAlwaysSells) {
    // A need of -1 means the record is not sold that way and hides the button, while 0 is a real
    // price that an empty purse can pay. Treating both as "no price" would lose the free purchase.
    record.diamondNeed = -1;
    record.goldNeed = 0;
    Profile().SetGold(0);
    auto* diamonds = Place<ButtonDiamond>("Prefab/Purse/ButtonDiamond");
    diamonds->Init(&record, nullptr, false);
    EXPECT_FALSE(diamonds->GetNode()->ActiveSelf());
    auto* gold = Place<ButtonCoin>("Prefab/Purse/ButtonCoin");
    gold->Init(&record, [this] { ++successes; }, false);
    Click("ButtonCoin");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Profile().Gold(), 0);
}

TEST_F(PriceButtonTest, AtTheTopLevelTheButtonShowsItAndStaysOff) {
    Profile().SetGold(1000);
    auto* button = Place<ButtonCoin>("Prefab/Purse/ButtonCoin");
    button->Init(&record, [this] { ++successes; }, true);
    EXPECT_EQ(TextAt("ButtonCoin/caption"), Key("21"));
    EXPECT_FALSE(Shown("ButtonCoin/row/price"));
    EXPECT_FALSE(Shown("ButtonCoin/row/icon"));
    EXPECT_FALSE(button->GetNode()->GetComponent<engine::Button>()->Enabled());
    // The module's own Click is called here for its result: false shows that a disabled button
    // does not take the press at all.
    EXPECT_FALSE(engine.GetModule<engine::UiModule>()->Click("ButtonCoin"));
    // Set up again for a record below the top, it stays off.
    button->Init(&record, [this] { ++successes; }, false);
    engine.StepFrames(1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Profile().Gold(), 1000);

    // A growth row's ticket button keeps its caption at the top.
    TarnGame::CharacterGrowData row;
    row.objectType = TarnGame::TarnGameObjectType::CHARACTERGROW;
    row.adsNeed = 2;
    auto* tickets = Place<ButtonAds>("Prefab/Purse/ButtonAds");
    tickets->captionText->SetText("caption");
    tickets->Init(&row, nullptr, true);
    EXPECT_EQ(tickets->captionText->GetText(), "caption");
}

}  // namespace
}  // namespace battletest
