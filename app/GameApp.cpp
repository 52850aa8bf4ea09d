/*
 * Sets up one run of the game from its options and hands it to the headless or the window runner.
 * The constructor does the work in a fixed order: a replay first rewrites the options, then the
 * log, the engine and the failure record are made, then the services and report sections go in,
 * and the boot comes last. The report sections are closures that read the live game when the
 * report is built, so the engine must still exist then. A replay changes the run in three places:
 * the options, the module installed, and the frame times and count.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "app/CameraState.h"
#include "app/DesktopKeys.h"
#include "app/GameBoot.h"
#include "app/HeadlessRunner.h"
#include "app/LogFile.h"
#include "app/Paths.h"
#include "app/UiReport.h"
#include "app/bot/PlayerBot.h"
#include "app/WindowRunner.h"
#include "app/replay/ContentDigest.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WholeFile.h"
#include "app/demo/DemoComponents.h"
#include "app/viewer/SkeletonViewer.h"
#include "engine/audio/Audio.h"
#include "engine/platform/CrashReport.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/battle/BattleComponents.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/GameSetup.h"
#include "game/framework/TarnGameFramework.h"
#include "game/framework/TimeManager.h"
#include "game/services/DisplaySettings.h"
#include "game/ui/LanguageType.h"

namespace app {
namespace {
constexpr int kDefaultHeadlessSeconds = 10;

// Each value keeps its own JSON type, so a stored number does not turn into text. A key that no
// longer gives a value when read is left out.
nlohmann::json PreferenceValues(const engine::PreferencesModule& preferences) {
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& key : preferences.Keys()) {
        const auto value = preferences.Read(key);
        if (!value) continue;
        switch (value->kind) {
            case engine::PreferencesModule::Value::Kind::Int: values[key] = value->intValue; break;
            case engine::PreferencesModule::Value::Kind::Float: values[key] = value->floatValue; break;
            case engine::PreferencesModule::Value::Kind::Text: values[key] = value->text; break;
        }
    }
    return values;
}

// Null until there is a TimeManager, so the report can tell a missing clock from one that stands
// at zero.
nlohmann::json ClockState() {
    TarnGame::TimeManager* clock = TarnGame::TimeManager::Instance();
    if (!clock) return nullptr;
    return {{"timeStamp", clock->TimeStamp()}, {"paused", TarnGame::TimeManager::Paused()}};
}

nlohmann::json ProfileState() {
    // The game data is missing when the framework never loaded it, as in a run that failed early;
    // the profile is then null.
    const auto& data = TarnGame::StrategyGameData::Instance;
    if (!data) return nullptr;
    const TarnGame::StrategyGameProfile& p = data->profile;
    return {{"id", p.id},
            {"Gold", p.Gold()},
            {"Diamond", p.Diamond()},
            {"MainMissionProgress", p.MainMissionProgress()},
            {"AdsCount", p.AdsCount()},
            {"WeaponId", p.WeaponId()},
            {"HatId", p.HatId()},
            {"EquipId", p.EquipId()}};
}

nlohmann::json SoundsPlayed() {
    nlohmann::json sounds = nlohmann::json::array();
    for (const engine::SoundRecord& sound : engine::Audio::Get().Played())
        sounds.push_back({{"clip", sound.clip}, {"frame", sound.frame}, {"volume", sound.volume}, {"loop", sound.loop}});
    return sounds;
}


// The game falls back to English for a language it has no texts for; it takes the
// languages by their codes ("zh", "pt-BR") and by its own ("CN", "TA").
void WarnOfUnknownLanguage(const std::string& code) {
    const std::optional<std::string> tag = engine::Language::Parse(code);
    if (!tag) return;  // the language module has said that it is no language code
    if (TarnGame::KnownLanguageForTag(*tag)) return;
    const std::string known = TarnGame::KnownLanguageCodes();
    engine::Log::Warning("--lang " + code + ": the game has no texts in that language (it has " + known +
                         "); English is used");
}
// The replay file, checked to be one this game can fight again.
Replay LoadReplay(const std::string& file, const std::filesystem::path& assetsDir) {
    std::string error;
    const std::optional<std::string> bytes = engine::whole_file::Read(file, error);
    // An empty error with no bytes is taken to mean that the file is not there.
    if (!bytes) throw ReplayError("replay " + file + ": " + (error.empty() ? "no such file" : error));
    try {
        Replay replay = DecodeReplay(*bytes);
        // A battle repeats only with the same rules and the same tables, so the program version
        // and a digest of the content folder are both compared. Decoding comes first, so a damaged
        // file is refused before the content is digested.
        CheckReplayMatches(replay, BOWSTAND_VERSION, ContentDigest(assetsDir));
        return replay;
    } catch (const ReplayError& e) {
        // Thrown again with the file's name in front, since the decoding and matching errors do
        // not get the path.
        throw ReplayError("replay " + file + ": " + e.what());
    }
}

}  // namespace

GameApp::GameApp(RunOptions options, const char* argv0) : options_(std::move(options)) {
    if (!options_.replayFile.empty()) {
        // The content folder is looked up here, ahead of the engine's own configuration, because
        // the replay must be checked against it before its settings are used.
        replay_ = LoadReplay(options_.replayFile, FindAssetsDir(options_.assetsDir, argv0));
        // The recorded settings replace those of the command line. This has to come before the
        // EngineConfig below, which copies the seed and the frame rate.
        options_.scene = replay_->scene;
        options_.stage = replay_->stage;
        options_.mode = replay_->mode;
        options_.seed = replay_->seed;
        options_.fps = replay_->fps;
        options_.autoplay = replay_->autoplay;
        // InstallServices loads a script when this is not empty, and scripted keys would mix with
        // the recorded battle.
        options_.inputScript.clear();
        scratch_ = std::make_unique<ThrowawayFolder>();
        // FindDataDir returns a given folder unchanged, so the replay reads and writes its saves
        // here and leaves the player's own alone.
        options_.dataDir = scratch_->Path().string();
    }
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options_.logLevel, level);
    engine::Log::SetLevel(level);
    engine::Log::ClearCapture();  // the report tells of this run only
    // Headless runs are automation: their log is on stderr and in the report, and
    // parallel runs would only fight over one file.
    if (!options_.headless) OpenLogFile();
    engine::EngineConfig config;
    config.assetsDir = FindAssetsDir(options_.assetsDir, argv0);
    config.dataDir = FindDataDir(options_.dataDir);
    config.headless = options_.headless;
    config.targetFrameRate = options_.fps;
    config.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    // Needs the engine, and must exist before the two calls below: Boot takes a reference to it,
    // and the replay player's callback reports through it.
    failure_ = std::make_unique<RunFailure>(*engine_, !options_.headless);
    InstallServices();
    Boot();
}

// The created event is static and outlives this run, while the boot's listener holds references to
// the engine and the failure record. Left in place, it would use them after their end when the
// next framework is created.
GameApp::~GameApp() { TarnGame::TarnGameFramework::created.Remove(bootListener_); }

// Runs before Boot, so that the component types are registered by the time the first scene or the
// framework prefab is loaded.
void GameApp::InstallServices() {
    TarnGame::RegisterGameComponents();
    RegisterDemoComponents();
    RegisterViewerComponents();
    engine::PlatformOptions platform;
    platform.language = options_.language;
    TarnGame::InstallGameServices(*engine_, platform);
    if (!options_.language.empty()) WarnOfUnknownLanguage(options_.language);
    TarnGame::DisplaySettings::OverrideFullscreen(options_.fullscreen);
    // The environment is passed in as a function, so DesktopKeys does not call getenv itself.
    engine_->EmplaceModule<DesktopKeys>([](const char* name) { return std::getenv(name); });
    if (!options_.inputScript.empty()) engine_->GetModule<engine::InputModule>()->LoadScript(options_.inputScript);
    // Made before Boot, so posts from the start-up are recorded too.
    if (!options_.reportFile.empty()) events_ = std::make_unique<EventRecorder>();
    // The section is there without a recorder as well, as an empty array, so readers of the report
    // need not test for it.
    report_.AddSection("events", [this] { return events_ ? events_->Events() : nlohmann::json::array(); });
    report_.AddSection("sounds", [] { return SoundsPlayed(); });
    report_.AddState("preferences", [this] { return PreferenceValues(*engine_->GetModule<engine::PreferencesModule>()); });
    report_.AddState("clock", [] { return ClockState(); });
    report_.AddState("profile", [] { return ProfileState(); });
    report_.AddState("battle", [] { return TarnGame::BattleState(); });
    report_.AddState("ui", [] { return UiState(); });
    report_.AddState("camera", [] { return CameraState(); });
    if (options_.bot) {
        PlayerBot& bot = engine_->EmplaceModule<PlayerBot>(options_.mode == "endless");
        // The engine owns the bot and the closure holds a plain reference to it, so this section
        // may be built only while the engine lives.
        report_.AddState("bot", [&bot] { return bot.State(); });
    }
    report_.AddSection("urlsOpened", [this] { return engine_->GetModule<engine::UrlOpenerModule>()->Opened(); });
    InstallReplay();
}

// A replay is fought again, or every battle is recorded (where there is a folder to
// keep the files in).
void GameApp::InstallReplay() {
    if (replay_) {
        // The engine owns the player and player_ merely points to it. The callback turns a cause
        // the player reports into a failed run, which ends the headless loop before its next
        // frame.
        player_ = &engine_->EmplaceModule<ReplayPlayer>(*engine_, std::move(*replay_), [this](const std::string& cause) {
            engine::Log::Error(cause);
            failure_->Fail(cause);
        });
        // A moved-from optional still counts as holding a value, so it is emptied by hand.
        replay_.reset();
        // Leaving here keeps a replayed battle from being recorded again.
        return;
    }
    const auto* folder = engine_->GetModule<engine::DataFolderModule>();
    // With no writable folder on disk the game runs on without recording.
    if (!folder || folder->InMemory() || !folder->Writable()) return;
    ReplayRecorder::Run run{BOWSTAND_VERSION, engine_->Config().assetsDir, options_.autoplay, options_.fps, options_.seed};
    engine_->EmplaceModule<ReplayRecorder>(*engine_, folder->Path(), std::move(run));
}

// While a replay plays, the player may answer with another step than the measured one, since the
// battle depends on the lengths of its frames.
double GameApp::NextFrameTime(double measured) { return player_ ? player_->NextFrameTime(measured) : measured; }

void GameApp::Boot() { bootListener_ = BootGame(*engine_, options_, *failure_); }

int GameApp::FramesToRun() const {
    // An explicit frame count wins over everything else, even a replay's own length.
    if (options_.frames) return *options_.frames;
    // A replay runs to its last recorded frame, and then asks to stop.
    if (player_) return std::numeric_limits<int>::max();
    const double seconds = options_.seconds ? *options_.seconds : kDefaultHeadlessSeconds;
    // Rounded, not cut, because a product can fall just under a whole number: 0.29 s at 100 fps
    // comes to 28.999... and must give 29 frames. With neither option given, 10 s at 60 fps gives
    // 600.
    return static_cast<int>(std::lround(seconds * options_.fps));
}

void GameApp::ReportCrashes() {
    engine::crash_report::Install(engine_->Config().dataDir / kCrashReportName, BOWSTAND_VERSION);
    // The boot may have loaded a scene already, and the listener below hears of later loads alone,
    // so the current name is noted by hand first.
    engine::crash_report::NoteScene(engine_->Scenes().Active().Name());
    engine_->Scenes().sceneLoaded.Add([](const std::string& name) { engine::crash_report::NoteScene(name); });
}

int GameApp::Run() { return options_.headless ? RunHeadless(*this) : RunWindow(*this); }

}  // namespace app
