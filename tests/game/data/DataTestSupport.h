#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/DataAssets.h"
#include "game/data/StrategyGameData.h"

namespace datatest {

// A fresh data folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-data-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Names of the files in `folder` that start with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// A headless engine over a content folder and a persistent data folder, with the
// game's data assets registered. Restart() ends the process's engine and starts a
// new one on the same data folder, as the next launch of the game would.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        TarnGame::RegisterDataAssets();
        engine::Log::ClearCapture();
        Start();
    }
    void TearDown() override {
        TarnGame::StrategyGameData::Instance.reset();
        TarnGame::ArcheryGameData::Instance.reset();
    }

    virtual std::filesystem::path AssetsDir() const { return std::filesystem::path(BOWSTAND_FIXTURES) / "game/data"; }

    void Start() {
        engine::EngineConfig config;
        config.assetsDir = AssetsDir();
        config.dataDir = folder_.Path();
        engine_ = std::make_unique<engine::Engine>(config);
        engine::InstallPlatform(*engine_);
        TarnGame::InstallDataAssetLoader(engine::InstallResources(*engine_));
    }
    void Restart() {
        TarnGame::StrategyGameData::Instance.reset();
        engine_.reset();
        Start();
    }

    // Loads a data asset by resource path without initialising it.
    template <class T = TarnGame::StrategyGameData>
    std::shared_ptr<T> LoadAsset(const char* path) {
        auto asset = std::dynamic_pointer_cast<T>(
            engine::Resources::Get().Load<TarnGame::TarnScriptableObject>(path));
        EXPECT_NE(asset, nullptr) << path;
        return asset;
    }
    // Loads and initialises the game data asset, as start-up does.
    TarnGame::StrategyGameData& Boot(const char* path = "Data/Small") {
        auto data = LoadAsset(path);
        data->Init();
        return *TarnGame::StrategyGameData::Instance;
    }

    std::filesystem::path SaveFile(const std::string& name) const { return folder_.Path() / name; }

    TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace datatest
