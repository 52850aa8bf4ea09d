/*
 * Plays the EngineDemo scene headless for 135 frames, then judges the finished run from three
 * sides: the live scene, the JSON report and the screenshot on disk. The fixture writes the input
 * script before the test and deletes its folder afterwards, so every output put there has to be
 * read inside the test body.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/core/Node.h"
#include "engine/render/RenderModule.h"

namespace {

// Runs the engine demo headless with a scripted click on its button, and reads the report.
class EngineDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("bowstand-demo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "input.json") << R"([{"frame": 60, "click": "Canvas/Panel/ButtonPlay"}])";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(EngineDemoTest, EveryServiceShowsItselfInOneRun) {
    app::RunOptions options;
    options.headless = true;
    options.scene = "EngineDemo";
    // The click comes at frame 60, which leaves 75 frames for its sound to reach the report.
    options.frames = 135;
    options.inputScript = (dir / "input.json").string();
    options.reportFile = (dir / "report.json").string();
    options.screenshotFile = (dir / "demo.png").string();
    // A path given in the environment lies outside the fixture's folder, so that picture can
    // outlive TearDown.
    if (const char* keep = std::getenv("BOWSTAND_DEMO_SCREENSHOT")) options.screenshotFile = keep;
    app::GameApp game(options, nullptr);
    ASSERT_EQ(game.Run(), 0);
    engine::Scene& scene = game.Engine().Scenes().Active();

    EXPECT_EQ(scene.Name(), "EngineDemo");
    engine::Node* crate = scene.Find("Bodies/Crate3");
    ASSERT_NE(crate, nullptr);
    // The two bounds together catch both a crate that never fell (above -3) and one that dropped
    // through the ground (below -4.2).
    EXPECT_LT(crate->Position().y, -3.0f) << "the crate fell onto the ground";
    EXPECT_GT(crate->Position().y, -4.2f) << "and stayed on it";

    std::ifstream in(options.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
    bool chimed = false;
    for (const auto& sound : report["sounds"]) chimed |= sound["clip"] == "Chime";
    EXPECT_TRUE(chimed) << "the scripted click played the button's sound";
    for (const auto& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    EXPECT_TRUE(std::filesystem::file_size(options.screenshotFile) > 10000);
}
