// The daily sign-in calendar on the claim timer, and the gold exchange: its price,
// its one-write trade, its weighted draw, and the way back from its result.
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/home/ExchangeViews.h"
#include "game/data/OwedDiamonds.h"
#include "game/screens/home/SignView.h"
#include "game/ui/ScreenContexts.h"
#include "tests/game/screens/home/PurseFixture.h"

namespace battletest {
namespace {

using TarnGame::ContextManager;
using TarnGame::SignView;

// Drives the sign-in calendar, the settling of owed diamonds and the diamond-for-gold exchange
// through clicks on screen paths, then compares the view, the live profile and the saved one. The
// sign-in tests move the framework clock by whole days and reopen the calendar to read its new
// state. The exchange tests go from the offer through the confirmation to the result or the tip,
// and call the weighted draw directly with rows of their own. Both fixtures rest on PurseTest, so
// clock, services and base screen exist before a test body runs. A view pointer belongs to one
// opening and is fetched again after a close.
class SignInTest : public PurseTest {
protected:
    // Gives the new screen one frame before its view is read. A test that wants another day to
    // show sets the clock first and then reopens.
    SignView* Open() {
        ContextManager::Instance().Push<TarnGame::SignContext>();
        engine.StepFrames(1);
        engine::Node* canvas = TarnGame::UIManager::Instance().Canvas();
        return canvas->Find("SignView")->GetComponent<SignView>();
    }
    void Close() { Click("SignView/Button_close"); }
    static bool On(SignView& view, int day) { return view.btns_daies[day - 1]->Interactable(); }
    // A day's marks are judged by their scale, not by whether their nodes are active: exactly 1 on
    // x counts as shown. Days run from 1 to 7, the view's lists from 0, hence day - 1 here and in
    // the neighbouring helpers.
    static bool Claimed(SignView& view, int day) { return view.tras[day - 1]->GetNode()->LocalScale().x == 1.0f; }
    static bool Lit(SignView& view, int day) { return view.yellows[day - 1]->GetNode()->LocalScale().x == 1.0f; }
    void ClaimDay(int day) { Click("SignView/box/day" + std::to_string(day)); }
    // Adds up in stamp, so steps back and forth cancel exactly: one day turns 1'700'000'000 into
    // 1'700'086'400, and -7 followed by 7 ends on the second it began. An open view is not
    // touched; the tests reopen it to see the change.
    void PassDays(int days) { clock->SetTimeStamp(stamp += days * 86400); }
    // Goes straight to the UI module and drops the result, so a button that no longer answers is
    // not a failure in itself; the caller checks the purse instead.
    void TryClaim(int day) { engine.GetModule<engine::UiModule>()->Click("SignView/box/day" + std::to_string(day)); }
    std::int32_t stamp = kStart;
    // Gifts are read from the shipped table, so the expected sums follow the content when it is
    // rebalanced.
    std::int32_t Gift(int day) const { return Data().signInDataList[day - 1].goldCount; }
};

TEST_F(SignInTest, DaysComeOnePeriodApartAndTheSeventhEndsTheCalendar) {
    // Starting from zero makes the purse equal to the sum of the gifts claimed so far.
    Profile().SetDiamond(0);
    SignView* view = Open();
    EXPECT_EQ(TextAt("SignView/box/box_title/Text"), Key("1006"));
    EXPECT_EQ(TextAt("SignView/box/day1/Text_day"), Key("1007"));
    EXPECT_EQ(TextAt("SignView/box/day7/Text_day"), Key("1013"));
    EXPECT_EQ(TextAt("SignView/box/day3/Text_coin"), "x" + std::to_string(Gift(3)));
    EXPECT_TRUE(On(*view, 1));
    EXPECT_TRUE(Lit(*view, 1));
    // One failed condition of the three is enough to fail a day, and the streamed number tells
    // which day it was.
    for (int d = 2; d <= 7; ++d) EXPECT_FALSE(On(*view, d) || Claimed(*view, d) || Lit(*view, d)) << d;

    std::int32_t expected = 0;
    for (int day = 1; day <= 3; ++day) {
        ClaimDay(day);
        expected += Gift(day);
        EXPECT_EQ(Profile().Diamond(), expected) << day;
        // The gift must already be in the save right after the click, not only in the live
        // profile.
        EXPECT_EQ(Saved().Diamond(), expected) << day;
        TryClaim(day);  // pressed again: nothing more
        EXPECT_EQ(Profile().Diamond(), expected) << day;
        // The third round leaves the clock alone, so the calendar reopens on the very day of the
        // third claim. That is the state the checks after the loop need: three days claimed and
        // the fourth not yet due.
        if (day < 3) PassDays(1);
        Close();
        view = Open();
    }
    // Reopened before the period has passed: three claimed, the fourth waits.
    for (int d = 1; d <= 3; ++d) EXPECT_TRUE(Claimed(*view, d)) << d;
    EXPECT_FALSE(On(*view, 4));
    EXPECT_FALSE(Lit(*view, 4));

    // A clock set back a week pays nothing, now or when it is put right again.
    PassDays(-7);
    Close();
    view = Open();
    EXPECT_FALSE(On(*view, 4));
    PassDays(7);

    for (int day = 4; day <= 7; ++day) {
        // The two steps of a week have cancelled, so the clock again stands at the third claim.
        // Each round adds one day before reopening, which makes exactly one further day due.
        PassDays(1);
        Close();
        view = Open();
        EXPECT_TRUE(On(*view, day)) << day;
        ClaimDay(day);
        expected += Gift(day);
    }
    EXPECT_EQ(Profile().Diamond(), expected);
    EXPECT_EQ(engine::Preferences::GetInt(SignView::kEndKey), 1);
    EXPECT_TRUE(SignView::Ended());
    // Exactly one post in the whole run: the six earlier claims must not announce the end.
    EXPECT_EQ(PostsOf(TarnEventType::DAILYGIFT_END).size(), 1u);
    EXPECT_FALSE(engine::Preferences::HasKey(TarnGame::OwedDiamonds::kKey)) << "every gift was paid";
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// A stop between the claim and its payment: the claim was stored with what the purse
// must hold; the next start pays it, once, and a note already paid changes nothing.
TEST_F(SignInTest, AGiftClaimedBeforeAStopIsPaidAtTheNextStartOnce) {
    // The note holds the total the purse must reach, not an amount to add. Holding 10 with 15
    // noted pays 5; holding 15 with 15 noted pays nothing. Adding the note instead would give 25
    // and 30.
    for (const auto& [held, owed] : {std::pair{10, 15}, std::pair{15, 15}}) {
        SCOPED_TRACE(held);
        Profile().SetDiamond(held);
        engine::Preferences::SetInt(TarnGame::OwedDiamonds::kKey, owed);
        TarnGame::OwedDiamonds::Settle(Profile());
        EXPECT_EQ(Saved().Diamond(), owed);
        EXPECT_FALSE(engine::Preferences::HasKey(TarnGame::OwedDiamonds::kKey));
        // The first call removed the note, so a second one finds nothing to pay and the purse
        // stays at 15.
        TarnGame::OwedDiamonds::Settle(Profile());
        EXPECT_EQ(Profile().Diamond(), owed);
    }
}

// Reaches the confirmation as a player does, by way of the offer, so that closing a later screen
// has the offer to return to. The price comes from the shipped configuration and is never written
// out as a number.
class ExchangeTest : public PurseTest {
protected:
    TarnGame::AcitivityConfirmView* Confirmation() {
        return TarnGame::UIManager::Instance().Canvas()->Find("AcitivityConfirmView")->GetComponent<TarnGame::AcitivityConfirmView>();
    }
    void OpenConfirmation() {
        ContextManager::Instance().Push<TarnGame::AcitivityContext>();
        engine.StepFrames(1);
        Click("AcitivityView/bg/Button_exchange");
        ASSERT_EQ(Top(), "AcitivityConfirmView");
    }
    std::int32_t Price() const { return static_cast<std::int32_t>(Data().globalDataConfig.DiamondsPerGoldDraw()); }
};

TEST_F(ExchangeTest, ExactlyThePriceTradesForGoldInOneWriteAndTheResultLeadsBack) {
    Profile().SetGold(5);
    // The boundary case: a purse holding exactly the price must be enough and end at 0.
    Profile().SetDiamond(Price());
    ContextManager::Instance().Push<TarnGame::AcitivityContext>();
    engine.StepFrames(1);
    EXPECT_EQ(TextAt("AcitivityView/bg/Button_exchange/Text"), std::to_string(Price()));
    Click("AcitivityView/bg/Button_exchange");
    EXPECT_EQ(TextAt("AcitivityConfirmView/bg/Image/Text (1)"), std::to_string(Price()));

    int goldCalls = 0, diamondCalls = 0;
    // Starts at -1 so that a handler that never ran cannot be mistaken for one that saw 0 saved
    // diamonds.
    std::int32_t diamondsSavedWhenGoldShown = -1;
    // The handlers are added after the purse was filled, so the setup calls are not counted.
    // Reading the save from inside the gold event shows the order: the diamonds must already be
    // written off on disk when the gold is announced.
    Profile().goldRefreshEvent.Add([&](std::int32_t) {
        ++goldCalls;
        diamondsSavedWhenGoldShown = Saved().Diamond();
    });
    Profile().diamondRefreshEvent.Add([&](std::int32_t) { ++diamondCalls; });
    Click("AcitivityConfirmView/bg/Button_right");
    ASSERT_EQ(Top(), "CongratulationView");
    EXPECT_EQ(Profile().Diamond(), 0);
    // The draw is random, so the amount paid is taken from the result's context and the purse, the
    // text and the save are all held against it.
    const std::int32_t paid = TarnGame::CongratulationContext::Instance()->goldNum;
    EXPECT_GE(paid, 200);
    EXPECT_EQ(Profile().Gold(), 5 + paid);
    EXPECT_EQ(TextAt("CongratulationView/bg/gold/Image/Text"), std::to_string(paid));
    EXPECT_EQ(goldCalls, 1);
    EXPECT_EQ(diamondCalls, 1);
    EXPECT_EQ(diamondsSavedWhenGoldShown, 0) << "the gold is shown only once both are saved";
    EXPECT_EQ(Saved().Gold(), 5 + paid);

    Click("CongratulationView/bg/Button");
    EXPECT_EQ(Top(), "AcitivityView") << "past the confirmation, back on the offer";
    EXPECT_TRUE(Shown("AcitivityView"));
}

TEST_F(ExchangeTest, TooFewDiamondsRaiseTheirTipAndChangeNothing) {
    Profile().SetGold(5);
    // One diamond short, the nearest amount that must be refused.
    Profile().SetDiamond(Price() - 1);
    OpenConfirmation();
    Click("AcitivityConfirmView/bg/Button_right");
    EXPECT_EQ(Top(), "NoDiamondTipView");
    EXPECT_EQ(TextAt("NoDiamondTipView/bg/bg/decribe"), Key("13"));
    EXPECT_EQ(Profile().Gold(), 5);
    EXPECT_EQ(Profile().Diamond(), Price() - 1);
    Click("NoDiamondTipView/bg/Button_left");
    EXPECT_EQ(Top(), "AcitivityView");
}

TEST_F(ExchangeTest, TheDrawFollowsTheIntervalsAndTheLastRowOfAChance) {
    OpenConfirmation();
    TarnGame::AcitivityConfirmView* view = Confirmation();
    auto row = [](float chance, std::int32_t low, std::int32_t high, const char* image) {
        auto r = std::make_shared<TarnGame::Diamond2GoldData>();
        r->chance = chance;
        r->goldRandomMin = low;
        r->goldRandomMax = high;
        r->goldImageName = image;
        return r;
    };
    // The first interval spans 6000 of 9999 values, about 0.6, and the second the remaining 3999,
    // about 0.4, in line with the chances of the two rows below.
    view->randomRange = {{1, 6000}, {6001, 9999}};
    const std::vector<std::shared_ptr<TarnGame::Diamond2GoldData>> rows = {row(0.6f, 100, 200, "gold1"),
                                                                           row(0.4f, 500, 600, "gold2")};
    // A fixed seed makes the draws repeatable, so the share checked below does not vary between
    // runs.
    engine::Random::Seed(7);
    int first = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const TarnGame::GoldDraw draw = view->GetRandomGold(rows);
        if (draw.imageName == "gold1") {
            ++first;
            // The upper bound is exclusive: a row of 100 to 200 pays 199 at most.
            EXPECT_TRUE(draw.gold >= 100 && draw.gold < 200) << draw.gold;
        } else {
            EXPECT_TRUE(draw.gold >= 500 && draw.gold < 600) << draw.gold;
        }
    }
    // With 4000 draws at 0.6 the standard deviation of the share is about 0.008, so 0.03 leaves
    // almost four of them on either side.
    EXPECT_NEAR(first / static_cast<double>(kDraws), 0.6, 0.03);

    // Two rows of one chance: only the later one pays.
    const std::vector<std::shared_ptr<TarnGame::Diamond2GoldData>> twins = {row(0.6f, 100, 200, "gold1"),
                                                                            row(0.6f, 700, 701, "gold3"),
                                                                            row(0.4f, 500, 600, "gold2")};
    // A single interval sends each draw to the 0.6 chance, which the first two rows share. The
    // gold2 row must not come up, and gold1 must lose to gold3 behind it.
    view->randomRange = {{1, 9999}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(view->GetRandomGold(twins).imageName, "gold3");
    // With an exclusive upper bound, 700 to 701 leaves 700 as the one possible amount.
    EXPECT_EQ(view->GetRandomGold(twins).gold, 700);
}

}  // namespace
}  // namespace battletest
