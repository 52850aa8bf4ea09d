#include "app/GameBoot.h"

#include <charconv>

#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/battle/BattleAutopilot.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/LocalClock.h"
#include "game/framework/TarnGameFramework.h"

namespace app {
namespace {

constexpr const char* kStartScene = "StartScene";
constexpr std::int32_t kHeadlessClock = 1767225600;  // 2026-01-01 00:00:00

void FixClock(const RunOptions& options) {
    if (options.clock == "now" || (options.clock.empty() && !options.headless)) {
        TarnGame::LocalClock::SetFixed(std::nullopt);
        return;
    }
    std::int32_t seconds = kHeadlessClock;
    if (!options.clock.empty()) std::from_chars(options.clock.data(), options.clock.data() + options.clock.size(), seconds);
    TarnGame::LocalClock::SetFixed(seconds);
}

// The battle the command line asks for, in the tables the framework has just loaded.
void ApplyBattleOptions(const RunOptions& options) {
    const auto& data = TarnGame::StrategyGameData::Instance;
    if (!data) {
        engine::Log::Error("no game data was loaded; --stage and --mode are ignored");
        return;
    }
    if (!options.stage.empty()) {
        if (data->stageDataConfig.Find(options.stage)) {
            data->currentStageId = options.stage;
        } else {
            engine::Log::Error("--stage " + options.stage + " names no stage of the tables");
        }
    }
    if (options.mode == "main") data->currentGameMode = TarnGame::GameMode::MainMission;
    if (options.mode == "endless") data->currentGameMode = TarnGame::GameMode::Endless;
}

// Every battle scene loaded from now on gets a player of its own side.
void AutoplayBattles(engine::Engine& engine) {
    engine.Scenes().sceneLoaded.Add([](const std::string&) {
        if (TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance())
            flow->GetNode()->AddComponent<TarnGame::BattleAutopilot>();
    });
}

}  // namespace

void BootGame(engine::Engine& engine, const RunOptions& options) {
    FixClock(options);
    if (options.autoplay) AutoplayBattles(engine);
    if (options.scene.empty()) engine.Scenes().LoadScene(kStartScene);
    TarnGame::TarnGameFramework* framework = TarnGame::TarnGameFramework::Create("Prefab/Framework");
    if (!framework) {
        engine::Log::Error("the framework could not be created; the game cannot start");
        return;
    }
    if (!options.timeUrl.empty()) framework->timeUrl = options.timeUrl;
    // The runner is the framework's creator, so it hears the report even when the
    // start scene stays up; with --scene it then moves on to the scene asked for.
    framework->loadEvent.Add([&engine, options](TarnGame::LoadEvenetType result) {
        if (result != TarnGame::LoadEvenetType::SUCCESS || options.scene.empty()) return;
        ApplyBattleOptions(options);
        engine.Scenes().LoadScene(options.scene);
    });
}

}  // namespace app
