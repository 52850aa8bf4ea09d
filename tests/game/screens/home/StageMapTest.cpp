// The way from the mode choice to a battle on the shipped content: which chapter the
// map shows, what each stage button says, the touch rule of the hot spots, and the
// briefing.
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/framework/PlayerPrefsX.h"
#include "game/framework/TarnGameData.h"
#include "game/screens/home/ChooseView.h"
#include "game/screens/home/LevelInfoView.h"
#include "game/screens/home/MapView.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/services/SMSceneManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using TarnGame::ContextManager;
using TarnGame::EnterHomeSceneMode;
using TarnGame::HomeSceneEntry;
using TarnGame::MapView;

// Plays the way from the mode choice over the chapter map to the briefing and the battle scene,
// with the shipped stage tables. Each test writes a progress and a last started stage into the
// game data, loads the scene through OpenMap, and reads flags, markers and covers from the map it
// gets back. The tables hold five chapters of seven stages, 1001 to 1035, so 1017 is the third
// stage of chapter 3. The entry mode and the chosen chapter are static and shared by the tests, so
// they are set before a load and cleared between tests.
class StageMapTest : public BattleTest {
protected:
    // Both statics outlive a test, so they are put back here before anything loads. Otherwise the
    // chapter or entry mode of an earlier test would decide which map comes up. The asset is held
    // in a member so that it stays loaded as long as the fixture lives.
    StageMapTest() : framework_(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")) {
        if (framework_) framework_->Init();
        MapView::tempChapter = 0;
        HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::none;
    }
    ~StageMapTest() override { HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::none; }

    // The mode choice as the scene's first screen, then the campaign's map.
    MapView* OpenMap(const std::string& progress, const std::string& lastStarted = "1001") {
        Data().profile.SetMainMissionProgress(progress);
        Data().currentStageId = lastStarted;
        // Read before the load because opening the map sets the mode back to none; asked
        // afterwards, a return from battle would look like a start from home.
        const bool fromHome = HomeSceneEntry::enterHomeSceneMode == EnterHomeSceneMode::none;
        engine.Scenes().LoadScene("ModeChoice");
        engine.StepFrames(2);
        if (fromHome) Click("ChooseView/ButtonPanel/ButtonQuick");
        engine.StepFrames(1);
        return Shown<MapView>();
    }
    // Gives null when there is no canvas, no such view, or a view that is inactive in the
    // hierarchy, so a result that is not null means the player can see it.
    template <class View>
    View* Shown() const {
        engine::Node* canvas = TarnGame::UIManager::Instance().Canvas();
        View* view = canvas ? canvas->GetComponentInChildren<View>() : nullptr;
        return view && view->GetNode()->ActiveInHierarchy() ? view : nullptr;
    }
    void Click(const std::string& path) {
        EXPECT_TRUE(engine.GetModule<engine::UiModule>()->Click(path)) << path << "\n" << AllErrors();
        // A tapped hot spot takes its press and its release in the frames that follow.
        engine.StepFrames(2);
    }
    static std::string Top() { return ContextManager::Instance().PeekStackTopView(); }
    static engine::Node* MapNode(MapView& map) { return map.mapObj.Get(); }
    // Flags exist for won and unwon stages alike and are told apart by their active state, while
    // the marker in the next helper is judged by whether its node exists at all. Stage numbers k
    // run from 1 to 7.
    static bool FlagShown(MapView& map, int k) { return MapNode(map)->Find("flag/flag" + std::to_string(k))->ActiveSelf(); }
    static bool MarkerAt(MapView& map, int k) { return MapNode(map)->Find("flag/fight" + std::to_string(k) + "/fighting"); }
    // Both halves count: the cover colour shows that the stage is closed, and the disabled
    // collider keeps it from answering. The map's lists start at 0, so stage k is at k - 1.
    static bool Covered(MapView& map, int k) {
        return map.mapImage[k - 1]->Color() == map.coverColor && !map.mapCollider[k - 1]->Enabled();
    }
    // The centre of hot spot k on screen.
    static glm::vec2 SpotOnScreen(MapView& map, int k) {
        // Projects the local origin of the hot spot's node, so the point follows the layout and
        // needs no fixed pixel coordinates.
        glm::vec2 screen(0.0f);
        engine::LocalPointToScreen(map.mapCollider[k - 1]->GetNode(), glm::vec2(0.0f), screen);
        return screen;
    }
    // Each event gets a frame of its own, so a press, a slide and a release are seen one after the
    // other and not merged into one frame.
    void Pointer(engine::InputEvent::Kind kind, glm::vec2 at) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = at;
        engine.GetModule<engine::InputModule>()->Queue(event);
        engine.StepFrames(1);
    }

