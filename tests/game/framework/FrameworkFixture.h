#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "game/data/TarnScriptableObject.h"
#include "tests/support/FixtureConfig.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/LocalClock.h"

// A headless engine on the framework's test content, with an in-memory preference
// store, the HTTP client and a URL opener that only records.
class FrameworkTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() { return FixtureConfig("game/framework"); }

    FrameworkTest() {
        TarnGame::RegisterFrameworkComponents();
        TarnGame::RegisterFrameworkDataAssets();
        TarnGame::InstallDataAssetLoader(engine::InstallResources(engine));
        engine.EmplaceModule<engine::PreferencesModule>("");
        engine.EmplaceModule<engine::HttpModule>();
        engine.EmplaceModule<engine::UrlOpenerModule>(engine::UrlOpenerModule::Mode::RecordOnly);
        TarnGame::LocalClock::SetFixed(kLocalClock);
        engine::Log::ClearCapture();
    }
    ~FrameworkTest() override { TarnGame::LocalClock::SetFixed(std::nullopt); }

    // Frames as the headless runner steps them: outstanding HTTP answers are
    // collected between frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Http::WaitForOutstanding();
            engine.StepFrames(1);
        }
    }

    static constexpr std::int32_t kLocalClock = 1'600'000'000;
    engine::Engine engine{Config()};
};
