// The unlock, upgrade and headquarters dialogs on the shipped content: their button
// rows, the before and after columns, the top level, the headquarters' hit points,
// the necromancer's skeletons levelling with him, and an unlock paid in diamonds.
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/roster/UnitDialogs.h"
#include "game/screens/roster/UnitGrowth.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "tests/game/screens/roster/RosterFixture.h"

namespace battletest {
namespace {

using TarnGame::UnitGrowth::Key;

// The three buttons share one base name and differ only in the suffix: none for gold, (1) for ads,
// (2) for diamonds.
constexpr const char* kGold = "UpgradePlayerView/bg/ButtonList/ButtonUP_Unlock";
constexpr const char* kAds = "UpgradePlayerView/bg/ButtonList/ButtonUP_Unlock (1)";
constexpr const char* kDiamond = "UpgradePlayerView/bg/ButtonList/ButtonUP_Unlock (2)";

// Adds to the roster fixture the way into the upgrade dialog and a few readers of it. Tests change
// the shared game data first and open the dialog after, so that the dialog is built from the
// changed values.
class UnitDialogTest : public RosterTest {
protected:
    // The carousel with `id` in the middle, and its upgrade dialog open.
    void OpenUpgrade(const std::string& id) {
        // A tap on a locked middle unit opens the unlock dialog instead, so the unit is unlocked
        // before the scene loads. With one id shown, that unit is also the one in the middle.
        Data().characterDataConfig.Get(id).unlock = true;
        TarnGame::PlayerScrollHelper* scroll = OpenHome({id});
        // The ASSERT macros need a function that returns void, and a failure leaves only this
        // helper: the calling test goes on.
        ASSERT_NE(scroll, nullptr) << AllErrors();
        Tap(*Middle(*scroll));
        ASSERT_EQ(Top(), "UpgradePlayerView") << AllErrors();
    }
    static float Spacing(const std::string& view) {
        return Ui(view + "/bg/ButtonList")->GetComponent<engine::HorizontalLayoutGroup>()->spacing;
    }
    // Reads the button's state without pressing it, so it can be asked at any point without buying
    // anything.
    static bool Pressable(const char* path) {
        return Ui(path)->GetComponent<engine::Button>()->IsInteractable();
    }
    // Growth rows are numbered from 1, as the dialog shows levels, while SetLevel and Level count
    // from 0. A unit at Level() 7 shows LV.8 and buys row 9 next. The row is returned by
    // reference, so a test can edit its prices in place.
    static TarnGame::CharacterGrowData& Row(const std::string& id, int levelNumber) {
        return Data().characterGrowDataConfig.Get(Key(id, levelNumber));
    }
};

// Unit 100 stands at LV.1, so the prices offered are those of row 2. A price of -1 takes its
// button out of the row. Only a row of exactly two buttons is spaced, by 100; none, one or three
// get 0. The first case, 90/1/-1, leaves gold and ads and so expects 100.
TEST_F(UnitDialogTest, TheButtonRowShowsTheWaysTheNextLevelIsSoldAndSpacesTwoApart) {
    struct Case {
        int gold, ads, diamond;
        std::vector<bool> shown;
        float spacing;
    } cases[] = {{90, 1, -1, {true, true, false}, 100}, {90, -1, -1, {true, false, false}, 0},
                 {90, 1, 5, {true, true, true}, 0}, {-1, -1, -1, {false, false, false}, 0}};
    // Nothing is bought in the loop, so the unit stays at LV.1 and row 2 remains the next one in
    // each round.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << "/" << c.ads << "/" << c.diamond);
        TarnGame::CharacterGrowData& next = Row("100", 2);
        next.goldNeed = c.gold;
        next.adsNeed = c.ads;
        next.diamondNeed = c.diamond;
        OpenUpgrade("100");
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::vector<bool>{Shown(kGold), Shown(kAds), Shown(kDiamond)}), c.shown);
        EXPECT_EQ(Spacing("UpgradePlayerView"), c.spacing);
        // Labels are compared with the localized text for their key, so the check does not hang on
        // the wording.
        EXPECT_EQ(TextAt(std::string(kGold) + "/Text (1)"), TarnGame::LTLocalization::GetText("1014"));
        EXPECT_EQ(TextAt("UpgradePlayerView/bg/Image/Text"), TarnGame::LTLocalization::GetText("2001"));
        EXPECT_EQ(TextAt("UpgradePlayerView/bg/LV"), "LV.1");
        EXPECT_TRUE(Errors().empty()) << AllErrors();
    }
}

