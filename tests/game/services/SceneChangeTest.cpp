/*
 * Drives SMSceneManager through whole scene changes in a headless engine and checks when the cover
 * is up, when the scene swaps and when input is heard again. Manager() rewrites the transition
 * config before it adds the service, because the service builds its dictionaries from that config.
 * Tests then step frames by hand with StepUntil() and look up the running effect with Effect(),
 * which gives null once the effect has removed itself. Loops that run several cases in one engine
 * clear the persistent scene and the framework pointer in between.
 */
#include "ServicesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/PixelateTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneTransition.h"
#include "engine/ui/ScreenPixelate.h"
#include "game/services/SMAnimationCross.h"
#include "game/services/SMSceneManager.h"

using namespace TarnGame;

namespace {

// The shipped scene table, with the battle's entry pointed at a scene that needs no
// battle around it.
class SceneChangeTest : public ServicesTest {
protected:
    SceneChangeTest() : ServicesTest(kShipped) {}

    // Gives a manager that has already run one frame on a freshly reset config. The edit is
    // applied last, so it sees the battle entry already renamed to ErrorScene and can override it.
    SMSceneManager* Manager(const std::function<void(SceneTransitionConfig&)>& edit = {}) {
        // The asset is loaded once per test; a copy of its config is kept so that a later call in
        // the same test starts from the shipped values and not from the previous edit.
        if (!data) original = LoadGameData().sceneTransitionConfig;
        SceneTransitionConfig& config = data->sceneTransitionConfig;
        config = original;
        for (SceneTypeToName& entry : config.sceneTypeToNameArray)
            if (entry.sceneType == SceneType::FIGHTSCENE) entry.sceneName = "ErrorScene";
        if (edit) edit(config);
        SMSceneManager* scenes = AddService<SMSceneManager>();
        engine.StepFrames(1);
        return scenes;
    }
    // Both halves of the key press are queued before any frame runs, so the next single step takes
    // in the press and its release.
    void PressBack() {
        engine::InputEvent press;
        press.kind = engine::InputEvent::Kind::KeyDown;
        press.key = engine::BackKey();
        engine.GetModule<engine::InputModule>()->Queue(press);
        press.kind = engine::InputEvent::Kind::KeyUp;
        engine.GetModule<engine::InputModule>()->Queue(press);
    }
    // Steps frames until `done` holds (at most `limit`); the frames it took.
    int StepUntil(const std::function<bool()>& done, int limit = 400) {
        int frames = 0;
        // The condition is tested before each step, so 0 means it held already. A result equal to
        // limit cannot tell a timeout from success on the last frame, so a caller that cares
        // checks for less.
        while (!done() && frames < limit) {
            engine.StepFrames(1);
            ++frames;
        }
        return frames;
    }
    SceneTransitionConfig original;

