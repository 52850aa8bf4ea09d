/*
 * Turns the JSON text of an input script into a checked list of steps, stopping at the first
 * mistake with a ContentError. Load reads the file and hands its text to Parse, which makes one
 * StepReader per list entry; the reader checks the trigger first, then the single action and its
 * value. The number of the pad in use lives in Parse and is shared with the readers by reference,
 * so what a pad step means depends on the steps listed before it. Nothing is played here: the
 * result is plain data.
 */
#include "engine/platform/InputScript.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/WholeFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Action = InputScriptStep::Action;

struct ActionName {
    const char* name;
    Action action;
};

// The names a script may use for its actions. A new Action needs a row here, a case in ReadAction
// and a mention in Read's message for a step without one.
constexpr ActionName kActions[] = {
    {"tap", Action::Tap},         {"down", Action::Down},       {"move", Action::Move},
    {"up", Action::Up},           {"key", Action::Key},         {"keyDown", Action::KeyDown},
    {"keyUp", Action::KeyUp},     {"click", Action::Click},     {"padAdd", Action::PadAdd},
    {"padRemove", Action::PadRemove}, {"pad", Action::Pad},     {"padDown", Action::PadDown},
    {"padUp", Action::PadUp},     {"axis", Action::Axis},       {"focus", Action::Focus},
};

// Reads and checks one list entry. A reader lasts for that entry alone, so whatever must carry
// over from step to step is kept by Parse.
class StepReader {
public:
    // `pad` is the controller the pad steps work (none before the first "padAdd"); a
    // step that plugs one in or out changes it.
    StepReader(const std::string& source, std::size_t index, std::optional<int>& pad)
        : source_(source), index_(index), pad_(pad) {}

    // Parse calls this too, for the order check that needs the steps before. As it doesn't return,
    // the code after a failed check can rely on what was checked.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError("input script \"" + source_ + "\": step " + std::to_string(index_) + ": " + what);
    }

    InputScriptStep Read(const Json& json) const {
        if (!json.is_object()) Fail("expected an object such as {\"frame\": 1, \"tap\": [640, 360]}");
        InputScriptStep step;
        ReadTrigger(json, step);
        const char* actionName = nullptr;
        // nlohmann's default object keeps its members sorted by name, so the script's own order is
        // lost here: a step with "up" written before "down" is refused as having both "down" and
        // "up".
        for (const auto& [name, value] : json.items()) {
            if (name == "frame" || name == "time" || name == "comment") continue;
            const ActionName* known = nullptr;
            for (const ActionName& candidate : kActions)
                if (name == candidate.name) known = &candidate;
            if (!known) Fail("unknown member \"" + name + "\"");
            if (actionName) Fail(std::string("has both \"") + actionName + "\" and \"" + name + "\"; one action per step");
            actionName = known->name;
            // Must be set before ReadAction, which chooses by it how to read the value.
            step.action = known->action;
            ReadAction(name, value, step);
        }
        if (!actionName) Fail("has no action (tap, down, move, up, key, keyDown, keyUp, click, padAdd, padRemove, pad, padDown, padUp, axis or focus)");
        return step;
    }

