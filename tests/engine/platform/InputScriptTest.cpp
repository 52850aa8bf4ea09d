/*
 * Covers input scripts: JSON lists of steps, each due on a frame or at a time, that stand in for a
 * player. InputScript::Parse checks the whole list up front and throws a ContentError that names
 * the script and the problem. SetScript or LoadScript then gives the steps to the InputModule,
 * which plays them as the engine steps frames. The playback test turns what a game would read into
 * one line per frame and compares the run with a list.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "TempDir.h"

using namespace engine;

namespace {

// What a game would read at the end of each frame, as one line.
std::string Observe(const InputModule& input) {
    // The parts have a fixed order, mouse, touches, keys, clicks, whatever order the events came
    // in.
    std::string line;
    if (input.GetMouseButtonDown(0)) line += "down ";
    if (input.GetMouseButtonUp(0)) line += "up ";
    for (const Touch& touch : input.Touches()) {
        // Indexed by the phase's numeric value, so the names have to stay in the order of the
        // TouchPhase enumerators.
        static const char* kPhases[] = {"began", "moved", "stationary", "ended"};
        line += std::string("touch:") + kPhases[static_cast<int>(touch.phase)] + "@" +
                std::to_string(static_cast<int>(touch.position.x)) + "," + std::to_string(static_cast<int>(touch.position.y)) + " ";
    }
    // Escape is the device's back key.
    if (Input::GetBackKeyDown()) line += "esc-down ";
    if (input.GetKeyUp(KeyFromName("Escape"))) line += "esc-up ";
    // Reads the held state rather than the press, so "z" shows on each frame the key is down: 8
    // and 9, but not 10, where it is released.
    if (input.GetKey('z')) line += "z ";
    for (const std::string& path : input.PendingUiClicks()) line += "click:" + path + " ";
    return line;
}

}  // namespace

TEST(InputScript, StepsHappenOnTheirFramesAndTimes) {
    Engine engine;  // 45 frames a second
    InputModule& input = engine.EmplaceModule<InputModule>();
    // "tap" and "key" let go by themselves one frame after the press, while "down" and "keyDown"
    // hold until their counterpart. The time step falls on frame 5, since 4/45 s is about 0.089
    // and 5/45 s about 0.111. The key is scripted as "Z" and read as 'z', so the case of a key
    // name doesn't matter.
    input.SetScript(InputScript::Parse(R"([
        {"frame": 2, "tap": [100, 300], "comment": "down on 2, up on 3"},
        {"frame": 2, "click": "Canvas/HomeView/btn_setting"},
        {"time": 0.1, "key": "Escape"},
        {"frame": 6, "down": [10, 20]},
        {"frame": 7, "move": [30, 20]},
        {"frame": 8, "up": [30, 20]},
        {"frame": 8, "keyDown": "Z"},
        {"frame": 10, "keyUp": "z"}
    ])", "test.json"));
    // Script time is unscaled: a paused game still gets its input.
    engine.Timing().SetTimeScale(0.0f);
    std::vector<std::string> frames;
    for (int i = 0; i < 10; ++i) {
        engine.StepFrames(1);
        frames.push_back(Observe(input));
        // Pending clicks stay until somebody takes them. Without this the click of frame 2 would
        // show up again in the lines that follow.
        input.TakePendingUiClicks();
    }
    const std::vector<std::string> expected = {
        "",                                                              // 1
        "down touch:began@100,300 click:Canvas/HomeView/btn_setting ",   // 2
        "up touch:ended@100,300 ",                                       // 3
        "",                                                              // 4
        "esc-down ",                                                     // 5: 5/45 s is the first >= 0.1 s
        "down touch:began@10,20 esc-up ",                                // 6
        "touch:moved@30,20 ",                                            // 7
        "up touch:ended@30,20 z ",                                       // 8
        "z ",                                                            // 9
        "",                                                              // 10
    };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(input.ScriptStepsLeft(), 0u);
}

TEST(InputScript, AMalformedScriptNamesTheFileAndTheStep) {
    // Each message is a fragment to be found in the error text, not the whole of it. Steps count
    // from 0, so the stray 5 in second place is "step 1". Pads are tracked while parsing: the axis
    // step after "padRemove" is refused even though a pad was added earlier. Sticks range from -1
    // to 1 and triggers from 0 to 1, so -0.5 is wrong for a trigger alone.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"frame": 1, "tap": [1, 2]},)", "not valid JSON"},
        {R"({"frame": 1})", "expected a list of steps"},
        {R"([{"frame": 1, "tap": [1, 2]}, 5])", "step 1: expected an object"},
        {R"([{"tap": [1, 2]}])", "step 0: needs exactly one of \"frame\" and \"time\""},
        {R"([{"frame": 1, "time": 1, "tap": [1, 2]}])", "step 0: needs exactly one"},
        {R"([{"frame": 0, "tap": [1, 2]}])", "step 0: \"frame\" must be a whole number"},
        {R"([{"frame": "3", "tap": [1, 2]}])", "step 0: \"frame\" must be"},
        {R"([{"frame": 1.5, "tap": [1, 2]}])", "step 0: \"frame\" must be"},
        {R"([{"time": -1, "tap": [1, 2]}])", "step 0: \"time\" must be"},
        {R"([{"frame": 1, "tapp": [1, 2]}])", "step 0: unknown member \"tapp\""},
        {R"([{"frame": 1}])", "step 0: has no action"},
        {R"([{"frame": 1, "tap": [1, 2], "key": "Escape"}])", "one action per step"},
        {R"([{"frame": 1, "tap": [1]}])", "\"tap\" must be [x, y]"},
        {R"([{"frame": 1, "down": ["1", 2]}])", "\"down\" must be [x, y]"},
        {R"([{"frame": 1, "tap": [2000, 10]}])", "outside the 1280 x 720 screen"},
        {R"([{"frame": 1, "key": "NoSuchKey"}])", "\"NoSuchKey\" is not a key name"},
        {R"([{"frame": 1, "key": 27}])", "must name a key"},
        {R"([{"frame": 1, "click": ""}])", "\"click\" must be the path"},
        {R"([{"frame": 5, "tap": [1, 2]}, {"frame": 3, "tap": [1, 2]}])", "step 1: frame 3 comes after frame 5"},
        {R"([{"time": 2, "tap": [1, 2]}, {"time": 1, "tap": [1, 2]}])", "step 1: time 1 comes after"},
        {R"([{"frame": 1, "pad": "a"}])", "step 0: \"pad\" needs a pad"},
        {R"([{"frame": 1, "padAdd": 0}, {"frame": 1, "padRemove": 0}, {"frame": 1, "axis": ["leftx", 1]}])",
         "step 2: \"axis\" needs a pad"},
        {R"([{"frame": 1, "padAdd": -1}])", "\"padAdd\" must be the pad's number"},
        {R"([{"frame": 1, "padAdd": 0}, {"frame": 1, "pad": "z"}])", "must name a pad button"},
        {R"([{"frame": 1, "padAdd": 0}, {"frame": 1, "axis": ["lefttrigger", -0.5]}])", "lefttrigger reads 0 to 1"},
        {R"([{"frame": 1, "padAdd": 0}, {"frame": 1, "axis": ["leftx", 2]}])", "leftx reads -1 to 1"},
        {R"([{"frame": 1, "padAdd": 0}, {"frame": 1, "axis": ["wheel", 0]}])", "\"wheel\" is not an axis name"},
    };
    for (const auto& [json, message] : cases) {
        try {
            InputScript::Parse(json, "bad.json");
            // Records the failure without leaving the loop, so one run reports all the scripts
            // that were wrongly accepted.
            ADD_FAILURE() << "accepted: " << json;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // The script's name and the specific complaint are looked up separately, so the
            // wording between them is free to change.
            EXPECT_NE(what.find("input script \"bad.json\""), std::string::npos) << what;
            EXPECT_NE(what.find(message), std::string::npos) << "expected \"" << message << "\" in: " << what;
        }
    }
}

TEST(InputScript, LoadsFromAFileAndNamesAMissingOne) {
    TempDir dir;
    // Time 0 is already reached on the first frame, so a single step is enough to see the key go
    // down.
    TempDir::WriteFile(dir / "input.json", R"([{"time": 0, "key": "Escape"}])");
    Engine engine;
    InputModule& input = engine.EmplaceModule<InputModule>();
    input.LoadScript(dir / "input.json");
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyFromName("Escape")));
    try {
        // The error has to come from LoadScript itself; no frame is stepped after it.
        input.LoadScript(dir / "missing.json");
        ADD_FAILURE() << "a missing script was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos) << e.what();
    }
}