// Level 7 shows as LV.8 with row 9 in the after column. Two purchases lead through row 9 to row
// 10, which is Level() 9 and the top. There the after column goes, the before column moves to x
// 135 and the gold button stops responding.
TEST_F(UnitDialogTest, BuyingLevelTenTurnsTheDialogToItsTopState) {
    Data().characterDataConfig.Get("100").SetLevel(7);
    Data().profile.SetGold(1'000'000);
    OpenUpgrade("100");
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/LV"), "LV.8");
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/upgrade_after/attack (1)/Text"),
              TarnGame::UnitGrowth::Show(Row("100", 9).attack));
    const std::int32_t gold = Data().profile.Gold();
    Click(kGold);
    Seconds(0.5f);
    Click(kGold);
    EXPECT_EQ(Data().characterDataConfig.Get("100").Level(), 9);
    // Each purchase charges the row it leads to, so the total is the price of row 9 plus that of
    // row 10.
    EXPECT_EQ(Data().profile.Gold(), gold - Row("100", 9).goldNeed - Row("100", 10).goldNeed);
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/LV"), "LV.10");
    EXPECT_FALSE(Shown("UpgradePlayerView/bg/upgrade_after"));
    EXPECT_EQ(Ui("UpgradePlayerView/bg/upgrade_before")->LocalPosition(), glm::vec3(135, 0, 0));
    EXPECT_FALSE(Pressable(kGold));
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/upgrade_before/attack/Text"),
              TarnGame::UnitGrowth::Show(Row("100", 10).attack));
    // A press at the top takes nothing.
    Seconds(0.5f);
    // Read again here, because the earlier amount dates from before the two purchases.
    const std::int32_t top = Data().profile.Gold();
    // The press goes straight to the UI module, on a button already seen not to be interactable,
    // and one frame is stepped so that any effect would show in the gold.
    engine.GetModule<engine::UiModule>()->Click(kGold);
    engine.StepFrames(1);
    EXPECT_EQ(Data().profile.Gold(), top);
    // The roster's figure shows the new level too.
    EXPECT_EQ(Middle(*TarnGame::PlayerScrollHelper::Instance())->levelText.Get()->GetText(), "LV:10");
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// The top state must also come up when the dialog opens on a finished unit, not only after a
// purchase: Level() 9 shows as LV.10 with the numbers of row 10.
TEST_F(UnitDialogTest, AUnitAtLevelTenOpensAtTheTopWithItsTenthRow) {
    Data().characterDataConfig.Get("104").SetLevel(9);
    OpenUpgrade("104");
    EXPECT_FALSE(Shown("UpgradePlayerView/bg/upgrade_after"));
    EXPECT_EQ(Ui("UpgradePlayerView/bg/upgrade_before")->LocalPosition(), glm::vec3(135, 0, 0));
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/upgrade_before/live/Text"), TarnGame::UnitGrowth::Show(Row("104", 10).hp));
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/LV"), "LV.10");
    EXPECT_FALSE(Pressable(kGold));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// At Level() 3 the dialog shows LV.4 and looks for row 5. With that row erased there is nothing to
// sell, so the dialog takes its top state at LV.4 and logs no error.
TEST_F(UnitDialogTest, AMissingGrowthRowShowsTheUnitAtItsTop) {
    Data().characterDataConfig.Get("100").SetLevel(3);
    Data().characterGrowDataConfig.characterGrowDataDictionary.erase(Key("100", 5));
    OpenUpgrade("100");
    EXPECT_FALSE(Shown("UpgradePlayerView/bg/upgrade_after"));
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/LV"), "LV.4");
    EXPECT_FALSE(Pressable(kGold));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// One purchase takes unit 107 from Level() 2 to 3. Unit 999 is given no level here, yet must end
// at 3 as well.
TEST_F(UnitDialogTest, LevellingTheNecromancerLevelsHisSkeletons) {
    Data().characterDataConfig.Get("107").SetLevel(2);
    Data().profile.SetGold(1'000'000);
    OpenUpgrade("107");
    Click(kGold);
    EXPECT_EQ(Data().characterDataConfig.Get("107").Level(), 3);
    EXPECT_EQ(Data().characterDataConfig.Get("999").Level(), 3);
    EXPECT_EQ(TextAt("UpgradePlayerView/bg/Image/Text"), TarnGame::LTLocalization::GetText("2008"));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(UnitDialogTest, UnlockingWithDiamondsClosesTheDialogAndTheFigureShowsLevelOne) {
    // The reference is kept through the whole test, so the checks after the click read what the
    // purchase did to this same entry.
    TarnGame::CharacterData& unit = Data().characterDataConfig.Get("102");
    // The content must supply a locked unit with a diamond price; otherwise the rest of the test
    // would have nothing to buy.
    ASSERT_FALSE(unit.Unlock());
    ASSERT_GE(unit.diamondNeed, 0);
    // Five more than the price, so that exactly 5 must be left after the unlock.
    Data().profile.SetDiamond(unit.diamondNeed + 5);
    Data().characterDataConfig.Get("100").unlock = true;
    TarnGame::PlayerScrollHelper* scroll = OpenHome({"102"});
    ASSERT_NE(scroll, nullptr) << AllErrors();
    TarnGame::CharacterSelectItem* item = Middle(*scroll);
    EXPECT_TRUE(item->diamondUnlockObj.Get()->ActiveSelf());
    Tap(*item);
    ASSERT_EQ(Top(), "UnlockPlayerView") << AllErrors();
    EXPECT_EQ(TextAt("UnlockPlayerView/bg/ButtonList/ButtonUP_Unlock (2)/Text (1)"),
              TarnGame::LTLocalization::GetText("1015"));
    // The unlock dialog shows the unit's own attack value, not one from a growth row.
    EXPECT_EQ(TextAt("UnlockPlayerView/bg/attack/Text"), TarnGame::UnitGrowth::Show(unit.attack));
    Click("UnlockPlayerView/bg/ButtonList/ButtonUP_Unlock (2)");
    EXPECT_EQ(Top(), "HomeSceneMainMenuView");
    EXPECT_TRUE(unit.Unlock());
    EXPECT_EQ(Data().profile.Diamond(), 5);
    EXPECT_FALSE(item->diamondUnlockObj.Get()->ActiveSelf());
    // The level label is checked once the figure's effect time has run out, with 0.2 s to spare.
    Seconds(item->ParticleSystemTime + 0.2f);
    EXPECT_EQ(item->levelText.Get()->GetText(), "LV:1");
    EXPECT_TRUE(item->levelText.Get()->GetNode()->ActiveInHierarchy());
    // Exactly one post: a second one for the same unlock would fail here.
    EXPECT_EQ(PostsOf(TarnGame::TarnEventType::UNLOCK_REDPOINT).size(), 1u);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// Starts one purchase below the top: Level() 8 puts row 9 in the before column and row 10 in the
// after column. Buying gives Level() 9, whose hit points are those of row 10, and the after column
// is both emptied and hidden.
TEST_F(UnitDialogTest, TheHeadquartersGainsHitPointsUpToAnEmptyAfterColumn) {
    TarnGame::CharacterData& core = Data().characterDataConfig.Get("998");
    core.SetLevel(8);
    Data().profile.SetGold(1'000'000);
    OpenHome();
    // The dialog is opened through its context rather than by a tap on the keep, and needs a frame
    // before it is on top.
    TarnGame::ContextManager::Instance().Push<TarnGame::UpgradeCoreContext>();
    engine.StepFrames(1);
    ASSERT_EQ(Top(), "UpgradeCoreView") << AllErrors();
    EXPECT_EQ(TextAt("UpgradeCoreView/bg/upgrade_before/Live/Text"), TarnGame::UnitGrowth::Show(Row("998", 9).hp));
    EXPECT_EQ(TextAt("UpgradeCoreView/bg/upgrade_after/Live/Text"), TarnGame::UnitGrowth::Show(Row("998", 10).hp));
    EXPECT_EQ(TextAt("UpgradeCoreView/bg/Image/Text"), TarnGame::LTLocalization::GetText("2019"));
    Click("UpgradeCoreView/bg/ButtonList/ButtonUP_Unlock");
    EXPECT_EQ(core.Level(), 9);
    EXPECT_EQ(core.LevelHp(), Row("998", 10).hp);
    EXPECT_EQ(TextAt("UpgradeCoreView/bg/upgrade_after/Live/Text"), "");
    EXPECT_EQ(TextAt("UpgradeCoreView/bg/LV"), "LV.10");
    EXPECT_FALSE(Shown("UpgradeCoreView/bg/upgrade_after"));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace battletest
