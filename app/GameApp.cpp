#include "app/GameApp.h"

#include <cmath>

#include "app/HeadlessRunner.h"
#include "app/Paths.h"
#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace app {
namespace {
constexpr const char* kStartScene = "StartScene";
constexpr int kDefaultHeadlessSeconds = 10;
}  // namespace

GameApp::GameApp(RunOptions options, const char* argv0) : options_(std::move(options)) {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options_.logLevel, level);
    engine::Log::SetLevel(level);
    engine::Log::ClearCapture();  // the report tells of this run only
    engine::EngineConfig config;
    config.assetsDir = FindAssetsDir(options_.assetsDir, argv0);
    config.dataDir = FindDataDir(options_.dataDir);
    config.headless = options_.headless;
    config.targetFrameRate = options_.fps;
    config.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    InstallServices();
    Boot();
}

GameApp::~GameApp() = default;

void GameApp::InstallServices() {
    engine::RegisterEngineComponents();
    engine::InstallResources(*engine_);
}

void GameApp::Boot() { engine_->Scenes().LoadScene(options_.scene.empty() ? kStartScene : options_.scene); }

int GameApp::FramesToRun() const {
    if (options_.frames) return *options_.frames;
    const double seconds = options_.seconds ? *options_.seconds : kDefaultHeadlessSeconds;
    return static_cast<int>(std::lround(seconds * options_.fps));
}

int GameApp::Run() { return RunHeadless(*this); }

}  // namespace app