    engine::SceneTransition* Effect() {
        // The effect has to outlive the scene it replaces, so it sits among the roots of the
        // persistent scene, next to the framework node. Only the roots are examined, not their
        // children.
        engine::Scene& kept = engine.Scenes().Persistent();
        for (std::size_t i = 0; i < kept.RootCount(); ++i)
            if (auto* effect = kept.GetRoot(i)->GetComponent<engine::SceneTransition>()) return effect;
        return nullptr;
    }
};

TEST_F(SceneChangeTest, ASwitchCoversLoadsHoldsUncoversAndRemovesItselfWhileInputGoesNowhere) {
    SMSceneManager* scenes = Manager();
    scenes->LoadScreen(SceneType::FIGHTSCENE);
    EXPECT_EQ(scenes->CurrentScene, SceneType::FIGHTSCENE);
    EXPECT_EQ(scenes->LastScene, SceneType::HOMESCENE);
    engine::SceneTransition* effect = Effect();
    ASSERT_NE(effect, nullptr) << "the effect does not survive the change it makes";

    // A second request while the first is under way starts nothing.
    scenes->LoadScreen(SceneType::STARTSCENE);
    EXPECT_EQ(scenes->CurrentScene, SceneType::FIGHTSCENE);
    EXPECT_TRUE(engine::Log::Contains("a scene change is already under way", engine::LogLevel::Warning));

    // The old scene stays while the cover rises; a key pressed meanwhile is heard by no one.
    PressBack();
    engine.StepFrames(1);
    EXPECT_FALSE(engine::Input::GetBackKeyDown());
    EXPECT_GT(effect->Coverage(), 0.0f);
    EXPECT_LT(effect->Coverage(), 1.0f);
    // The battle's tiles close from the bottom-left corner on.
    auto alpha = [&](const char* tile) { return effect->GetNode()->Find(tile)->GetComponent<engine::Image>()->Color().a; };
    // Tile_0_0 is the corner that starts first and Tile_7_4 the far one, so its alpha must lag
    // behind while the cover rises.
    EXPECT_GT(alpha("Tile_0_0"), alpha("Tile_7_4"));
    EXPECT_NE(engine.Scenes().Active().Name(), "ErrorScene");

    StepUntil([&] { return engine.Scenes().Active().Name() == "ErrorScene"; });
    ASSERT_EQ(engine.Scenes().Active().Name(), "ErrorScene");
    // The same object before and after the load shows that the effect was carried over and not
    // created again.
    ASSERT_EQ(Effect(), effect);
    EXPECT_EQ(effect->Coverage(), 1.0f) << "the new scene showed before the cover was up";
    EXPECT_EQ(alpha("Tile_7_4"), 1.0f);
    EXPECT_TRUE(SMSceneManager::Changing());

    // Holding, then uncovering: the cover goes down and the effect's node goes with it.
    StepUntil([&] { return Effect() == nullptr; });
    EXPECT_EQ(Effect(), nullptr);
    EXPECT_FALSE(SMSceneManager::Changing());
    EXPECT_FALSE(engine.GetModule<engine::InputModule>()->IsBlocked());
    PressBack();
    engine.StepFrames(1);
    EXPECT_TRUE(engine::Input::GetBackKeyDown());
    EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Error));
}

// One way to damage the transition config, the scene then asked for, and the log line and level
// that must come of it.
struct SceneTableCase {
    const char* name;
    std::function<void(SceneTransitionConfig&)> edit;
    SceneType target;
    const char* line;
    engine::LogLevel level;
    bool requestCounts;  // CurrentScene takes the target although nothing starts
};

