#pragma once
// A test's own folder for headless runs of the game: each run's input script and
// report go there, and its save folder under a name the test gives, so that a later
// run can restart on what an earlier one saved.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RunOptions.h"

namespace apptest {

class ScriptedRuns : public ::testing::Test {
protected:
    explicit ScriptedRuns(const std::string& kind)
        : dir(std::filesystem::temp_directory_path() / ("bowstand-" + kind + "-" + std::to_string(::getpid()))) {}
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `options`, headless, with `script` as the input and the save folder `data`.
    app::RunOptions Scripted(app::RunOptions options, const nlohmann::json& script, const std::string& data = "data") {
        const std::string name = "run" + std::to_string(runs++);
        std::ofstream(dir / (name + ".input.json")) << script.dump();
        options.headless = true;
        options.dataDir = (dir / data).string();
        options.inputScript = (dir / (name + ".input.json")).string();
        options.reportFile = (dir / (name + ".json")).string();
        return options;
    }

    std::filesystem::path dir;

private:
    int runs = 0;
};

}  // namespace apptest
