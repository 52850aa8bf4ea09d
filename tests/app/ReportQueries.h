#pragma once
// What the headless run tests read from a report, shared by the test programs'
// files (they are compiled together, so each helper lives once).
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "tests/support/HeadlessFrame.h"

namespace apptest {

using testsupport::kFrame;

// Runs the game to its end with `options` (which name the report file), expects a
// clean exit, and gives back the report (a discarded value when none was written).
inline nlohmann::json RunToReport(const app::RunOptions& options) {
    {
        app::GameApp game(options, nullptr);
        EXPECT_EQ(game.Run(), 0);
    }
    std::ifstream in(options.reportFile);
    return nlohmann::json::parse(in, nullptr, false);
}

// Input script steps: a click on a node by its path, a key press.
inline nlohmann::json Click(int frame, const std::string& path) { return {{"frame", frame}, {"click", path}}; }
inline nlohmann::json Key(int frame, const std::string& key) { return {{"frame", frame}, {"key", key}}; }

inline const nlohmann::json& Stack(const nlohmann::json& report) { return report["state"]["ui"]["stack"]; }

// The text shown at the end of a label's path; empty when no such label is shown.
inline std::string TextAt(const nlohmann::json& report, const std::string& suffix) {
    for (const nlohmann::json& label : report["state"]["ui"]["texts"]) {
        const std::string path = label["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return label["text"];
    }
    return "";
}

inline int FrameOf(const nlohmann::json& report, const std::string& event) {
    for (const nlohmann::json& e : report["events"])
        if (e["event"] == event) return e["frame"];
    return -1;
}

inline void ExpectNoErrors(const nlohmann::json& report) {
    for (const nlohmann::json& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace apptest