TEST_F(SceneChangeTest, ABadTableLogsItsLineAndLeavesTheSceneRunning) {
    // The first two message texts differ only in the scene they name. Emptying the template path
    // is the one case where CurrentScene still moves to the target; the others must leave it at
    // HOMESCENE.
    const std::vector<SceneTableCase> cases = {
        {"no name",
         [](SceneTransitionConfig& c) { c.sceneTypeToNameArray.erase(c.sceneTypeToNameArray.begin()); },
         SceneType::STARTSCENE, "场景未添加到gamedata中： STARTSCENE", engine::LogLevel::Info, false},
        {"no effect for the kind",
         [](SceneTransitionConfig& c) { c.sceneToTransitionArray.clear(); },
         SceneType::FIGHTSCENE, "场景未添加到gamedata中： FIGHTSCENE", engine::LogLevel::Info, false},
        {"no record for the effect",
         [](SceneTransitionConfig& c) { c.transitionArray.clear(); },
         SceneType::FIGHTSCENE, "场景切换未添加到gamedata中： TILES", engine::LogLevel::Info, false},
        {"empty template path",
         [](SceneTransitionConfig& c) { for (auto& t : c.transitionArray) t.prefabPath.clear(); },
         SceneType::FIGHTSCENE, "given transition prefab must not be null or empty.", engine::LogLevel::Error, true},
        {"missing template",
         [](SceneTransitionConfig& c) { for (auto& t : c.transitionArray) t.prefabPath = "Prefab/Transition/Nowhere"; },
         SceneType::FIGHTSCENE, "no transition prefab found at path Prefab/Transition/Nowhere", engine::LogLevel::Error, false},
        {"template without an effect",
         [](SceneTransitionConfig& c) { for (auto& t : c.transitionArray) t.prefabPath = "Prefab/Particle/Fire_explosion"; },
         SceneType::FIGHTSCENE, "no transition found at prefab Prefab/Particle/Fire_explosion", engine::LogLevel::Error, false},
    };
    for (const SceneTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear() takes the old framework node and its manager away, so the pointer has to be
        // reset too: AddService() reuses any framework that is not null.
        engine.Scenes().Persistent().Clear();
        framework = nullptr;
        // Emptied before the manager is built, so a matching line can only come from this case.
        engine::Log::ClearCapture();
        SMSceneManager* scenes = Manager(c.edit);
        scenes->LoadScreen(c.target);
        EXPECT_TRUE(engine::Log::Contains(c.line, c.level)) << c.line;
        EXPECT_EQ(scenes->CurrentScene, c.requestCounts ? c.target : SceneType::HOMESCENE);
        // Sixty frames give a change that started by mistake time to show an effect, swap the
        // scene or block input.
        engine.StepFrames(60);
        EXPECT_EQ(Effect(), nullptr);
        EXPECT_NE(engine.Scenes().Active().Name(), "ErrorScene");
        EXPECT_FALSE(engine.GetModule<engine::InputModule>()->IsBlocked());
    }
}

// A click on the very frame start-up reports reaches the manager before its first frame.
TEST_F(SceneChangeTest, ARequestBeforeTheFirstFrameReadsTheTablesOnce) {
    // Manager() would step a frame, so the data is loaded and the service added by hand here.
    LoadGameData();
    SMSceneManager* scenes = AddService<SMSceneManager>();
    scenes->LoadScreen(SceneType::FIGHTSCENE);
    EXPECT_EQ(scenes->CurrentScene, SceneType::FIGHTSCENE);
    // The request has already needed the tables; the frames that follow must not fill them a
    // second time, which would report the keys as duplicates.
    engine.StepFrames(2);
    EXPECT_FALSE(engine::Log::Contains("already exist", engine::LogLevel::Error));
    EXPECT_EQ(scenes->sceneTypeToNameDic.size(), 3u);
}