private:
    std::shared_ptr<TarnGame::TarnScriptableObject> framework_;
};

TEST_F(StageMapTest, AFreshProfileReachesOnlyTheFirstStage) {
    engine::Preferences::SetInt(TarnGame::ChooseView::kHighScoreKey, 4321);
    MapView* map = OpenMap("1001");
    ASSERT_NE(map, nullptr) << AllErrors();
    EXPECT_EQ(MapNode(*map)->Name(), "map1");
    // The map lists just the chapters reached, one here, while the panel shows all five, the
    // others with their buttons disabled.
    ASSERT_EQ(map->chapterBtnList.size(), 1u);
    engine::Node* chapters = map->chapterParent.Get();
    ASSERT_EQ(chapters->ChildCount(), 5u);
    EXPECT_TRUE(chapters->Find("chapter1")->GetComponent<engine::Button>()->Enabled());
    for (const char* locked : {"chapter2", "chapter5"})
        EXPECT_FALSE(chapters->Find(locked)->GetComponent<engine::Button>()->Enabled()) << locked;
    EXPECT_EQ(chapters->Find("chapter1/Text")->GetComponent<engine::Text>()->GetText(),
              TarnGame::LTLocalization::GetText("15") + " 1");
    EXPECT_TRUE(MarkerAt(*map, 1));
    EXPECT_FALSE(FlagShown(*map, 1));
    for (int k = 2; k <= 7; ++k) EXPECT_TRUE(Covered(*map, k)) << k;

    // A covered stage does not answer; the reached one opens its briefing.
    EXPECT_EQ(map->HotSpotAt(SpotOnScreen(*map, 1)), 1);
    // 0 stands for no stage. The point lies on stage 2's spot, but its collider is off while it is
    // covered.
    EXPECT_EQ(map->HotSpotAt(SpotOnScreen(*map, 2)), 0);
    Click("MapView/map1/Button_1/map1");
    EXPECT_EQ(Top(), "LevelInfo") << AllErrors();
    EXPECT_TRUE(map->isStopRaycast);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(StageMapTest, TheMapShowsTheFurthestChapterAndEarlierOnesWon) {
    MapView* map = OpenMap("1017");  // chapter 3, its third stage
    ASSERT_NE(map, nullptr) << AllErrors();
    EXPECT_EQ(MapNode(*map)->Name(), "map3");
    EXPECT_EQ(map->chapterBtnList.size(), 3u);
    // Stage 1017 is the third of chapter 3: two flags for 1015 and 1016, the marker on 3, and the
    // cover from 4 onwards.
    EXPECT_TRUE(FlagShown(*map, 1));
    EXPECT_TRUE(FlagShown(*map, 2));
    EXPECT_TRUE(MarkerAt(*map, 3));
    EXPECT_TRUE(Covered(*map, 4));
    Click("MapView/scrollrect/mask/cotent/chapter1");
    engine.StepFrames(1);
    // The chapter change brings another map node, so it is fetched through the view again and not
    // kept from before the click.
    ASSERT_EQ(MapNode(*map)->Name(), "map1");
    // Chapter 1 lies wholly behind the progress 1017, so its seven stages all carry flags.
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(FlagShown(*map, k)) << k;
    EXPECT_EQ(MapView::tempChapter, 1);
}

TEST_F(StageMapTest, AProgressOrStageTheTablesLackFallsBackToTheFrontier) {
    struct Case {
        const char* progress;
        const char* lastStarted;
        const char* frontier;
    } cases[] = {
        {"1040", "1001", "1035"},  // beyond the last stage: every map stage is won
        {"old", "1001", "1001"},   // not a stage number: from the beginning
        {"1009", "7777", "1009"},  // the stage last started is gone: the frontier's chapter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress + std::string(" / ") + c.lastStarted);
        // Set in each round, because opening the map uses the mode up. It also lets OpenMap go
        // straight to the map without a click on the mode choice.
        HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::HomeView_Map;
        MapView* map = OpenMap(c.progress, c.lastStarted);
        ASSERT_NE(map, nullptr) << AllErrors();
        // The fallback is the view's own: 1040 is shown as 1035 and "old" as 1001, while the
        // profile keeps the text it was given, as checked below.
        EXPECT_EQ(map->currentHighStageId, c.frontier);
        // A last started stage that the table knows is kept even when the progress was unusable;
        // just 7777 is replaced, by the frontier 1009.
        EXPECT_EQ(map->fightStageId, std::string(c.lastStarted) == "7777" ? c.frontier : c.lastStarted);
        EXPECT_EQ(Data().profile.MainMissionProgress(), c.progress) << "the save keeps what it holds";
        EXPECT_TRUE(Errors().empty()) << AllErrors();
    }
}

TEST_F(StageMapTest, ABattleThatOpensANewChapterMovesTheMapOnOnce) {
    // Clears the record of chapters already passed, so that the win below counts as the first one.
    engine::Preferences::DeleteKey(MapView::kFirstPassKey);
    // The last stage of chapter 2 won: back from the battle the map goes on to chapter 3.
    MapView::tempChapter = 2;
    HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::HomeView_Map;
    MapView* map = OpenMap("1015", "1014");
    ASSERT_NE(map, nullptr) << AllErrors();
    EXPECT_EQ(MapNode(*map)->Name(), "map3");
    // One slot for each chapter: index 1 is chapter 2, now marked as passed. The mark is what
    // makes the move to the next chapter happen once.
    EXPECT_EQ(TarnGame::PlayerPrefsX::GetIntArray(MapView::kFirstPassKey), (std::vector<std::int32_t>{0, 1, 0, 0, 0}));
    EXPECT_EQ(HomeSceneEntry::enterHomeSceneMode, EnterHomeSceneMode::none);
    // Chapter 2 chosen again and a battle there lost: the map stays on chapter 2.
    MapView::tempChapter = 2;
    HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::HomeView_Map;
    // The same progress and stage as before, but slot 1 is already set, so the chosen chapter 2
    // stays in view instead of chapter 3.
    map = OpenMap("1015", "1014");
    ASSERT_NE(map, nullptr) << AllErrors();
    EXPECT_EQ(MapNode(*map)->Name(), "map2");
    // An old stage replayed and won: the frontier did not move, the map shows its chapter.
    HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::HomeView_Map;
    // 1003 belongs to chapter 1 and is not the stage just before the frontier 1015, so the map
    // follows the stage played, although chapter 2 was the one shown before.
    map = OpenMap("1015", "1003");
    ASSERT_NE(map, nullptr) << AllErrors();
    EXPECT_EQ(MapNode(*map)->Name(), "map1");
}

TEST_F(StageMapTest, EverythingWonShowsTheLastStagesFlagInsteadOfTheMarker) {
    // Progress 1035 on its own cannot tell the last stage reached from the last stage won; this
    // key makes the difference, so the seventh stage gets a flag and no marker.
    engine::Preferences::SetInt(MapView::kClearedKey, 1);
    MapView* map = OpenMap("1035");
    ASSERT_NE(map, nullptr) << AllErrors();
    EXPECT_EQ(MapNode(*map)->Name(), "map5");
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(FlagShown(*map, k)) << k;
    EXPECT_FALSE(MarkerAt(*map, 7));
    engine::Preferences::DeleteKey(MapView::kClearedKey);
}

TEST_F(StageMapTest, AStageOpensOnlyWhenPressedAndReleasedOnIt) {
    // With progress 1004 stages 1 to 4 all answer. The slide from 3 to 4 thus ends on an open
    // stage, and its staying shut is due to the press having begun elsewhere.
    MapView* map = OpenMap("1004");
    ASSERT_NE(map, nullptr) << AllErrors();
    // Index 2 is stage 3. The colour is noted before the pointer arrives, as the reference for
    // both the darkening and its undoing.
    const glm::vec4 before = map->mapImage[2]->Color();
    using Kind = engine::InputEvent::Kind;
    Pointer(Kind::PointerMove, SpotOnScreen(*map, 3));
    Pointer(Kind::ButtonDown, SpotOnScreen(*map, 3));
    EXPECT_EQ(map->colliderName, "map3");
    EXPECT_NE(map->mapImage[2]->Color(), before) << "a held stage darkens";
    Pointer(Kind::PointerMove, SpotOnScreen(*map, 4));
    EXPECT_EQ(map->mapImage[2]->Color(), before) << "sliding off gives the colour back";
    // The release comes on stage 4, which never received the press, so no briefing may open.
    Pointer(Kind::ButtonUp, SpotOnScreen(*map, 4));
    EXPECT_EQ(Top(), "MapView");

    Pointer(Kind::PointerMove, SpotOnScreen(*map, 2));
    Pointer(Kind::ButtonDown, SpotOnScreen(*map, 2));
    Pointer(Kind::ButtonUp, SpotOnScreen(*map, 2));
    ASSERT_EQ(Top(), "LevelInfo");
    // Spot 2 on the map of chapter 1 stands for stage 1002.
    EXPECT_EQ(TarnGame::LevelInfoContext::ID, "1002");
}

TEST_F(StageMapTest, TheBriefingShowsTheStageAndStartsItsBattle) {
    // Written into the stage table before the briefing opens, so the 321 read from the screen can
    // come only from that table.
    Data().stageDataConfig.Get("1007").goldAward = 321;
    MapView* map = OpenMap("1007");
    ASSERT_NE(map, nullptr) << AllErrors();
    Click("MapView/map1/Button_7/map7");
    auto* brief = Shown<TarnGame::LevelInfoView>();
    ASSERT_NE(brief, nullptr) << AllErrors();
    EXPECT_EQ(TarnGame::LevelInfoView::DescribeKey("1007"), "3007");
    EXPECT_EQ(brief->txt_describe->GetText(), TarnGame::LTLocalization::GetText("3007"));
    EXPECT_EQ(brief->txt_coinNum->GetText(), "321");
    const auto& preview = Data().stageDataConfig.Get("1007").stagePreviewList;
    engine::Node* list = brief->enemies.Get();
    std::size_t shown = 0;
    // Enemies hang below the slots of the list, so the grandchildren are counted. A preview longer
    // than the number of slots is cut: with more enemies than slots, the slot count is the
    // expected number.
    for (std::size_t i = 0; i < list->ChildCount(); ++i) shown += list->GetChild(i)->ChildCount();
    EXPECT_EQ(shown, std::min<std::size_t>(preview.size(), brief->enemyTrans.size()));

    // The scene manager is added before the start button is pressed, as that press sets off the
    // scene change.
    engine::Node::Create("Scenes")->AddComponent<TarnGame::SMSceneManager>();
    Click("LevelInfo/bg/Button");
    EXPECT_EQ(Data().currentStageId, "1007");
    EXPECT_EQ(Data().currentGameMode, TarnGame::GameMode::MainMission);
    // The battle's scene comes once the scene change's cover has closed.
    for (int frame = 0; frame < 200 && engine.Scenes().Active().Name() != "FightScene"; ++frame) engine.StepFrames(1);
    EXPECT_EQ(engine.Scenes().Active().Name(), "FightScene");
}

}  // namespace
}  // namespace battletest
