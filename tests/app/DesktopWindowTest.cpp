// What a desktop player expects of the window, headless where the game decides and
// through SDL's offscreen video where the window does: the remembered place and its
// reset, F11 and the mode flags, focus loss pausing and muting, F12 screenshots.
#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/FrameBeat.h"
#include "app/ScreenshotFolder.h"
#include "app/WindowPlacement.h"
#include "app/WindowSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/services/DisplaySettings.h"
#include "tests/app/ReportQueries.h"
#include "tests/app/ScriptedRuns.h"

namespace {

using nlohmann::json;
using TarnGame::DisplaySettings;

// The window's beat: frames that start a little late are made up by the next ones
// starting at once, so a busy machine still shows every frame; one far behind (a
// load) starts the beat again instead of racing.
TEST(FrameBeat, MakesUpLateFramesAndStartsAgainFarBehind) {
    constexpr int fps = 50;  // beats of 20 ms
    // The beats fall at 0, 20, 40, 60 and 80 ms. Next takes the frame's start, the present time
    // and the rate, and returns the seconds left until the next beat; a negative result means that
    // beat has already passed.
    app::FrameBeat beat(0.0);
    EXPECT_NEAR(beat.Next(0.000, 0.005, fps), 0.015, 1e-9) << "on time: sleeps until the next beat";
    // The beat moves on by one per frame whatever the delay: the next one is at 40 ms and it is
    // now 75 ms, hence -35 ms. The following calls aim at 60 and 80 ms, and the gap shrinks to -18
    // ms and then to 0.
    EXPECT_NEAR(beat.Next(0.070, 0.075, fps), -0.035, 1e-9) << "started 2.5 beats late: the next starts at once";
    EXPECT_NEAR(beat.Next(0.075, 0.078, fps), -0.018, 1e-9);
    EXPECT_NEAR(beat.Next(0.078, 0.080, fps), 0.000, 1e-9);
    EXPECT_NEAR(beat.Next(0.080, 0.085, fps), 0.015, 1e-9) << "back on the beat, no frame lost";
    // Being 50 ms late is still caught up, without a new beat.
    EXPECT_EQ(beat.Restarts(), 0);
    // This frame was due at 100 ms and starts at 1000 ms. The beat is set again from its start, so
    // the next is at 1020 ms, 19 ms after the present 1001.
    EXPECT_NEAR(beat.Next(1.000, 1.001, fps), 0.019, 1e-9) << "far behind: a new beat from that frame";
    EXPECT_EQ(beat.Restarts(), 1);
}

TEST(WindowPlacement, APlaceIsKeptOnlyWhileItsTopEdgeCanBeGrabbed) {
    // The second screen stands to the right of the first, covering x from 1920 to 3200, and is a
    // little lower.
    const std::vector<app::DesktopRect> twoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        app::DesktopRect window;
        bool reachable;
    };
    // The width needed lies above 50 pixels and at most at 70: a window at x 3150 has 50 left
    // before 3200, one at 3130 has 70. At x -1240 a 1280 wide window shows 40. Height counts too:
    // at y 1060 there are just 20 rows left of 1080, and at y -700 the 20 rows still showing are
    // the window's bottom ones.
    const Case cases[] = {
        {{100, 100, 1280, 720}, true},
        {{2000, 200, 1280, 720}, true},       // on the second screen
        {{3150, 100, 1280, 720}, false},      // only 50 pixels of it on the second screen
        {{3130, 100, 1280, 720}, true},       // 70 pixels: enough to drag it back
        {{100, 1060, 1280, 720}, false},      // its top edge below the first screen
        {{100, -700, 1280, 720}, false},      // above every screen: the title bar is unreachable
        {{-1240, 10, 1280, 720}, false},      // a screen on the left that has gone
        {{5000, 5000, 1280, 720}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ReachableOnDisplays(c.window, twoScreens), c.reachable) << c.window.x << "," << c.window.y;
    EXPECT_FALSE(app::ReachableOnDisplays({0, 0, 1280, 720}, {})) << "no display, no place";
}

class ScreenshotFolderTest : public apptest::ScriptedRuns {
protected:
    ScreenshotFolderTest() : ScriptedRuns("shots") {}
    // The folder lookup takes its variables through a function, so the map stands in for the
    // environment and the real one isn't touched. A missing name gives null, as getenv does. The
    // returned pointers refer to strings in the map, which lives until this call returns.
    std::filesystem::path For(std::map<std::string, std::string> variables) {
        return app::PicturesFolder([&variables](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        });
    }
    // Opening the stream truncates the file, so a case sees its own line and nothing from the one
    // before. The comment line on top has to be skipped by the reader.
    void UserDirs(const std::string& line) {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(dir / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n" << line << "\n";
    }
};

TEST_F(ScreenshotFolderTest, ThePicturesFolderComesFromTheEnvironmentOrTheUserDirsFile) {
    const std::string config = (dir / "config").string();
    // The variable is enough by itself when it holds an absolute path.
    EXPECT_EQ(For({{"XDG_PICTURES_DIR", "/srv/shots"}, {"HOME", "/home/a"}}), "/srv/shots");
    EXPECT_EQ(For({{"HOME", "/home/a"}}), "") << "no file: none";
    struct Case {
        const char* line;
        const char* folder;
    };
    // $HOME is replaced only as a whole name: $HOMEWORK must not turn into the home folder
    // followed by WORK. A path that is neither absolute nor under $HOME counts as none, and so
    // does a line for another folder.
    const Case cases[] = {
        {R"(XDG_PICTURES_DIR="$HOME/Pictures")", "/home/a/Pictures"},
        {R"(XDG_PICTURES_DIR="/data/Bilder")", "/data/Bilder"},
        {R"(XDG_PICTURES_DIR="$HOME/")", ""},                  // the desktop's "no such folder"
        {R"(XDG_PICTURES_DIR="$HOMEWORK/x")", ""},
        {R"(XDG_PICTURES_DIR="relative/x")", ""},
        {R"(XDG_DOCUMENTS_DIR="$HOME/Documents")", ""},
    };
    for (const Case& c : cases) {
        UserDirs(c.line);
        EXPECT_EQ(For({{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", config}}), c.folder) << c.line;
    }
    // The file still holds the last case's line, the one for documents, so passing over the
    // relative variable finds no pictures folder there either.
    EXPECT_EQ(For({{"XDG_PICTURES_DIR", "relative"}, {"HOME", "/home/a"}, {"XDG_CONFIG_HOME", config}}), "")
        << "a relative variable is ignored, and the file's line says none";
}

TEST_F(ScreenshotFolderTest, TwoShotsInOneSecondGetTwoNames) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 25;
    local.tm_hour = 21;
    local.tm_min = 5;
    local.tm_sec = 9;
    // A negative value lets mktime work out daylight saving, which keeps the local hour at 21 in
    // whatever time zone the test runs.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const std::filesystem::path first = app::ScreenshotFile(dir, when);
    EXPECT_EQ(first.filename(), "bowstand-20261225-210509.png");
    // Both calls pass the same folder and the same second, so the file now on disk is what tells
    // them apart.
    std::ofstream(first) << "x";
    const std::filesystem::path second = app::ScreenshotFile(dir, when);
    EXPECT_EQ(second.filename(), "bowstand-20261225-210509-2.png");
}

// A real (offscreen) SDL window following the stored settings and storing what the
// player does to it.
class WindowGeometryTest : public ::testing::Test {
protected:
    // The video driver is set before SDL starts, and without overwriting, so one already chosen in
    // the environment stays. If an assertion fails here, gtest skips the test body but still runs
    // TearDown.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::InstallPlatform(engine);
        window = SDL_CreateWindow("test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_GetDisplayBounds(0, &screen);
    }
    // The window may be null when SetUp stopped early. It has to be destroyed before the video
    // subsystem it belongs to is shut down.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    glm::ivec2 Position() const {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        return {x, y};
    }
    // Hands the event straight to the settings without SDL's queue. The event's own coordinates
    // stay zero, so the place that gets stored has to be read from the window.
    void Moved() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_MOVED;
        event.window.windowID = SDL_GetWindowID(window);
        settings.Note(event, window);
    }

    engine::Engine engine;
    SDL_Window* window = nullptr;
    // Places in the tests are offsets from this rectangle, so they hold even if the display
    // doesn't start at 0, 0.
    SDL_Rect screen{};
    app::WindowSettings settings;
};

TEST_F(WindowGeometryTest, TheWindowReopensWhereItWasAndStoresWhereItIsDragged) {
    DisplaySettings::SetWindowSize({1000, 600});
    DisplaySettings::SetWindowPosition({screen.x + 40, screen.y + 30});
    // Follow brings the window to the stored settings; Note and Remember go the other way, from
    // the window to the settings.
    settings.Follow(window);
    EXPECT_EQ(Position(), glm::ivec2(screen.x + 40, screen.y + 30));
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(1000, 600));

    SDL_SetWindowPosition(window, screen.x + 5, screen.y + 7);
    // The place is stored as soon as the move is noted, while the new size below is checked after
    // Remember.
    Moved();
    EXPECT_EQ(DisplaySettings::WindowPosition(), glm::ivec2(screen.x + 5, screen.y + 7));
    SDL_SetWindowSize(window, 900, 500);
    settings.Remember(window);  // at exit
    EXPECT_EQ(DisplaySettings::WindowSize(), glm::ivec2(900, 500));
    // Following again must not bring back the 1000 x 600 that was applied first.
    settings.Follow(window);
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(900, 500)) << "the dragged size is the player's, not undone";