TEST_F(SceneChangeTest, ARepeatedKeyKeepsTheFirstEntryWithAnErrorEach) {
    // The lambda appends after the shipped entries, and after the loop that renames the battle, so
    // the first FIGHTSCENE entry says ErrorScene and the repeated one FightScene.
    SMSceneManager* scenes = Manager([](SceneTransitionConfig& c) {
        c.sceneTypeToNameArray.push_back({SceneType::FIGHTSCENE, "FightScene"});
        c.transitionArray.push_back({SceneTransitionType::FADE, "Prefab/Other"});
        c.sceneToTransitionArray.push_back({SceneType::HOMESCENE, SceneTransitionType::DOOR});
    });
    EXPECT_EQ(scenes->sceneTypeToNameDic.at(SceneType::FIGHTSCENE), "ErrorScene");
    EXPECT_EQ(scenes->transitionDic.at(SceneTransitionType::FADE).prefabPath, "Prefab/Transition/Fade");
    EXPECT_EQ(scenes->sceneToTransitionDic.at(SceneType::HOMESCENE), SceneTransitionType::Cross);
    EXPECT_TRUE(engine::Log::Contains("scene already exist: FIGHTSCENE", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("scene transition type already exist: FADE", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("scene type already exist: HOMESCENE", engine::LogLevel::Error));
}


// What an effect shows while it covers, and once it is up.
struct EffectCase {
    const char* prefab;
    // Run at the first frame found with a coverage of at least 0.5, before the load; covered runs
    // once the load has been counted.
    std::function<void(engine::SceneTransition&)> midCover;
    std::function<void(engine::SceneTransition&)> covered;
};

engine::RectTransform* RectAt(engine::SceneTransition& effect, const char* path) {
    return effect.GetNode()->Find(path)->GetComponent<engine::RectTransform>();
}

TEST_F(SceneChangeTest, EachShippedEffectCoversLoadsUncoversAndRemovesItself) {
    // The cast to a reference throws std::bad_cast for an effect of another kind. It serves the
    // Cross case as well, since SMAnimationCross is a PixelateTransition too.
    auto pixelation = [](engine::SceneTransition& effect) {
        auto& pixel = dynamic_cast<engine::PixelateTransition&>(effect);
        return pixel.Pixelate()->BlockSize();
    };
    const std::vector<EffectCase> cases = {
        {"Prefab/Transition/Pixel",
         [&](engine::SceneTransition& e) {
             EXPECT_GT(pixelation(e), 1.0f);
             EXPECT_LT(pixelation(e), 41.0f);
         },
         [&](engine::SceneTransition& e) { EXPECT_EQ(pixelation(e), 41.0f); }},
        {"Prefab/Transition/Door",
         [](engine::SceneTransition& e) {
             // The doors are on their way in from the screen's sides.
             EXPECT_LT(RectAt(e, "DoorLeft")->AnchoredPosition().x, 0.0f);
             EXPECT_GT(RectAt(e, "DoorLeft")->AnchoredPosition().x, -640.0f);
             EXPECT_GT(RectAt(e, "DoorRight")->AnchoredPosition().x, 0.0f);
         },
         [](engine::SceneTransition& e) {
             EXPECT_EQ(RectAt(e, "DoorLeft")->AnchoredPosition().x, 0.0f);
             EXPECT_EQ(RectAt(e, "DoorRight")->AnchoredPosition().x, 0.0f);
         }},
        {"Prefab/Transition/Cross",
         [&](engine::SceneTransition& e) {
             auto& cross = dynamic_cast<SMAnimationCross&>(e);
             EXPECT_TRUE(cross.doorAnimator.Get()->IsInState("CrossAniON"));
             EXPECT_TRUE(cross.lodingObj.Get()->ActiveSelf()) << "the spinner shows while the doors close";
             EXPECT_GT(pixelation(e), 1.0f);
             // These doors close by their horizontal scale and not by moving: between 0 and 1 a
             // leaf is part way.
             const float leaf = RectAt(e, "Canvas/animation/DoorLeft")->GetNode()->LocalScale().x;
             EXPECT_GT(leaf, 0.0f);
             EXPECT_LT(leaf, 1.0f);
         },
         [&](engine::SceneTransition& e) {
             EXPECT_EQ(pixelation(e), 51.0f);
             EXPECT_EQ(dynamic_cast<SMAnimationCross&>(e).FadeProgress(), 1.0f);
         }},
    };
    // Counts loads instead of comparing scene names, because from the second case on ErrorScene is
    // already active and its name would tell nothing. One subscription serves the whole loop.
    int loads = 0;
    engine.Scenes().sceneLoaded.Add([&loads](const std::string&) { ++loads; });
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.prefab);
        engine.Scenes().Persistent().Clear();
        framework = nullptr;
        SMSceneManager* scenes = Manager();
        const int before = loads;
        // This overload is given the scene name and the template path directly, so an effect can
        // be tried without a scene type that maps to it.
        ASSERT_TRUE(scenes->LoadScreen("ErrorScene", c.prefab));
        engine::SceneTransition* effect = Effect();
        ASSERT_NE(effect, nullptr);
        StepUntil([&] { return effect->Coverage() >= 0.5f; });
        c.midCover(*effect);
        EXPECT_EQ(loads, before) << "the scene changed before the cover was up";
        StepUntil([&] { return loads > before; });
        EXPECT_EQ(effect->Coverage(), 1.0f);
        c.covered(*effect);
        StepUntil([&] { return effect->CurrentPhase() == engine::SceneTransition::Phase::Uncovering; });
        // The pointer form of the cast yields null for the Pixel and Door effects, so these checks
        // apply to Cross alone.
        if (auto* cross = dynamic_cast<SMAnimationCross*>(effect)) {
            EXPECT_TRUE(cross->doorAnimator.Get()->IsInState("CrossAniOFF"));
            EXPECT_FALSE(cross->lodingObj.Get()->ActiveSelf()) << "the spinner hides as the doors open";
        }
        EXPECT_EQ(StepUntil([&] { return Effect() == nullptr; }) < 400, true) << "the effect never went";
        EXPECT_FALSE(engine.GetModule<engine::InputModule>()->IsBlocked());
        EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Warning));
    }
}

