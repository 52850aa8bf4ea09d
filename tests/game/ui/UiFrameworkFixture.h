#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/GameSetup.h"
#include "game/framework/TarnGameData.h"
#include "game/ui/BaseContext.h"
#include "game/ui/BaseView.h"
#include "game/ui/ContextManager.h"
#include "game/ui/UIManager.h"

// A view that writes every stack operation it receives into a shared journal, as
// "Name.Operation", and on exit destroys or hides its node as its template says.
class RecordingView : public engine::ComponentT<RecordingView, TarnGame::BaseView> {
public:
    static inline std::vector<std::string> journal;

    void OnEnter(TarnGame::BaseContext& context) override {
        Note("OnEnter");
        BaseView::OnEnter(context);
        GetNode()->SetActive(true);
    }
    void OnExit(TarnGame::BaseContext&) override {
        Note("OnExit");
        if (exit == "destroy") DestroySelf();
        if (exit == "hide") GetNode()->SetActive(false);
    }
    void OnPause(TarnGame::BaseContext&) override { Note("OnPause"); }
    void OnResume(TarnGame::BaseContext&) override { Note("OnResume"); }
    void InitOnce() override { Note("InitOnce"); }
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override {
        BaseView::Read(fields, reader);
        exit = reader.Get<std::string>(fields, "exit", "");
    }
    std::string exit;

private:
    void Note(const char* what) { journal.push_back(GetNode()->Name() + "." + what); }
};

// A context for any UI type of the fixture tables.
class ProbeContext : public TarnGame::BaseContext {
public:
    explicit ProbeContext(const char* uiType) : BaseContext(uiType) {}
};

// The whole game's services on a headless engine, over the UI fixtures or the
// shipped content, with a scene whose canvas is tagged "UIRoot".
class UiFrameworkTest : public ::testing::Test {
protected:
    static constexpr const char* kFixtures = BOWSTAND_FIXTURES "/game/ui";
    static constexpr const char* kShipped = BOWSTAND_ASSETS;

    explicit UiFrameworkTest(std::filesystem::path assets = kFixtures, std::string language = "en")
        : engine(Config(std::move(assets))) {
        TarnGame::RegisterGameComponents();
        engine::ComponentRegistry::Register<RecordingView>("RecordingView");
        engine::PlatformOptions platform;
        platform.language = std::move(language);
        TarnGame::InstallGameServices(engine, platform);
        engine::Log::ClearCapture();
        RecordingView::journal.clear();
    }

    static engine::EngineConfig Config(std::filesystem::path assets) {
        engine::EngineConfig config;
        config.assetsDir = std::move(assets);
        config.headless = true;
        return config;
    }

    // Loads the data asset, makes the UI root and lets the managers take it.
    void StartScene() {
        data = std::dynamic_pointer_cast<TarnGame::TarnGameData>(
            engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData"));
        if (!data) throw std::runtime_error("no TarnGameData in the test content");
        data->Init();
        root = engine::Node::Create("Canvas");
        root->SetTag("UIRoot");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
        TarnGame::ContextManager::Instance().Init();
        TarnGame::UIManager::Instance().Init();
    }

    static TarnGame::ContextManager& Stack() { return TarnGame::ContextManager::Instance(); }
    static TarnGame::UIManager& Views() { return TarnGame::UIManager::Instance(); }

    // Whether the log holds a line of that level containing `text`.
    static bool Logged(engine::LogLevel level, const std::string& text) {
        for (const engine::LogEntry& entry : engine::Log::Captured())
            if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine;
    std::shared_ptr<TarnGame::TarnGameData> data;
    engine::Node* root = nullptr;
};
