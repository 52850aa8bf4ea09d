/*
 * Gives fuzz targets a silent process and a headless engine to run an input in, with the component
 * and data asset registrations made once and the engine built anew on every call.
 */
#include "fuzz/FuzzSupport.h"

#include <google/protobuf/stubs/logging.h>

#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "game/data/DataAssets.h"
#include "game/framework/GameSetup.h"

namespace fuzz {

std::unique_ptr<engine::Engine> FreshEngine(bool gameServices) {
    // The registrations serve every engine built later, so the static initialiser makes them on
    // the first call only, however many inputs follow.
    static const bool registered = [] {
        TarnGame::RegisterGameComponents();
        TarnGame::RegisterDataAssets();
        return true;
    }();
    (void)registered;
    engine::EngineConfig config;
    config.assetsDir = BOWSTAND_ASSETS;
    auto engine = std::make_unique<engine::Engine>(config);
    if (gameServices) {
        TarnGame::InstallGameServices(*engine);
    } else {
        engine::InstallPlatform(*engine);
        engine::InstallResources(*engine);
    }
    return engine;
}

void SilenceLog() {
    engine::Log::SetConsole(false);
    engine::Log::SetLevel(engine::LogLevel::Off);
    // Protobuf reports a damaged text field on stderr itself.
    google::protobuf::SetLogHandler(nullptr);
}

}  // namespace fuzz
