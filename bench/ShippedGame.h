#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/GameSetup.h"
#include "game/screens/battle/GuideManager.h"

namespace bench {

// A headless engine on the shipped content with every game service and the data
// tables loaded, in a data folder of its own that goes when the game does.
class ShippedGame {
public:
    static constexpr int kFps = 45;

    ShippedGame() : dataDir_(MakeDataDir()), engine_(Config(dataDir_)) {
        TarnGame::RegisterGameComponents();
        TarnGame::InstallGameServices(engine_);
        engine::Log::SetConsole(false);
        for (const char* path : {"Data/StrategyGameData", "Data/ArcheryGameData"})
            engine::Resources::Get().Load<TarnGame::TarnScriptableObject>(path)->Init();
    }
    ~ShippedGame() {
        engine_.Scenes().Shutdown();
        TarnGame::StrategyGameData::Instance.reset();
        TarnGame::ArcheryGameData::Instance.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    ShippedGame(const ShippedGame&) = delete;

    engine::Engine& Engine() { return engine_; }

    // Loads the battle scene on a stage with no opponent script, so that whatever a
    // benchmark deploys is the whole fight, the same every run.
    void OpenQuietBattle(const std::string& stageId) {
        TarnGame::StrategyGameData& data = Data();
        TarnGame::StageData& stage = data.stageDataConfig.Get(stageId);
        stage.opponentunitList_Init.clear();
        stage.opponentunitList_Loop.clear();
        data.currentStageId = stageId;
        data.currentGameMode = TarnGame::GameMode::MainMission;
        engine_.Scenes().LoadScene("FightScene");
        engine_.StepFrames(2);
    }
    // The same with the fight screens up as a player has them: the screens' table the
    // framework loads at start-up, the first battle's lessons done, eight in the line-up.
    void OpenBattleWithScreens(const std::string& stageId) {
        screens_ = engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData");
        if (screens_) screens_->Init();
        engine::Preferences::SetString(TarnGame::GuideManager::kGuideOverKey, "1");
        Data().fightCandidateConfig.fightCandidateList = {"100", "101", "102", "103", "104", "105", "106", "107"};
        OpenQuietBattle(stageId);
    }
    TarnGame::StrategyGameData& Data() { return *TarnGame::StrategyGameData::Instance; }

private:
    static std::filesystem::path MakeDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-bench-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    static engine::EngineConfig Config(const std::filesystem::path& dataDir) {
        engine::EngineConfig config;
        // BOWSTAND_BENCH_ASSETS runs a build on another copy of the content, so that
        // two versions of the templates can be timed side by side.
        const char* assets = std::getenv("BOWSTAND_BENCH_ASSETS");
        config.assetsDir = assets && *assets ? assets : BOWSTAND_SOURCE_DIR "/assets";
        config.dataDir = dataDir;
        config.headless = true;
        config.targetFrameRate = kFps;
        return config;
    }

    std::filesystem::path dataDir_;
    engine::Engine engine_;
    std::shared_ptr<TarnGame::TarnScriptableObject> screens_;
};

}  // namespace bench
