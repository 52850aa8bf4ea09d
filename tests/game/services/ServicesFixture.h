#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/TarnGameData.h"
#include "game/services/ServicesComponents.h"

namespace engine {
void RegisterEngineComponents();
}

// A headless engine with everything the services use: platform (preferences and
// data folder in memory unless a data folder is given), resources, drawing, sound,
// particles and UI. The framework's data asset comes from the content folder.
class ServicesTest : public ::testing::Test {
protected:
    static constexpr const char* kFixtures = BOWSTAND_FIXTURES "/game/services";
    static constexpr const char* kShipped = BOWSTAND_ASSETS;

    explicit ServicesTest(std::filesystem::path assets = kFixtures, std::filesystem::path dataDir = {})
        : engine(Config(std::move(assets), std::move(dataDir))) {
        engine::RegisterEngineComponents();
        engine::RegisterUiComponents();
        TarnGame::RegisterFrameworkComponents();
        TarnGame::RegisterFrameworkDataAssets();
        TarnGame::RegisterServicesComponents();
        engine::InstallPlatform(engine);
        TarnGame::InstallDataAssetLoader(engine::InstallResources(engine));
        engine::InstallRender(engine, true);
        engine::InstallAudio(engine, true);
        engine::InstallAnim(engine);
        engine::InstallUi(engine);
        engine::Log::ClearCapture();
    }

    static engine::EngineConfig Config(std::filesystem::path assets, std::filesystem::path dataDir) {
        engine::EngineConfig config;
        config.assetsDir = std::move(assets);
        config.dataDir = std::move(dataDir);
        return config;
    }

    // Loads and publishes the framework's data asset, as start-up does.
    TarnGame::TarnGameData& LoadGameData(const char* path = "Data/TarnGameData") {
        data = std::dynamic_pointer_cast<TarnGame::TarnGameData>(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>(path));
        if (!data) throw std::runtime_error(std::string("no TarnGameData at ") + path);
        data->Init();
        return *data;
    }

    // The framework node with one service on it.
    template <class T>
    T* AddService() {
        if (!framework) {
            framework = engine::Node::Create("Framework");
            framework->DontDestroyOnLoad();
        }
        return framework->AddComponent<T>();
    }

    engine::Engine engine;
    std::shared_ptr<TarnGame::TarnGameData> data;
    engine::Node* framework = nullptr;
};
