// The hero screen: levels from gear ids, the worn level beside the next one and its
// price buttons, the top state, a purchase putting the next level on (saved with its
// price), the count-up and the floating gain, the two pages, the hero drawn inside the
// screen and laid under a screen that covers it, and the battle in the new gear.
#include <tuple>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/hero/CutPageType.h"
#include "game/screens/hero/ModelGraphic.h"
#include "game/screens/hero/PlayerInformationView.h"
#include "game/ui/ScreenContexts.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "tests/game/screens/home/PurseFixture.h"

namespace battletest {
namespace {

using TarnGame::ContextManager;
using TarnGame::PlayerInformationView;

// Paths are joined by plain concatenation, so each prefix ends in a slash. W("") and E("")
// therefore name the pages themselves with a trailing slash, and the lookup has to accept that.
constexpr const char* kView = "PlayerInformationView/";
constexpr const char* kWeapon = "PlayerInformationView/box_down/main_weapon/";
constexpr const char* kEquip = "PlayerInformationView/box_down/main_equip/";

// Every test reaches the screen through Open and then reads it by node path, so renaming a node in
// the screen's layout breaks these tests even when the behaviour is unchanged. W and E address the
// bow page and the outfit page, which use the same column names but different names for the row of
// buttons: buyweapon and buyequip.
class HeroScreenTest : public PurseTest {
protected:
    // Pushes the screen's context, runs one frame and then looks the view up by name. The result
    // is null when the node or its component is missing, so it has to be checked before use.
    // Opening again after a return gives the same view, with the state it was left in.
    PlayerInformationView* Open() {
        ContextManager::Instance().Push<TarnGame::PlayerInformationContext>();
        engine.StepFrames(1);
        engine::Node* node = Ui("PlayerInformationView");
        return node ? node->GetComponent<PlayerInformationView>() : nullptr;
    }
    static std::string W(const std::string& path) { return kWeapon + path; }
    static std::string E(const std::string& path) { return kEquip + path; }
    static std::string HeroSkin(PlayerInformationView& view, const char* part) {
        engine::Node* node = view.player.Get() ? view.player->Find(part) : nullptr;
        auto* player = node ? node->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
        const skeleton::Skin* skin = player && player->GetSkeleton() ? player->GetSkeleton()->GetSkin() : nullptr;
        return skin ? skin->name : "<none>";
    }
    // The tab and its image must exist, as neither is checked. An image without a sprite gives an
    // empty name.
    static std::string TabSprite(const char* tab) {
        auto* image = Ui(std::string(kView) + "box_down/" + tab)->GetComponent<engine::Image>();
        return image->GetSprite() ? image->GetSprite()->Name() : "";
    }
};

TEST(GearLevelText, IsTheIdsLastTwoDigitsPlusOne) {
    // The level is the number in the last two digits plus one: 1104 gives 04 + 1 = 5, and 1399
    // gives 99 + 1 = 100, so the text can reach three digits. An id shorter than two digits is
    // used whole, so 7 gives 8. When the ending is not a number, or the id is empty, the prefix
    // stands alone.
    const std::vector<std::tuple<std::string, std::string>> cases = {
        {"1100", "LV.1"}, {"1104", "LV.5"}, {"1309", "LV.10"}, {"1399", "LV.100"}, {"7", "LV.8"},
        {"11ab", "LV."}, {"", "LV."}};
    for (const auto& [id, text] : cases) EXPECT_EQ(TarnGame::GearLevelText(id), text) << id;
}

TEST_F(HeroScreenTest, OpensOnTheBowPageAndTheOutfitTabSwitchesPagesForTheScene) {
    PlayerInformationView* view = Open();
    ASSERT_NE(view, nullptr) << AllErrors();
    EXPECT_EQ(Top(), "PlayerInformationView");
    // The node names do not tell the stats apart: "attack" holds the attack, "attack (3)" the
    // defence and "attack (2)" the hit points. The start values 20, 4 and 400 are the ones the
    // purchase tests below count up from.
    EXPECT_EQ(TextAt(std::string(kView) + "information_left/attack/Text (1)"), "20");
    EXPECT_EQ(TextAt(std::string(kView) + "information_left/attack (3)/Text (1)"), "4");
    EXPECT_EQ(TextAt(std::string(kView) + "information_left/attack (2)/Text (1)"), "400");
    EXPECT_TRUE(Shown(W("")));
    EXPECT_FALSE(Shown(E("")));
    EXPECT_EQ(TabSprite("Button_cutpage_check"), "tab_selected");
    EXPECT_EQ(TabSprite("Button_cutpage2"), "tab_idle");
    EXPECT_EQ(TextAt(W("equip_before/level")), "LV.1");
    EXPECT_EQ(TextAt(W("equip_after/level")), "LV.2");
    // The next bow's attack. Against the 20 worn now it makes the gain of 7 that floats up in the
    // purchase test.
    EXPECT_EQ(TextAt(W("equip_after/attack/Text")), "27");
    // Bow 1101 sells for 300 gold or 2 tickets, not for diamonds.
    EXPECT_EQ(TextAt(W("buyweapon/Button_gold/row/price")), "300");
    EXPECT_TRUE(Shown(W("buyweapon/Button_ads")));
    EXPECT_FALSE(Shown(W("buyweapon/Button_diamond")));
    EXPECT_EQ(TextAt(W("buyweapon/Button_gold/Text (1)")), Key("1014"));

    Click(std::string(kView) + "box_down/Button_cutpage2");
    EXPECT_FALSE(Shown(W("")));
    EXPECT_TRUE(Shown(E("")));
    EXPECT_EQ(TabSprite("Button_cutpage2"), "tab_selected");
    EXPECT_FLOAT_EQ(Ui(E("equip_before"))->LocalPosition().x, Ui(W("equip_before"))->LocalPosition().x)
        << "the page first shown later has its columns where the other page has them";
    EXPECT_EQ(TextAt(E("equip_before/defense/Text")), "4");
    EXPECT_EQ(TextAt(E("equip_after/hp/Text")), "520");
    EXPECT_EQ(TextAt(E("buyequip/Button_gold/row/price")), "350");

    // "return" pops without the click, and the page is still the outfit's next time.
    const int clicks = ClicksHeard();
    Click(std::string(kView) + "return");
    EXPECT_EQ(Top(), "ChooseView");
    EXPECT_FALSE(Shown("PlayerInformationView"));
    EXPECT_EQ(ClicksHeard(), clicks);
    // Returning hides the view without destroying it, which is why the pointer from the first
    // opening can be compared here and the outfit page is still the chosen one.
    EXPECT_EQ(Open(), view) << "the screen is built once";
    EXPECT_TRUE(Shown(E("")));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HeroScreenTest, ABowBoughtIsWornSavedWithItsPriceAndCountedUp) {
    Profile().SetGold(1000);
    PlayerInformationView* view = Open();
    ASSERT_NE(view, nullptr) << AllErrors();
    // Kept only to compare addresses after the purchase. The hero is replaced by then, so this
    // pointer must not be followed.
    engine::Node* oldHero = view->player.Get();
    EXPECT_EQ(HeroSkin(*view, "Model/Bow"), "bow00");
    // A double click buys one level.
    Click(W("buyweapon/Button_gold"));
    Click(W("buyweapon/Button_gold"));
    EXPECT_EQ(Profile().WeaponId(), "1101");
    EXPECT_EQ(Profile().Gold(), 700);
    // Saved is checked beside Profile because the new id and the reduced gold, 1000 - 300 = 700,
    // must both have reached the store and not just the profile in memory.
    EXPECT_EQ(Saved().WeaponId(), "1101");
    EXPECT_EQ(Saved().Gold(), 700);
    EXPECT_EQ(TextAt(W("equip_before/level")), "LV.2");
    EXPECT_EQ(TextAt(W("equip_after/level")), "LV.3");
    EXPECT_EQ(TextAt(W("buyweapon/Button_gold/row/price")), "910");
    // Wearing new gear builds a new hero instead of changing the skin of the one shown, so
    // pointers into the old figure are stale after a purchase.
    EXPECT_NE(view->player.Get(), oldHero);
    EXPECT_EQ(HeroSkin(*view, "Model/Bow"), "bow01");

    // The attack counts from 20 to 27 and lands on it; the gain floats over it.
    const std::string attack = std::string(kView) + "information_left/attack/Text (1)";
    // Read straight after the clicks, while the count is still under way. The text has to be a
    // whole number at each step, or std::stoi throws.
    EXPECT_LT(std::stoi(TextAt(attack)), 27);
    engine::Node* stat = Ui(attack);
    // The gain is added as a child of the stat's own text, so the child count tells whether it is
    // still floating.
    ASSERT_EQ(stat->ChildCount(), 1u);
    engine::Node* gain = stat->GetChild(0);
    EXPECT_EQ(gain->GetComponent<engine::Text>()->GetText(), "+7");
    const float startY = gain->LocalPosition().y;
    // The gain must still exist after these 22 frames and have risen by more than 5. The next 25
    // frames, 47 in all, must see it removed, so it is not touched again after that.
    engine.StepFrames(22);
    EXPECT_GT(gain->LocalPosition().y, startY + 5.0f);
    engine.StepFrames(25);
    EXPECT_EQ(stat->ChildCount(), 0u) << "the gain is gone after a second";
    EXPECT_EQ(TextAt(attack), "27");
    // The counter ends exactly on the target and does not stop near it or run past it. The stored
    // value is checked as well as the text, which could hide a fraction.
    EXPECT_FLOAT_EQ(view->currentAttackValue, 27.0f);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HeroScreenTest, AnOutfitBoughtCountsDefenceAndHitPointsAtTheirOwnPace) {
    Profile().SetGold(1000);
    PlayerInformationView* view = Open();
    Click(std::string(kView) + "box_down/Button_cutpage2");
    Click(E("buyequip/Button_gold"));
    EXPECT_EQ(Saved().EquipId(), "1301");
    // The outfit costs 350, so 1000 leaves 650.
    EXPECT_EQ(Saved().Gold(), 650);
    EXPECT_EQ(HeroSkin(*view, "Model/Cloak"), "cloth01");
    // Ten frames are enough for defence to go from 4 to 7 but not for hit points to go from 400 to
    // 520, which shows that each stat has its own rate.
    engine.StepFrames(10);
    EXPECT_EQ(TextAt(std::string(kView) + "information_left/attack (3)/Text (1)"), "7");
    EXPECT_LT(view->currentHpValue, 520.0f) << "hit points count slower";
    // The exact float comparison works because the count sets the target value at its end. A count
    // that only came close would run into the limit of 400.
    EXPECT_TRUE(Until([&] { return view->currentHpValue == 520.0f; }, 400));
    EXPECT_EQ(TextAt(std::string(kView) + "information_left/attack (2)/Text (1)"), "520");
}

TEST_F(HeroScreenTest, TheTopBowShowsOneColumnInTheMiddleAndMaxLevelButtons) {
    // Set before Open, so the screen is filled from the top bow at once. The level comes from the
    // id: 09 + 1 = 10.
    Profile().SetWeaponId("1109");
    Open();
    EXPECT_FALSE(Shown(W("equip_after")));
    EXPECT_FLOAT_EQ(Ui(W("equip_before"))->LocalPosition().x, PlayerInformationView::kTopColumnX);
    EXPECT_EQ(TextAt(W("equip_before/level")), "LV.10");
    // 1109 is priced in gold and diamonds: those two show the top state, tickets none.
    EXPECT_TRUE(Shown(W("buyweapon/Button_gold")));
    EXPECT_TRUE(Shown(W("buyweapon/Button_diamond")));
    EXPECT_FALSE(Shown(W("buyweapon/Button_ads")));
    EXPECT_EQ(TextAt(W("buyweapon/Button_gold/Text (1)")), Key("21"));
    // At the top level a button is still visible but disabled, unlike the ticket button, which is
    // hidden because this bow has no ticket price.
    EXPECT_FALSE(Ui(W("buyweapon/Button_gold"))->GetComponent<engine::Button>()->Enabled());
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HeroScreenTest, AnOutfitIdTheTablesLackShowsAsTheTopInsteadOfFailing) {
    Profile().SetEquipId("1399");
    PlayerInformationView* view = Open();
    ASSERT_NE(view, nullptr) << AllErrors();
    Click(std::string(kView) + "box_down/Button_cutpage2");
    EXPECT_TRUE(Shown(E("")));
    EXPECT_FALSE(Shown(E("equip_after")));
    // The level is worked out from the id alone, 99 + 1 = 100, so it appears even without a
    // record. Hit points need the record and fall back to "-".
    EXPECT_EQ(TextAt(E("equip_before/level")), "LV.100");
    EXPECT_EQ(TextAt(E("equip_before/hp/Text")), "-");
    // Without a record there is no price of any kind, so all three buttons are hidden. This
    // differs from the top bow, whose record exists and keeps its buttons visible but disabled.
    for (const char* button : {"Button_gold", "Button_ads", "Button_diamond"})
        EXPECT_FALSE(Shown(E(std::string("buyequip/") + button))) << button;
    // The missing id is reported once the screen has coped with it, so an error is expected here
    // and the usual check for an empty log is left out.
    EXPECT_TRUE(LoggedErrorWith("1399")) << AllErrors();
}

TEST_F(HeroScreenTest, TheHeroIsDrawnByTheScreenAndGoesUnderAScreenThatCoversIt) {
    PlayerInformationView* view = Open();
    ASSERT_NE(view, nullptr) << AllErrors();
    ASSERT_NE(view->player->GetComponent<TarnGame::ModelGraphic>(), nullptr);
    // The renderer is switched off, yet its sorting layer and order are still kept up to date and
    // decide where the hero is drawn within the screen. The bow's 3 against the leg's 1 puts the
    // bow in front.
    auto* leg = view->player->Find("Model/Leg")->GetComponent<engine::Renderer>();
    EXPECT_FALSE(leg->Enabled()) << "the cameras do not draw him";
    EXPECT_EQ(leg->SortingLayerName(), "UIPartical_Up");
    EXPECT_EQ(leg->SortingOrder(), 1);
    EXPECT_EQ(view->player->Find("Model/Bow")->GetComponent<engine::Renderer>()->SortingOrder(), 3);
    EXPECT_FALSE(view->player->Find("Canvas")->ActiveInHierarchy());

    ContextManager::Instance().Push<TarnGame::SettingContext>();
    engine.StepFrames(1);
    // Order -1 in the "UI" layer puts the hero below what is drawn there at 0 or above. Left in
    // "UIPartical_Up", he would not go under the covering screen.
    EXPECT_EQ(leg->SortingLayerName(), "UI");
    EXPECT_EQ(leg->SortingOrder(), -1);
    // Gear changed meanwhile shows once the screen is uncovered.
    Profile().SetWeaponId("1104");
    ContextManager::Instance().Pop();
    engine.StepFrames(1);
    EXPECT_EQ(leg->SortingLayerName(), "UIPartical_Up");
    EXPECT_EQ(TextAt(W("equip_before/level")), "LV.5");
}

TEST_F(HeroScreenTest, TheBattleDressesAndArmsTheHeroInTheGearBought) {
    Profile().SetGold(1000);
    Open();
    Click(W("buyweapon/Button_gold"));
    ASSERT_EQ(Profile().WeaponId(), "1101");
    // The battle starts after the purchase and is handed nothing by the screen. The bow reaches it
    // through the profile, so this covers the whole way from the price button to the skin in
    // battle.
    OpenQuiet();
    ASSERT_NE(flow->Player(), nullptr) << AllErrors();
    auto* bow = flow->Player()->GetNode()->Find("Model/Bow")->GetComponent<skeleton::SkeletonAnimation>();
    EXPECT_EQ(bow->GetSkeleton()->GetSkin()->name, "bow01");
}

}  // namespace
}  // namespace battletest
