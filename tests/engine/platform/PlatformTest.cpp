/*
 * Tests the platform modules as one set installed on an Engine. Apart from the last test, each
 * builds an Engine from Config(), calls InstallPlatform and then works through the returned module
 * references, the static shorthands or both, which must reach the same modules. The last test
 * installs nothing and checks that the shorthands throw.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "TempDir.h"

using namespace engine;

namespace {

// An empty dataDir means no data folder, and preferences then stay in memory. Headless makes the
// URL opener record links and start no program.
EngineConfig Config(const std::filesystem::path& dataDir) {
    EngineConfig config;
    config.dataDir = dataDir;
    config.headless = true;
    return config;
}

// A module added after the platform, reading input in its own PreUpdate.
struct InputReader : Module {
    // One entry for each frame, so the index tells the frame.
    std::vector<bool> seen;
    void PreUpdate() override { seen.push_back(Input::GetMouseButtonDown(0)); }
};

}  // namespace

TEST(Platform, PreferencesAndFilesSurviveARestartOfTheEngine) {
    TempDir dir;
    {
        // The inner scope destroys the first engine before the second opens the same folder;
        // otherwise this would test two engines side by side and not a restart.
        Engine engine(Config(dir / "data"));
        InstallPlatform(engine);
        Preferences::SetInt("allow_rate_us", 3);
        ASSERT_TRUE(DataFolder::Write("StrategyGameProfile0", "profile"));
        engine.StepFrames(1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / kPreferencesFileName));
    Engine engine(Config(dir / "data"));
    PlatformModules platform = InstallPlatform(engine);
    EXPECT_TRUE(platform.preferences.IsPersistent());
    EXPECT_EQ(Preferences::GetInt("allow_rate_us"), 3);
    EXPECT_EQ(DataFolder::Read("StrategyGameProfile0"), "profile");
    EXPECT_EQ(DataFolder::Path(), dir / "data");
}

TEST(Platform, ShorthandsReachTheRunningEnginesModules) {
    Engine engine(Config({}));
    PlatformModules platform = InstallPlatform(engine, {"zh_CN", "xdg-open"});
    EXPECT_TRUE(Application::IsHeadless());
    EXPECT_EQ(Language::Current(), "zh-CN");
    EXPECT_TRUE(UrlOpener::Open("https://example.com/store"));
    EXPECT_EQ(platform.urlOpener.Opened(), std::vector<std::string>{"https://example.com/store"}) << "headless: recorded";
    EXPECT_FALSE(platform.preferences.IsPersistent()) << "no data folder: in memory";
    Preferences::SetString("k", "v");
    EXPECT_EQ(platform.preferences.GetString("k"), "v");
    // A scheme that Http does not handle gives a request that is finished at once, with no frame
    // stepped.
    EXPECT_TRUE(Http::Get("ftp://x/", 1.0)->IsDone());
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(engine.QuitRequested());
    // The second call returns references to the modules already there, so the addresses match.
    EXPECT_EQ(&InstallPlatform(engine).preferences, &platform.preferences) << "a second install changes nothing";
}

TEST(Platform, InputIsReadyBeforeLaterModulesRun) {
    Engine engine(Config({}));
    PlatformModules platform = InstallPlatform(engine);
    InputReader& reader = engine.EmplaceModule<InputReader>();
    // The input module comes before the reader, so the press is visible in the reader's first
    // frame. In the second the button is still held but no longer newly pressed, hence true, then
    // false.
    platform.input.Queue({InputEvent::Kind::ButtonDown, {1, 1}, 0, 0});
    engine.StepFrames(2);
    EXPECT_EQ(reader.seen, (std::vector<bool>{true, false}));
}

TEST(Platform, AnUnusableDataFolderIsOneErrorAndTheGameRuns) {
    TempDir dir;
    TempDir::WriteFile(dir / "file", "x");
    Log::ClearCapture();
    // The parent of the data folder is a regular file, so the folder cannot be created.
    Engine engine(Config(dir / "file" / "data"));
    PlatformModules platform = InstallPlatform(engine);
    Preferences::SetInt("sound", 1);
    EXPECT_EQ(Preferences::GetInt("sound"), 1);
    EXPECT_FALSE(DataFolder::Write("StrategyGameProfile0", "x"));
    engine.StepFrames(1);
    EXPECT_FALSE(platform.preferences.IsPersistent());
    // Preferences and file writes both lack their folder here, yet the whole run logs a single
    // error.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

TEST(Platform, AShorthandWithoutItsModuleSaysSo) {
    Engine engine;
    try {
        Preferences::GetInt("x");
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Preferences is not installed"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Input::GetKey("Escape"), std::logic_error);
}