private:
    void ReadTrigger(const Json& json, InputScriptStep& step) const {
        const bool byFrame = json.contains("frame");
        const bool byTime = json.contains("time");
        // The two flags are equal when both members are there and when neither is.
        if (byFrame == byTime) Fail("needs exactly one of \"frame\" and \"time\"");
        if (byFrame) {
            const Json& frame = json.at("frame");
            // The range is tested as long long, before the narrowing to int below, so 3000000000
            // is refused rather than wrapped. 2.0 is refused as well: nlohmann holds a number with
            // a decimal point as a float.
            if (!frame.is_number_integer() || frame.get<long long>() < 1 ||
                frame.get<long long>() > std::numeric_limits<int>::max())
                Fail("\"frame\" must be a whole number from 1 (the first frame)");
            step.trigger = InputScriptStep::Trigger::Frame;
            step.frame = frame.get<int>();
        } else {
            const Json& time = json.at("time");
            if (!time.is_number() || !(time.get<double>() >= 0.0)) Fail("\"time\" must be a number of seconds, 0 or more");
            step.trigger = InputScriptStep::Trigger::Time;
            step.time = time.get<double>();
        }
    }

    // Fills just the fields the action uses; the others keep their defaults from InputScriptStep.
    void ReadAction(const std::string& name, const Json& value, InputScriptStep& step) const {
        switch (step.action) {
            case Action::Tap:
            case Action::Down:
            case Action::Move:
            case Action::Up:
                step.position = ReadPosition(name, value);
                break;
            case Action::Key:
            case Action::KeyDown:
            case Action::KeyUp:
                if (!value.is_string()) Fail("\"" + name + "\" must name a key, such as \"Escape\"");
                step.key = KeyFromName(value.get<std::string>());
                // KeyFromName answers 0 for a name that is no key's, so 0 never gets into a step
                // as a key.
                if (step.key == 0) Fail("\"" + value.get<std::string>() + "\" is not a key name");
                break;
            case Action::Click:
                if (!value.is_string() || value.get<std::string>().empty())
                    Fail("\"click\" must be the path of a UI node under the UI root");
                step.path = value.get<std::string>();
                break;
            case Action::PadAdd:
            case Action::PadRemove:
                ReadPadNumber(name, value, step);
                break;
            case Action::Pad:
            case Action::PadDown:
            case Action::PadUp:
                // The number is copied into the step, so a pad plugged in further down the script
                // doesn't change which pad this step works.
                step.pad = CurrentPad(name);
                if (!value.is_string() || !PadButtonFromName(value.get<std::string>()))
                    Fail("\"" + name + "\" must name a pad button, such as \"a\" or \"start\"");
                step.padControl = static_cast<int>(*PadButtonFromName(value.get<std::string>()));
                break;
            case Action::Axis:
                step.pad = CurrentPad(name);
                ReadAxis(value, step);
                break;
            case Action::Focus:
                if (!value.is_boolean()) Fail("\"focus\" must be true (the window gains the focus) or false (loses it)");
                step.focused = value.get<bool>();
                break;
        }
    }

    // Sets the pad for the steps that follow. After padAdd 0 and padAdd 1 the pad in use is 1;
    // padRemove 0 leaves it so, while padRemove 1 leaves none. It doesn't fall back to 0, so the
    // next "pad" step fails until another padAdd.
    void ReadPadNumber(const std::string& name, const Json& value, InputScriptStep& step) const {
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > std::numeric_limits<int>::max())
            Fail("\"" + name + "\" must be the pad's number, a whole number from 0");
        step.pad = value.get<int>();
        if (step.action == Action::PadAdd) {
            pad_ = step.pad;
        } else if (pad_ == step.pad) {
            pad_.reset();
        }
    }

    int CurrentPad(const std::string& name) const {
        if (!pad_) Fail("\"" + name + "\" needs a pad: plug one in first with {\"padAdd\": 0}");
        return *pad_;
    }

    void ReadAxis(const Json& value, InputScriptStep& step) const {
        // The order of the tests matters: the size is known to be 2 before either element is
        // looked at.
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_number())
            Fail("\"axis\" must be [name, value], such as [\"leftx\", -1]");
        const std::optional<PadAxis> axis = PadAxisFromName(value[0].get<std::string>());
        if (!axis) Fail("\"" + value[0].get<std::string>() + "\" is not an axis name");
        const double reading = value[1].get<double>();
        const bool trigger = *axis == PadAxis::LeftTrigger || *axis == PadAxis::RightTrigger;
        // The lower limit depends on the axis: -0.5 is accepted for "leftx" but refused for
        // "lefttrigger", whose range starts at 0.
        if (!(reading >= (trigger ? 0.0 : -1.0) && reading <= 1.0))
            Fail(std::string("\"axis\" ") + value[0].get<std::string>() + " reads " + (trigger ? "0 to 1" : "-1 to 1"));
        step.padControl = static_cast<int>(*axis);
        step.value = static_cast<float>(reading);
    }

    glm::vec2 ReadPosition(const std::string& name, const Json& value) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail("\"" + name + "\" must be [x, y] in screen pixels");
        const glm::vec2 position{value[0].get<float>(), value[1].get<float>()};
        // The edges count as inside: [1280, 720] passes, [1280.5, 0] doesn't.
        if (!LogicalScreen::Contains(position))
            Fail("\"" + name + "\" [" + value[0].dump() + ", " + value[1].dump() + "] is outside the 1280 x 720 screen");
        return position;
    }

    // Both references point at data of the running Parse call, so a reader must not outlive it.
    // Since pad_ is a reference, the const methods can still change the number behind it.
    const std::string& source_;
    std::size_t index_;
    std::optional<int>& pad_;
};

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string source) {
    InputScript script;
    script.source = std::move(source);
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number too large for a double
        throw ContentError("input script \"" + script.source + "\": not valid JSON: " + e.what());
    }
    if (!json.is_array()) throw ContentError("input script \"" + script.source + "\": expected a list of steps");

    // Frames are compared with earlier frames and times with earlier times, not with each other,
    // as how many seconds a frame number stands for is known only in the run. Frame 10, time 0.5,
    // frame 12 passes; frame 10, time 0.5, frame 9 is refused. Equal values pass, so several steps
    // can share a frame.
    int lastFrame = 0;
    double lastTime = 0.0;
    std::optional<int> pad;
    for (std::size_t i = 0; i < json.size(); ++i) {
        StepReader reader(script.source, i, pad);
        InputScriptStep step = reader.Read(json[i]);
        // Steps happen in the order listed, so a step listed after a later one would
        // happen late without saying so.
        if (step.trigger == InputScriptStep::Trigger::Frame) {
            if (step.frame < lastFrame)
                reader.Fail("frame " + std::to_string(step.frame) + " comes after frame " + std::to_string(lastFrame));
            lastFrame = step.frame;
        } else {
            if (step.time < lastTime) reader.Fail("time " + json[i].at("time").dump() + " comes after a later time");
            lastTime = step.time;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> text = whole_file::Read(file, error);
    // No text with an empty error is taken to mean that the file doesn't exist; other failures
    // bring their own message.
    if (!text) throw ContentError("input script \"" + file.string() + "\": " + (error.empty() ? "no such file" : error));
    return Parse(*text, file.string());
}

}  // namespace engine