TEST_F(SceneChangeTest, TheDoorsHideTheirSpinnerWhenAskedTo) {
    SMSceneManager* scenes = Manager();
    ASSERT_TRUE(scenes->LoadScreen("ErrorScene", "Prefab/Transition/Cross"));
    auto* cross = dynamic_cast<SMAnimationCross*>(Effect());
    ASSERT_NE(cross, nullptr);
    engine.StepFrames(2);
    EXPECT_TRUE(cross->lodingObj.Get()->ActiveSelf());
    cross->ShowLoadingCircle(false);
    engine.StepFrames(1);
    EXPECT_FALSE(cross->lodingObj.Get()->ActiveSelf());
}

TEST_F(SceneChangeTest, TheTilesCanPlayTheirSecondHalfAloneCarryingAPicture) {
    SMSceneManager* scenes = Manager();
    auto picture = std::make_shared<engine::Texture>(engine::Screen::kWidth, engine::Screen::kHeight);
    // Started this way the effect skips its covering half, so it must already be at full coverage
    // before any frame is stepped.
    ASSERT_TRUE(scenes->LoadTilesTransition(picture));
    engine::SceneTransition* tiles = Effect();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->Coverage(), 1.0f) << "it starts up, with nothing to cover";
    EXPECT_EQ(tiles->CurrentPhase(), engine::SceneTransition::Phase::Uncovering);
    // A tile a screen width / 8 on a side, showing its own piece of the picture.
    auto* corner = tiles->GetNode()->Find("Tile_1_0")->GetComponent<engine::Image>();
    // Anchors are fractions of the parent, so a tile one eighth wide spans 0.125, which times the
    // screen width gives its size in pixels.
    const glm::vec2 span = corner->GetRectTransform()->AnchorMax() - corner->GetRectTransform()->AnchorMin();
    EXPECT_NEAR(span.x * engine::Screen::kWidth, engine::Screen::kWidth / 8, 0.01f);
    ASSERT_NE(corner->GetSprite(), nullptr);
    // Column 1 starts at 1 * 160 = 160. Row 0 is the bottom one and y counts down from the top, so
    // it covers 560 to 720.
    EXPECT_EQ(corner->GetSprite()->Rect(), (engine::RectInt{160, 560, 160, 160}));
    const std::string before = engine.Scenes().Active().Name();
    StepUntil([&] { return Effect() == nullptr; });
    EXPECT_EQ(Effect(), nullptr);
    EXPECT_EQ(engine.Scenes().Active().Name(), before) << "the second half loads no scene";

    engine::Log::ClearCapture();
    // The framework pointer is not reset here, so this second manager goes on the same node as the
    // first. Its table has no TILES record, which must make the call return false and create
    // nothing.
    SMSceneManager* bare = Manager([](SceneTransitionConfig& c) {
        std::erase_if(c.transitionArray, [](const SceneTransition& t) { return t.transitionType == SceneTransitionType::TILES; });
    });
    EXPECT_FALSE(bare->LoadTilesTransition());
    EXPECT_TRUE(engine::Log::Contains("given transition type not in dictionary", engine::LogLevel::Error));
    EXPECT_EQ(Effect(), nullptr);
}

}  // namespace