    // Fullscreen geometry is the desktop's: it is not stored over the windowed one.
    DisplaySettings::SetFullscreen(true);
    settings.Follow(window);
    // Both ways of storing that worked in the window above are tried again, and neither may change
    // the size or place.
    Moved();
    settings.Remember(window);
    EXPECT_EQ(DisplaySettings::WindowSize(), glm::ivec2(900, 500));
    EXPECT_EQ(DisplaySettings::WindowPosition(), glm::ivec2(screen.x + 5, screen.y + 7));
}

TEST_F(WindowGeometryTest, APlaceOnNoDisplayNowOpensCentredOnThePrimaryOne) {
    DisplaySettings::SetWindowSize({1000, 600});
    // 4000 pixels past the right edge of the screen, so no part of the window would show.
    DisplaySettings::SetWindowPosition({screen.x + screen.w + 4000, screen.y});
    settings.Follow(window);
    // The stored size still counts when the place is dropped: on a 1920 x 1080 screen at 0, 0 the
    // window would open at 460, 240.
    EXPECT_EQ(Position(), glm::ivec2(screen.x + (screen.w - 1000) / 2, screen.y + (screen.h - 600) / 2));
}

// The game's side of the window, headless: F11 and the flags, focus, F12.
class DesktopRunTest : public apptest::ScriptedRuns {
protected:
    DesktopRunTest() : ScriptedRuns("desktop") {}
    // The override is set through a static call, so it is cleared here; otherwise a run with a
    // mode flag could decide the mode of a later test.
    void TearDown() override {
        DisplaySettings::OverrideFullscreen(std::nullopt);
        ScriptedRuns::TearDown();
    }
    static app::RunOptions Home(int frames) {
        app::RunOptions options;
        options.scene = "HomeScene";
        options.frames = frames;
        return options;
    }
    static app::RunOptions Battle(int frames) {
        app::RunOptions options;
        options.scene = "FightScene";
        options.stage = "1001";
        options.frames = frames;
        return options;
    }
    // A key that was never stored comes back as JSON null, which differs from a stored 0. That is
    // how a first start without F11 is told from a player who chose the window.
    static json Stored(const json& report, const char* key) {
        const json& preferences = report["state"]["preferences"];
        return preferences.contains(key) ? preferences[key] : json();
    }
};

// The flags say how this run opens and leave the stored mode alone; F11 is the
// player's choice, stored, from whichever mode is showing.
TEST_F(DesktopRunTest, TheModeFlagsHoldForTheRunAndF11StoresTheOtherMode) {
    struct Case {
        const char* name;
        std::optional<bool> storedBefore;  // from the previous run (its F11), or none
        std::optional<bool> flag;
        bool pressF11;
        json storedAfter;
        const char* toggled;  // what F11 switched to
    };
    // F11 turns round the mode that is showing, not the stored one. With fullscreen stored and
    // --windowed given, pressing it goes to fullscreen, so 1 is stored again; going by the stored
    // value would have given 0.
    const Case cases[] = {
        {"first start, no flag", std::nullopt, std::nullopt, false, json(), ""},
        {"F11 in a window", std::nullopt, std::nullopt, true, 1, "F11: fullscreen"},
        {"--windowed over a stored fullscreen", true, false, false, 1, ""},
        {"F11 after --windowed", true, false, true, 1, "F11: fullscreen"},
        {"F11 after --fullscreen", false, true, true, 0, "F11: in a window"},
        {"--fullscreen over a stored window", false, true, false, 0, ""},
        {"F11 over a stored fullscreen", true, std::nullopt, true, 0, "F11: in a window"},
    };
    for (const Case& c : cases) {
        // The case's index names its data folder. The setup run and the run under test share that
        // folder, which carries the stored mode across, while other cases stay out of it.
        const std::string data = std::string("data-") + std::to_string(&c - cases);
        if (c.storedBefore) {  // a run that stores the mode the case starts from
            const json f11 = json::array({apptest::Key(5, "F11")});
            app::RunOptions setup = Scripted(Home(8), f11, data);
            // Opens in the opposite mode so that F11 lands on the wanted one: to have fullscreen
            // stored, the setup run starts in a window and its key press stores 1.
            setup.fullscreen = !*c.storedBefore;
            apptest::RunToReport(setup);
        }
        json script = json::array();
        if (c.pressF11) script.push_back(apptest::Key(5, "F11"));
        app::RunOptions options = Scripted(Home(8), script, data);
        options.fullscreen = c.flag;
        const json report = apptest::RunToReport(options);
        EXPECT_EQ(Stored(report, DisplaySettings::kFullscreenKey), c.storedAfter) << c.name;
        // Stays empty when no such line was logged, which is what the cases without a key press
        // expect.
        std::string switched;
        for (const json& line : report["log"])
            if (line["text"].get<std::string>().rfind("F11: ", 0) == 0) switched = line["text"];
        EXPECT_EQ(switched, c.toggled) << c.name;
    }
}

TEST_F(DesktopRunTest, LosingTheFocusPausesTheBattleAndMutesUntilThePlayerContinues) {
    // The focus goes at frame 40 and returns at 70, leaving 50 frames in which the battle could
    // wrongly start again by itself.
    const json script = json::array({{{"frame", 40}, {"focus", false}}, {{"frame", 70}, {"focus", true}}});
    const json report = apptest::RunToReport(Scripted(Battle(120), script));
    apptest::ExpectNoErrors(report);
    ASSERT_FALSE(apptest::Stack(report).empty());
    EXPECT_EQ(apptest::Stack(report)[0], "PauseView") << "the battle waits for the player after the focus is back";
    // Game time has to stop at about 40 frames, give or take two. Had it gone on when the focus
    // returned, it would be near 90.
    EXPECT_NEAR(report["gameTime"].get<double>(), 40 * apptest::kFrame, 2 * apptest::kFrame);
    EXPECT_EQ(Stored(report, "music"), 1) << "muting is not the music switch";
    EXPECT_EQ(Stored(report, "sound"), 1);

    // A menu is not paused: nothing opens over it.
    const json home = apptest::RunToReport(Scripted(Home(60), json::array({{{"frame", 30}, {"focus", false}}})));
    // The focus is not given back in this run, so a pause screen opened at frame 30 would still be
    // in the stack at the end.
    for (const json& view : apptest::Stack(home)) EXPECT_NE(view, "PauseView");
}

TEST_F(DesktopRunTest, F12SavesAPictureAndSaysSoWithAToast) {
    // The variable points the game at a folder inside the test's own and is unset straight after
    // the run, before an assertion can leave the test with it still set.
    const std::filesystem::path pictures = dir / "Pictures";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    const json report = apptest::RunToReport(Scripted(Home(40), json::array({apptest::Key(20, "F12")})));
    ::unsetenv("XDG_PICTURES_DIR");
    apptest::ExpectNoErrors(report);
    std::vector<std::filesystem::path> shots;
    // Without a shot the folder may not exist, and iterating over it would throw. The check leaves
    // the list empty for the assertion below to report.
    if (std::filesystem::is_directory(pictures))
        for (const auto& entry : std::filesystem::directory_iterator(pictures)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    const std::string name = shots[0].filename().string();
    EXPECT_EQ(name.rfind("bowstand-", 0), 0u) << name;
    EXPECT_EQ(shots[0].extension(), ".png");
    std::ifstream png(shots[0], std::ios::binary);
    // 24 bytes reach just far enough: a PNG has an 8 byte signature with the letters at 1 to 3,
    // then the length and type of its first chunk, then the width at 16 and the height at 20.
    char header[24] = {};
    png.read(header, sizeof header);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // PNG stores numbers with the high byte first. The casts matter where char is signed: 720 is
    // the bytes 2 and 208 (2 x 256 + 208), and 208 would otherwise be extended to a negative
    // number.
    const auto be32 = [&header](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 1280);
    EXPECT_EQ(be32(20), 720);
    EXPECT_EQ(apptest::TextAt(report, "Toast/BG/content"), "Screenshot saved\n" + name);
    for (const json& view : apptest::Stack(report)) EXPECT_NE(view, "Toast") << "the notice opens no screen";
}

}  // namespace

namespace {

// The pointer asks for the bow-sight only where a click would shoot.
TEST_F(DesktopRunTest, ThePointerIsABowSightOnlyWhereAClickShoots) {
    // Heights count from the bottom, so y 100 is on the button strip and y 400 over the field. The
    // pointer is back over the field before Space is pressed and doesn't move after that.
    const json script = json::array({{{"frame", 30}, {"move", {700, 400}}},
                                     {{"frame", 50}, {"move", {700, 100}}},
                                     {{"frame", 70}, {"move", {700, 400}}},
                                     {{"frame", 80}, {"key", "Space"}}});
    // The test steps the game itself, so the frame count is 0 and the report file is cleared.
    app::RunOptions options = Scripted(Battle(0), script);
    options.reportFile.clear();
    app::GameApp game(options, nullptr);
    engine::Engine& engine = game.Engine();
    engine.Scenes().ProcessPending();
    // Steps forward to the given frame and reads the shape there. It can't go back, so the calls
    // below have to ask for rising frames.
    const auto shapeAt = [&engine](int frame) {
        // As the headless runner steps: the time service's answer lands on a fixed frame.
        while (engine.Timing().FrameCount() < frame) {
            engine.GetModule<engine::HttpModule>()->WaitForOutstanding();
            engine.Step(apptest::kFrame);
        }
        return engine.GetModule<engine::InputModule>()->WantedPointerShape();
    };
    EXPECT_EQ(shapeAt(40), engine::PointerShape::Aim) << "over the field";
    EXPECT_EQ(shapeAt(60), engine::PointerShape::Arrow) << "over the bottom strip's buttons";
    EXPECT_EQ(shapeAt(75), engine::PointerShape::Aim);
    // The pointer is at the same spot as at frame 75; what changed is the key press at 80, so the
    // arrow comes from the pause screen and not from the position.
    EXPECT_EQ(shapeAt(90), engine::PointerShape::Arrow) << "over the pause screen";
}

}  // namespace
