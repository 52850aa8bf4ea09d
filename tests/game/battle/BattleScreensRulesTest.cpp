// The rules of the result screens and of endless loot, on the shipped battle scene:
// what the victory pays and moves on, the best score, and the drops' credit.
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/DropPackManager.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnGameData.h"
#include "game/screens/battle/BattleDrops.h"
#include "game/screens/battle/BattleScreenOpener.h"
#include "game/screens/battle/PauseView.h"
#include "game/screens/battle/StatsView.h"
#include "game/screens/battle/WinView.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using TarnGame::ContextManager;
using TarnGame::DropPackManager;
using TarnGame::GameCashType;

// Opens a quiet battle, brings up the screen managers and pushes result, pause and score contexts
// to see what each does to the profile, the preferences and the time scale. OpenScreens must run
// before a push, because it readies the context stack and then the UI on top of the battle scene.
// Shown then finds the live view under the canvas, so its texts and buttons can be read. The loot
// tests skip the screens and call DropPackManager directly, following the credit through game
// time.
class BattleScreensRulesTest : public BattleTest {
protected:
    // The framework's tables (the screens' UI types) stay loaded for the whole test.
    BattleScreensRulesTest()
        : framework_(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")) {
        // Init runs only when the asset loaded. Without it the fixture still builds, and the tests
        // fail at their own checks.
        if (framework_) framework_->Init();
    }

    void OpenScreens(TarnGame::GameMode mode = TarnGame::GameMode::MainMission) {
        OpenQuiet(mode);
        ContextManager::Instance().Init();
        TarnGame::UIManager::Instance().Init();
    }
    template <class View>
    View* Shown() {
        // The view is looked up by its component type and may be null, either for want of a canvas
        // or because the screen never opened. Callers have to check before using it.
        engine::Node* canvas = TarnGame::UIManager::Instance().Canvas();
        return canvas ? canvas->GetComponentInChildren<View>() : nullptr;
    }
    // Hands out the live profile by reference, so what a test sets here is what the screens go on
    // to pay into.
    static TarnGame::StrategyGameProfile& Profile() { return Data().profile; }

private:
    std::shared_ptr<TarnGame::TarnScriptableObject> framework_;
};

TEST_F(BattleScreensRulesTest, AVictoryPaysItsGoldAndMovesOnlyTheFurthestStageOn) {
    struct Case {
        const char* progress;
        const char* nextStage;
        const char* progressAfter;
        bool allCleared;
    } cases[] = {
        {"1001", "1002", "1002", false},  // the furthest stage: on to the next
        {"1005", "1002", "1005", false},  // an older stage again: no progress
        {"1001", "-1", "1001", true},     // the last stage: every stage cleared
    };
    // The stage played is 1001 in each case. Progress moves only when it equals that stage, so the
    // case at 1005 stays put and isn't pulled back to 1002.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress + std::string(" -> ") + c.nextStage);
        // Preferences outlast a single battle, so a flag left by another case would hide a missing
        // write. With the key gone, GetInt gives 0.
        engine::Preferences::DeleteKey("ClearanceStage");
        Data().stageDataConfig.Get("1001").nextStageId = c.nextStage;
        Data().stageDataConfig.Get("1001").goldAward = 60;
        OpenScreens();
        // Gold and progress are set between opening the battle and pushing the screen, so the push
        // alone explains the change: 200 + 60 = 260.
        Profile().SetGold(200);
        Profile().SetMainMissionProgress(c.progress);
        ASSERT_NE(ContextManager::Instance().Push<TarnGame::WinContext>(), nullptr) << AllErrors();
        EXPECT_EQ(Profile().Gold(), 260);
        EXPECT_EQ(Profile().MainMissionProgress(), c.progressAfter);
        EXPECT_EQ(engine::Preferences::GetInt("ClearanceStage"), c.allCleared ? 1 : 0);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    }
}

TEST_F(BattleScreensRulesTest, AWatchedAdvertDoublesTheGoldOnce) {
    Data().stageDataConfig.Get("1001").goldAward = 50;
    OpenScreens();
    Profile().SetGold(0);
    ContextManager::Instance().Push<TarnGame::WinContext>();
    TarnGame::WinView* view = Shown<TarnGame::WinView>();
    ASSERT_NE(view, nullptr);
    view->DoubleReward();
    // The first call adds the stage's 50 again for a total of 100. The second must add nothing, or
    // the gold would stand at 150.
    view->DoubleReward();
    EXPECT_EQ(Profile().Gold(), 100);
    EXPECT_EQ(view->coinNumberText->GetText(), "+100");
    EXPECT_FALSE(view->doubleRewardBtn->Interactable());
}

// The fast speed stops with the pause screen and comes back with it; a result
// opened over the pause keeps it stopped.
TEST_F(BattleScreensRulesTest, ContinuingGivesBackTheBattlesSpeed) {
    OpenScreens();
    // A speed other than the normal 1, so that a pause which merely reset the scale to 1 on
    // closing would be caught.
    engine::Time::SetTimeScale(2.0f);
    ASSERT_NE(ContextManager::Instance().Push<TarnGame::PauseContext>(), nullptr) << AllErrors();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    TarnGame::ClosePauseScreen();
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);

    ContextManager::Instance().Push<TarnGame::PauseContext>();
    // Opened while the pause screen is still up. Closing the pause gives the speed back, and the
    // result screen must not let that restart the battle underneath it.
    TarnGame::BattleScreenOpener::OpenResultScreen(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(ContextManager::Instance().PeekStackTopView(), "FailView");
}

