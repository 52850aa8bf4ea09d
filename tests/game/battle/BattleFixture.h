/*
 * Base for battle tests: it starts the game services on an engine stepped by hand, opens the fight
 * scene and offers helpers to pass time and to look up posts and logged errors. The constructor
 * loads the tables, so a test edits them through Data() and then calls Open or OpenQuiet, which
 * fill in the loader and the flow. Posts arrive through a listener on the event manager, while
 * errors are read from the log capture. The destructor takes down the listener, the scenes, the
 * tables and the data folder, in that order.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/GameSetup.h"
#include "game/framework/TarnEventManager.h"

namespace battletest {

using TarnGame::CharacterLoader;
using TarnGame::FightSceneManager;
using TarnGame::StrategyGameData;
using TarnGame::TarnEventType;
using namespace TarnGame::StrategyGameKit;

// One bus post as a test sees it.
struct Posted {
    TarnEventType type;
    // Kept as posted; this does not keep the sender alive, so compare it rather than follow it
    // once the object may be gone.
    engine::Object* sender;
    int frame;
    double gameTime;
};

// The shipped game on a headless engine: every service the battle scene uses, the
// shipped tables in a fresh data folder, and a record of every bus post. A test
// adjusts the tables, then opens a battle with Open().
class BattleTest : public ::testing::Test {
protected:
    // Used both for the engine's frame rate and by Seconds; the two must agree for a second to be
    // a second.
    static constexpr int kFps = 45;

    static std::filesystem::path MakeDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-battle-XXXXXX").string();
        // mkdtemp writes the final name into the pattern's own buffer, so the path is built from
        // it afterwards. On failure the result is an empty path.
        return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    static engine::EngineConfig Config(const std::filesystem::path& dataDir) {
        engine::EngineConfig config;
        config.assetsDir = BOWSTAND_ASSETS;
        config.dataDir = dataDir;
        config.headless = true;
        config.targetFrameRate = kFps;
        return config;
    }

    BattleTest() : dataDir_(MakeDataDir()), engine(Config(dataDir_)) {
        TarnGame::RegisterGameComponents();
        TarnGame::InstallGameServices(engine);
        engine::Log::SetConsole(false);
        // Drops entries of earlier tests and of the installation above, so Errors() starts with
        // the loading of the tables.
        engine::Log::ClearCapture();

        LoadData("Data/StrategyGameData");
        LoadData("Data/ArcheryGameData");
        listener_ = TarnGame::TarnEventManager::Instance().posted.Add([this](TarnEventType type, engine::Object* sender) {
            posts.push_back({type, sender, engine.FrameCount(), engine.Timing().GameTime()});
        });
    }
    ~BattleTest() override {
        // The listener captures this fixture, so it must not outlive it. Going first also keeps
        // posts made during the shutdown out of the record.
        TarnGame::TarnEventManager::Instance().posted.Remove(listener_);
        engine.Scenes().Shutdown();
        // The tables go after the scenes, so whatever runs during the shutdown can still read
        // them.
        StrategyGameData::Instance.reset();
        TarnGame::ArcheryGameData::Instance.reset();
        // With an error code the removal reports failure instead of throwing, which a destructor
        // must not do; a folder that cannot be removed is left behind.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Returns void because a fatal assertion needs that, and a constructor cannot hold one. A
    // failed assertion leaves only this function, not its caller.
    static void LoadData(const std::string& path) {
        auto asset = engine::Resources::Get().Load<TarnGame::TarnScriptableObject>(path);
        ASSERT_NE(asset, nullptr) << path;
        asset->Init();
    }
    static StrategyGameData& Data() { return *StrategyGameData::Instance; }

    // Opens the battle scene on `stageId` and runs its first frame (set-up).
    void Open(const std::string& stageId, TarnGame::GameMode mode = TarnGame::GameMode::MainMission) {
        // Stage and mode have to be in place before the frames below set the battle up.
        Data().currentStageId = stageId;
        Data().currentGameMode = mode;
        engine.Scenes().LoadScene("FightScene");
        engine.StepFrames(2);
        loader = CharacterLoader::Instance();
        flow = FightSceneManager::Instance();
        ASSERT_NE(loader, nullptr) << AllErrors();
        ASSERT_NE(flow, nullptr) << AllErrors();
    }

    // The same battle with the stage's opponent script emptied: only the test
    // changes the field and the energy.
    void OpenQuiet(TarnGame::GameMode mode = TarnGame::GameMode::MainMission) {
        // A reference, so the lists are emptied in the loaded table itself; this has to happen
        // before Open.
        auto& stage = Data().stageDataConfig.Get("1001");
        stage.opponentunitList_Init.clear();
        stage.opponentunitList_Loop.clear();
        Open("1001", mode);
    }
    static std::shared_ptr<TarnGame::CharacterData> Unit(const std::string& id) {
        return Data().characterDataConfig.characterDataDictionary.at(id);
    }

    // Rounds to the nearest frame: 1.5 seconds are 67.5 frames and give 68, while 0.01 seconds,
    // 0.45 of a frame, step none.
    void Seconds(float seconds) { engine.StepFrames(static_cast<int>(seconds * kFps + 0.5f)); }

    std::vector<Posted> PostsOf(TarnEventType type) const {
        std::vector<Posted> found;
        for (const Posted& post : posts)
            if (post.type == type) found.push_back(post);
        return found;
    }
    static std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const engine::LogEntry& entry : engine::Log::Captured())
            if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
        return errors;
    }
    // One error a line, meant for failure messages; empty when nothing went wrong.
    static std::string AllErrors() {
        std::string all;
        for (const std::string& error : Errors()) all += error + "\n";
        return all;
    }
    static bool LoggedErrorWith(const std::string& text) {
        for (const std::string& error : Errors())
            if (error.find(text) != std::string::npos) return true;
        return false;
    }

    // Must stay declared before the engine: members are initialised in this order, and the
    // engine's configuration reads the folder.
    std::filesystem::path dataDir_;
    engine::Engine engine;
    std::vector<Posted> posts;
    // Null until Open has run. Both point to objects this fixture does not own.
    CharacterLoader* loader = nullptr;
    FightSceneManager* flow = nullptr;

private:
    engine::ListenerId listener_{};
};

}  // namespace battletest
