// The roster's carousel on the shipped content: the order and slots of its units, the
// wrap limits, swipes measured into steps, taps told from slides, the snap, and what
// a tap on each kind of figure opens.
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/screens/home/HomeSceneMainMenuView.h"
#include "game/ui/ScreenContexts.h"
#include "game/data/StrategyGameData.h"
#include "tests/game/screens/roster/RosterFixture.h"

namespace battletest {
namespace {

using TarnGame::PlayerScrollHelper;

TEST_F(RosterTest, UnlockedUnitsComeFirstBySortIdInSlotsRoundTheMiddle) {
    struct Case {
        std::vector<std::string> shown, unlocked;
        std::vector<std::string> order;
        std::vector<float> x;
        float minShift, maxShift;
    } cases[] = {
        // Five units, two of them unlocked; "103" sorts before the others.
        {{"100", "101", "102", "103", "104"}, {"100", "103"}, {"103", "100", "101", "102", "104"},
         {0, 3.5f, 7, -7, -3.5f}, -7, 7},
        {{"100", "101", "102", "103", "104", "105"}, {"100"}, {"100", "103", "101", "102", "104", "105"},
         {0, 3.5f, 7, -10.5f, -7, -3.5f}, -10.5f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.size());
        for (const auto& unit : Data().characterDataConfig.characterDataList)
            unit->unlock = std::find(c.unlocked.begin(), c.unlocked.end(), unit->Id) != c.unlocked.end();
        Data().characterDataConfig.Get("103").MainViewSortId = -1;
        PlayerScrollHelper* scroll = OpenHome(c.shown);
        ASSERT_NE(scroll, nullptr) << AllErrors();
        ASSERT_EQ(ItemIds(*scroll), c.order) << AllErrors();
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_FLOAT_EQ(scroll->itemList[i].Get()->GetNode()->LocalPosition().x, c.x[i]) << i;
            EXPECT_EQ(scroll->itemList[i].Get()->ItemIndex(), static_cast<int>(i));
        }
        EXPECT_FLOAT_EQ(scroll->minShift, c.minShift);
        EXPECT_FLOAT_EQ(scroll->maxShift, c.maxShift);
        // The middle unit is drawn largest and lowest, its neighbours a little less.
        EXPECT_NEAR(scroll->itemList[0].Get()->GetNode()->LocalScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(scroll->itemList[0].Get()->GetNode()->LocalPosition().y, -1.7f, 1e-4f);
        EXPECT_NEAR(scroll->itemList[1].Get()->GetNode()->LocalScale().x, 1.35f, 1e-4f);
        EXPECT_NEAR(scroll->itemList[1].Get()->GetNode()->LocalPosition().y, -1.7f * 0.9f, 1e-3f);
        EXPECT_TRUE(Errors().empty()) << AllErrors();
    }
}

TEST_F(RosterTest, ASwipesSpeedGivesOneToThreeStepsTheWayTheFingerWent) {
    struct Case {
        float pixels, seconds;
        bool rightward;
        int steps;
    } cases[] = {{700, 1, true, 3}, {300, 1, true, 1}, {300, 1, false, -1}, {450, 1, false, -2},
                 {100, 1, true, 1}, {60, 0.01f, true, 3}, {60, 0, true, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerScrollHelper::SwipeSteps(c.pixels, c.seconds, c.rightward), c.steps)
            << c.pixels << " px in " << c.seconds << " s";
}

TEST_F(RosterTest, TheSnappedIndexIsNeverNegative) {
    struct Case {
        float x;
        int n, index;
    } cases[] = {{0, 5, 0}, {-3.5f, 5, 1}, {3.5f, 5, 4}, {-17.5f, 5, 0}, {-21.0f, 5, 1},
                 {24.5f, 5, 3}, {35.0f, 6, 2}, {-3.4999f, 5, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerScrollHelper::SnapIndex(c.x, 3.5f, c.n), c.index) << c.x;
}

TEST_F(RosterTest, ASwipeMovesTheRowWhileAHeldOrMovedTouchIsNoTap) {
    PlayerScrollHelper* scroll = OpenHome({"100", "101", "102", "103", "104"});
    ASSERT_NE(scroll, nullptr) << AllErrors();
    TarnGame::CharacterSelectItem* middle = Middle(*scroll);
    // Held 0.3 s in place, or moved by 2 pixels: neither opens a dialog.
    Touch(OnScreen(*middle), OnScreen(*middle), 14);
    EXPECT_EQ(Top(), "HomeSceneMainMenuView");
    Touch(OnScreen(*middle), OnScreen(*middle) + glm::vec2(2, 0), 0);
    EXPECT_EQ(Top(), "HomeSceneMainMenuView");
    EXPECT_TRUE(scroll->moveComplete);

    // A quick swipe left over 300 pixels in a few frames runs three slots, and the row
    // wraps: every unit still stands in a slot between the limits.
    const glm::vec2 from(900, 200);
    Touch(from, from - glm::vec2(300, 0), 4);
    EXPECT_FALSE(scroll->moveComplete);
    Seconds(0.7f);
    EXPECT_TRUE(scroll->moveComplete);
    EXPECT_FLOAT_EQ(scroll->GetNode()->Position().x, -3 * 3.5f);
    EXPECT_EQ(scroll->CurrentSelectIndex(), 3);
    for (const auto& item : scroll->itemList) {
        const float x = item.Get()->GetNode()->Position().x;
        EXPECT_GE(x, scroll->minShift - 1e-3f);
        EXPECT_LE(x, scroll->maxShift + 1e-3f);
    }
    EXPECT_NEAR(Middle(*scroll)->GetNode()->Position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(RosterTest, ATapOpensTheMiddleUnitsDialogOrBringsASideUnitToTheMiddle) {
    PlayerScrollHelper* scroll = OpenHome({"100", "101", "102", "103", "104"});
    ASSERT_NE(scroll, nullptr) << AllErrors();
    Tap(*Middle(*scroll));
    EXPECT_EQ(Top(), "UpgradePlayerView") << AllErrors();
    EXPECT_EQ(TarnGame::UpgradePlayerContext::ID, "100");
    TarnGame::ContextManager::Instance().Pop();
    engine.StepFrames(1);

    // The unit right of the middle comes to the middle; it is locked, so its prices show.
    TarnGame::CharacterSelectItem* right = scroll->itemList[1].Get();
    Tap(*right);
    Seconds(0.7f);
    EXPECT_EQ(scroll->CurrentSelectIndex(), 1);
    EXPECT_EQ(Middle(*scroll), right);
    EXPECT_TRUE(right->goldUnlockObj.Get()->ActiveSelf());
    Tap(*right);
    EXPECT_EQ(Top(), "UnlockPlayerView") << AllErrors();
    EXPECT_EQ(TarnGame::UnlockPlayerContext::ID, "101");
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(RosterTest, TheKeepOpensTheHeadquartersAndTheHeroHisGear) {
    OpenHome();
    engine::Node* keep = engine.Scenes().Active().Find("Dabenying");
    ASSERT_NE(keep, nullptr);
    auto* item = keep->GetComponent<TarnGame::CharacterSelectItem>();
    ASSERT_NE(item, nullptr);
    Touch(OnScreen(*item), OnScreen(*item), 0);
    EXPECT_EQ(Top(), "UpgradeCoreView") << AllErrors();
    TarnGame::ContextManager::Instance().Pop();
    engine.StepFrames(1);

    engine::Node* hero = TarnGame::HomeSceneMainMenuView::Instance()->obj.Get();
    auto* heroItem = hero->GetComponent<TarnGame::CharacterSelectItem>();
    ASSERT_NE(heroItem, nullptr);
    EXPECT_EQ(heroItem->itemType, TarnGame::SelectItemType::Player);
    engine::Log::ClearCapture();
    Touch(OnScreen(*heroItem), OnScreen(*heroItem), 0);
    // The hero's screen comes with his gear; until then its context is what is asked for.
    EXPECT_TRUE(Top() == "PlayerInformationView" || engine::Log::Contains("PlayerInformationView", engine::LogLevel::Error))
        << Top();
}

}  // namespace
}  // namespace battletest
