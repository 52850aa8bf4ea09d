#include "app/GameBoot.h"

#include <charconv>
#include <cstdio>

#include "app/RunFailure.h"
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

// The battle the command line asks for, in the tables the framework has just loaded;
// false (with the logged cause) when the tables cannot give it.
bool ApplyBattleOptions(const RunOptions& options, RunFailure& failure) {
    const auto& data = TarnGame::StrategyGameData::Instance;
    if (!data) {
        const std::string cause = "no game data was loaded; the battle cannot be set up";
        engine::Log::Error(cause);
        failure.Fail(cause);
        return false;
    }
    if (!options.stage.empty()) {
        if (!data->stageDataConfig.Find(options.stage)) {
            const std::string cause = "--stage " + options.stage + " names no stage of the tables";
            engine::Log::Error(cause);
            failure.Fail(cause);
            return false;
        }
        data->currentStageId = options.stage;
    }
    if (options.mode == "main") data->currentGameMode = TarnGame::GameMode::MainMission;
    if (options.mode == "endless") data->currentGameMode = TarnGame::GameMode::Endless;
    return true;
}

// Every battle scene loaded from now on gets a player of its own side, who goes on
// to the next battle when one ends; each is one line of the log, so that a long run
// can be followed.
void AutoplayBattles(engine::Engine& engine) {
    engine.Scenes().sceneLoaded.Add([&engine, battles = 0](const std::string&) mutable {
        TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
        if (!flow) return;
        flow->GetNode()->AddComponent<TarnGame::BattleAutopilot>();
        char at[32];
        std::snprintf(at, sizeof at, "%.1f", engine.Timing().GameTime());
        engine::Log::Info("autoplay: battle " + std::to_string(++battles) + " at " + at + " s");
    });
}

}  // namespace

engine::ListenerId BootGame(engine::Engine& engine, const RunOptions& options, RunFailure& failure) {
    FixClock(options);
    if (options.autoplay) AutoplayBattles(engine);
    // Whoever creates the framework (the start screen, or this boot with --scene), the
    // runner hears its report: with --scene it then moves on to the scene asked for.
    // Game data that start-up rejected would leave every screen and battle empty.
    const engine::ListenerId listener = TarnGame::TarnGameFramework::created.Add(
        [&engine, &failure, options](TarnGame::TarnGameFramework& framework) {
            if (!options.timeUrl.empty()) framework.timeUrl = options.timeUrl;
            framework.loadEvent.Add([&engine, &failure, &framework, options](TarnGame::LoadEvenetType result) {
                if (result != TarnGame::LoadEvenetType::SUCCESS) return;
                if (!framework.DataFailures().empty()) {
                    failure.Fail(framework.DataFailures().front());
                    return;
                }
                if (options.scene.empty() || !ApplyBattleOptions(options, failure)) return;
                engine.Scenes().LoadScene(options.scene);
            });
        });
    if (options.scene.empty()) {
        engine.Scenes().LoadScene(kStartScene);
        return listener;
    }
    if (!TarnGame::TarnGameFramework::Create("Prefab/Framework")) {
        const std::string cause = "the framework could not be created; the game cannot start";
        engine::Log::Error(cause);
        failure.Fail(cause);
    }
    return listener;
}

}  // namespace app