TEST_F(BattleScreensRulesTest, OnlyABetterEndlessScoreIsStored) {
    // Both runs start from a stored best of 25: 30 kills replace it, while 20 leave it alone.
    for (const auto& [kills, stored] : {std::pair{30, 30}, std::pair{20, 25}}) {
        SCOPED_TRACE(kills);
        OpenScreens(TarnGame::GameMode::Endless);
        // Written anew on each pass, since the first one leaves 30 behind.
        engine::Preferences::SetInt(TarnGame::StatsView::kHighScoreKey, 25);
        // Set before the push, because the screen takes the score as it opens.
        flow->SetEndlessTotalFuck(kills);
        ContextManager::Instance().Push<TarnGame::StatsContext>();
        TarnGame::StatsView* view = Shown<TarnGame::StatsView>();
        ASSERT_NE(view, nullptr) << AllErrors();
        EXPECT_EQ(engine::Preferences::GetInt(TarnGame::StatsView::kHighScoreKey), stored);
        EXPECT_EQ(view->txt_score->GetText(), std::to_string(kills));
        // The extra line shows only for a score that reaches the old best: filled at 30 kills,
        // empty at 20.
        EXPECT_EQ(view->txt_haha->GetText().empty(), kills < 25);
    }
}

TEST_F(BattleScreensRulesTest, TheLootRollWalksThePackagesSlices) {
    TarnGame::DropPackageData package;
    package.dropItemList = {{"1", GameCashType::GOLD, 10, 0.2f}, {"2", GameCashType::DIAMOND, 1, 0.3f}};
    // Gold covers rolls up to 0.2 and the diamond the next 0.3, up to 0.5. So 0.1 is gold, 0.35
    // lies 0.15 into the diamond's slice, and 0.7 is past both and drops nothing. Pick returns a
    // pointer into the package's own list, hence the comparison by address.
    EXPECT_EQ(DropPackManager::Pick(package, 0.1f), &package.dropItemList[0]);
    EXPECT_EQ(DropPackManager::Pick(package, 0.35f), &package.dropItemList[1]);
    EXPECT_EQ(DropPackManager::Pick(package, 0.7f), nullptr);
}

// A dying opponent's certain drop: up to seven pickups, the credit 1.5 s later, once.
TEST_F(BattleScreensRulesTest, LootIsCreditedOnceAfterItsDelayAndItsPickupsGoHome) {
    // 25 goes past the limit of seven pickups. 0 throws none, yet still has to pass through the
    // delayed credit without an error.
    for (const int currency : {25, 0}) {
        SCOPED_TRACE(currency);
        TarnGame::DropPackageData package;
        package.id = "test";
        package.dropItemList = {{"1", GameCashType::GOLD, currency, 1.0f}};
        Data().dropPackageConfig.dropPackageDataDictionary["test"] = std::make_shared<TarnGame::DropPackageData>(package);
        OpenScreens(TarnGame::GameMode::Endless);
        Profile().SetGold(100);
        // Cleared after the gold is set, so that only events from the drop are counted below.
        posts.clear();
        // The enemy base stands in for a dying opponent: it gets variant data naming the package,
        // and CreateDropPack is called on it without killing it.
        Character* dying = flow->enemyBase.Get();
        dying->NPCData = std::make_shared<TarnGame::NPCData>();
        dying->NPCData->dropPackageId = "test";
        DropPackManager* drops = DropPackManager::ForBattle();
        ASSERT_NE(drops, nullptr);
        drops->CreateDropPack(*dying, dying->GetNode()->Position());
        const TarnGame::Pool* pickups = TarnGame::ResourceManager::Instance().FindPool(DropPackManager::kGoldPickup);
        // The pool may not exist when nothing has been thrown, and that counts as no pickups.
        const int thrown = pickups ? pickups->ObjectsInUse() : 0;
        EXPECT_EQ(thrown, std::min(currency, 7));

        Seconds(1.4f);
        EXPECT_EQ(Profile().Gold(), 100);
        // 1.6 s after the drop, just past the delay, where the check before it stood at 1.4 s.
        Seconds(0.2f);
        EXPECT_EQ(Profile().Gold(), 100 + currency);
        EXPECT_EQ(drops->totalGold, currency);
        ASSERT_TRUE(TarnGame::BattleDrops::gold) << "the HUD can't read the totals";
        EXPECT_EQ(TarnGame::BattleDrops::gold(), currency);
        // One event even when the amount is 0, so listeners hear of the credit either way.
        EXPECT_EQ(PostsOf(TarnEventType::CHANGE_GOLD).size(), 1u);
        // Leaves time for a wrongly repeated credit to show and for the pickups to return to their
        // pool.
        Seconds(2.0f);
        EXPECT_EQ(Profile().Gold(), 100 + currency);
        if (pickups) {
            EXPECT_EQ(pickups->ObjectsInUse(), 0);
        }
        EXPECT_EQ(Errors(), std::vector<std::string>());
    }
}

}  // namespace
}  // namespace battletest
