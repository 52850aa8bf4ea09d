// The battle camera and a background of 6 layers and 60 drifting decorations,
// updated for a camera that walks the field: the cost of a frame and its heap
// allocations. And a whole battle frame of the shipped game (backgrounds, 40 units
// fighting, their effects) drawn by the offscreen software backend, as a share of
// the 22.2 ms budget, with the backgrounds on and off.
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Resources.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/Direction.h"
#include "game/services/BackGroundManager.h"
#include "game/services/CameraMove.h"

using namespace TarnGame;

namespace {

// Matches the 1/45 s step of the loops below, so budget_fraction sets a frame's cost against the
// game time it advances.
constexpr double kBudgetMs = 1000.0 / 45.0;

// Assembles its scene by hand instead of opening a battle, which keeps units and effects out of
// the figures.
void BM_CameraAndBackground(benchmark::State& state) {
    bench::ShippedGame game;
    engine::Engine& engine = game.Engine();
    engine::Node* cameraNode = engine::Node::Create("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition({0, 1.2f, -10});
    cameraNode->AddComponent<engine::Camera>()->SetOrthographicSize(5.6f);
    auto* camera = cameraNode->AddComponent<CameraMove>();
    engine::Node* hero = engine::Node::Create("Hero");
    hero->SetPosition({-3.4f, 1.2f, 0});
    camera->SetCameraMode(CameraMode::FollowTarget_Area, hero);

    engine::Node* root = engine::Node::Create("Background");
    auto* background = root->AddComponent<BackGroundManager>();
    for (int l = 0; l < 6; ++l) {
        engine::Node* layer = engine::Node::Create("Layer", root);
        // Four tiles 12 units apart, centred on 0: x is -18, -6, 6 and 18.
        for (int t = 0; t < 4; ++t) engine::Node::Create("Tile", layer)->SetLocalPosition({t * 12.0f - 18.0f, 0, 0});
        // Both lists get one entry per layer, at the same index and naming the same node. The
        // factor runs from 0.0015 for the first layer to 0.009 for the sixth.
        background->layerScaleObjectList.push_back({layer, 0.0015f * static_cast<float>(l + 1)});
        background->loopBackgroundConfig.loopBackgroundLayerList.push_back({});
        background->loopBackgroundConfig.loopBackgroundLayerList.back().rootLayerTransform = layer;
    }
    for (int r = 0; r < 3; ++r) {
        MovingObject row;
        row.parent = engine::Node::Create("Row", root);
        row.prefabArray = {"Prefab/Background/BG1/Cloud0"};
        // Three rows of 20 make the 60 decorations.
        row.count = 20;
        row.distance = 3.0f;
        row.moveDirection = Direction::Left;
        row.randomShow = true;
        background->movingObjectList.push_back(std::move(row));
    }
    // These frames run before the allocation count is read, so what they allocate stays out of
    // allocs_per_frame.
    engine.StepFrames(2);
    // Only the camera and the background run: nothing else is in the scene.
    int frame = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        // The hero swings between x -3.4 and 21.6 and back in about 314 frames, so the camera's
        // target keeps moving however many iterations run.
        hero->SetPosition({-3.4f + 25.0f * static_cast<float>(std::abs(std::sin(frame++ * 0.01))), 1.2f, 0});
        engine.Step(1.0 / 45.0);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

// The first argument turns drawing on, the second the backgrounds. Drawing is the only difference
// between two runs with the same second argument, so subtracting their frame_ms leaves its cost.
void BM_BattleFrameDrawn(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    const bool backgrounds = state.range(1) != 0;
    bench::ShippedGame game;
    engine::Engine& engine = game.Engine();
    game.OpenQuietBattle("1001");
    CharacterLoader* loader = CharacterLoader::Instance();
    const StrategyGameData& data = *StrategyGameData::Instance;
    const char* ids[] = {"100", "101", "106", "112"};
    for (int i = 0; i < 40 && loader; ++i) {
        const bool player = i % 2 == 0;
        // Sides alternate with i while the kinds repeat every four, so the player fields only
        // "100" and "106" and the opponent only "101" and "112", 20 units a side.
        const auto& record = data.characterDataConfig.characterDataDictionary.at(ids[i % 4]);
        // Seven columns half a unit apart and five rows over the ground's height. Unit 9 is an
        // opponent in column 2 and row 4: x 7.0, y at GROUND_Y_MAX.
        const BornConfig born({player ? 1.0f - (i % 7) * 0.5f : 6.0f + (i % 7) * 0.5f,
                               loader->GROUND_Y_MIN + (loader->GROUND_Y_MAX - loader->GROUND_Y_MIN) * (i % 5) / 4.0f, 0});
        std::shared_ptr<NPCData> variant;
        // An opponent's variant is looked up by the record's id and level; at() throws when the
        // table has no such entry. A player's unit keeps a null variant.
        if (!player) variant = data.npcConfig.npcDataDictionary.at(EnemyFactory::VariantId(record->Id, record->level));
        loader->GenerateOneUnit(record, player ? StrategyGameKit::TeamType::Player : StrategyGameKit::TeamType::Opponent,
                                &born, player ? nullptr : variant);
    }
    if (!backgrounds)
        if (engine::Node* far = engine.Scenes().Active().Find("BGRoot1")) far->SetActive(false);
    engine.GetModule<engine::RenderModule>()->SetDrawEveryFrame(draw);
    // One second of battle passes untimed, already with the drawing and background settings of
    // this variant.
    engine.StepFrames(45);
    // The render's part of a frame is the difference between the runs with and without drawing.
    double drawn = 0, total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(1.0 / 45.0);
        auto t1 = std::chrono::steady_clock::now();
        total += std::chrono::duration<double, std::milli>(t1 - t0).count();
        // Read after t1, so gathering the figure adds nothing to frame_ms.
        drawn += engine.GetModule<engine::RenderModule>()->Stats().drawCalls;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = total / frames;
    state.counters["draw_calls"] = drawn / frames;
    // Mean frame time over the budget: 11.1 ms gives about 0.5, and above 1 the frame misses 45 a
    // second.
    state.counters["budget_fraction"] = total / frames / kBudgetMs;
}

}  // namespace

BENCHMARK(BM_CameraAndBackground)->Unit(benchmark::kMicrosecond);
// The fixed 135 iterations are three seconds of battle, so each variant times the same stretch of
// the fight; a count chosen by the library would differ with the frame's cost.
BENCHMARK(BM_BattleFrameDrawn)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Args({0, 0})->Unit(benchmark::kMillisecond)->Iterations(135);
BENCHMARK_MAIN();
