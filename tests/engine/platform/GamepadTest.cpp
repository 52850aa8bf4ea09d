/*
 * Follows gamepad input from its three sources, hand-queued events, a JSON script and SDL
 * controller events, to the state a game reads. Events wait in the InputModule until the engine
 * steps a frame, which applies them and sets the flags that last one frame. The first two tests
 * flatten that state into one line per frame with ObservePad and compare the whole run with a
 * list, so a flag that shows up too early, too late or for too long breaks the match.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

using namespace engine;

namespace {

// Button and axis events share the button field: it carries the PadButton or the PadAxis as a
// number, and value matters to axis moves.
InputEvent PadEvent(InputEvent::Kind kind, int pad, int control = 0, float value = 0.0f) {
    InputEvent event;
    event.kind = kind;
    event.pad = pad;
    event.button = control;
    event.value = value;
    return event;
}

InputEvent PadPress(InputEvent::Kind kind, int pad, PadButton button) {
    return PadEvent(kind, pad, static_cast<int>(button));
}

// What a game reads of the pad at the end of a frame, as one line.
std::string ObservePad(const InputModule& input) {
    std::string line = input.PadConnected() ? "pad" + std::to_string(input.ActivePad()) + " " : "";
    if (input.PadPlugged()) line += "plugged ";
    if (input.PadUnplugged()) line += "unplugged ";
    for (int b = 0; b < kPadButtons; ++b) {
        const auto button = static_cast<PadButton>(b);
        // A button that went down this frame prints as "x-down" and in later held frames as plain
        // "x". The release is tested separately, since the button no longer counts as held by
        // then.
        if (input.GetPadButtonDown(button)) line += PadButtonName(button) + "-down ";
        else if (input.GetPadButton(button)) line += PadButtonName(button) + " ";
        if (input.GetPadButtonUp(button)) line += PadButtonName(button) + "-up ";
    }
    // Axes at rest are left out. The rest print as whole hundredths cut towards zero, so 0.5 reads
    // 50 and -1 reads -100.
    for (int a = 0; a < kPadAxes; ++a)
        if (const float v = input.GetPadAxis(static_cast<PadAxis>(a)); v != 0.0f)
            line += PadAxisName(static_cast<PadAxis>(a)) + "=" + std::to_string(static_cast<int>(v * 100)) + " ";
    return line;
}

}  // namespace

TEST(Gamepad, TheFirstPadPluggedInDrivesAndTheNextTakesOverWhenItGoes) {
    Engine engine;
    InputModule& input = engine.EmplaceModule<InputModule>();
    using K = InputEvent::Kind;
    std::vector<std::string> frames;
    auto frame = [&] {
        engine.StepFrames(1);
        frames.push_back(ObservePad(input));
    };
    input.Queue(PadEvent(K::PadAdded, 7));
    input.Queue(PadEvent(K::PadAdded, 8));
    input.Queue(PadEvent(K::PadAdded, 7));  // reported twice: still one pad
    // Pad 7 was added first and drives, so this press is dropped. It isn't kept for later either:
    // when pad 8 takes over, its A button doesn't show as held.
    input.Queue(PadPress(K::PadButtonDown, 8, PadButton::A));
    input.Queue(PadPress(K::PadButtonDown, 7, PadButton::X));
    input.Queue(PadEvent(K::PadAxisMove, 7, static_cast<int>(PadAxis::LeftX), -2.0f));
    frame();
    // Unplugged in the frame it was pressed in: the press is still seen.
    input.Queue(PadPress(K::PadButtonDown, 7, PadButton::Start));
    // The removal is held back a frame, as the press before it would otherwise never be seen. The
    // next frame, with nothing new queued, shows the unplugging, the releases and pad 8 taking
    // over together.
    input.Queue(PadEvent(K::PadRemoved, 7));
    frame();
    frame();
    input.Queue(PadPress(K::PadButtonDown, 8, PadButton::A));
    input.Queue(PadEvent(K::PadRemoved, 99));  // never plugged in
    frame();
    input.Queue(PadEvent(K::PadRemoved, 8));
    frame();
    frame();
    const std::vector<std::string> expected = {
        "pad7 plugged x-down leftx=-100 ",  // pad 8's press is not the game's; the axis is clamped
        "pad7 x start-down leftx=-100 ",
        "pad8 unplugged x-up start-up ",    // what 7 held is let go; 8 now drives
        "pad8 a-down ",
        "unplugged a-up ",
        "",
    };
    EXPECT_EQ(frames, expected);
}

TEST(Gamepad, ScriptsDriveAVirtualPad) {
    Engine engine;
    InputModule& input = engine.EmplaceModule<InputModule>();
    // "pad" presses for one frame and lets go on the next, so A is down on 2 and up on 3, while
    // "padDown" holds until its "padUp". Axes keep their value until changed or the pad goes,
    // which is why both still read on frame 4.
    input.SetScript(InputScript::Parse(R"([
        {"frame": 2, "padAdd": 0},
        {"frame": 2, "pad": "A"},
        {"frame": 3, "axis": ["righttrigger", 1]},
        {"frame": 3, "axis": ["lefty", 0.5]},
        {"frame": 3, "padDown": "leftshoulder"},
        {"frame": 4, "padUp": "leftshoulder"},
        {"frame": 4, "pad": "b"},
        {"frame": 5, "padRemove": 0}
    ])", "pad.json"));
    std::vector<std::string> frames;
    // One frame more than the script has, to show that the unplugged flag and the release clear
    // again.
    for (int i = 0; i < 6; ++i) {
        engine.StepFrames(1);
        frames.push_back(ObservePad(input) + (Input::GetBackKeyDown() ? "back" : ""));
    }
    const std::vector<std::string> expected = {
        "",
        "pad0 plugged a-down ",
        "pad0 a-up leftshoulder-down lefty=50 righttrigger=100 ",
        "pad0 b-down leftshoulder-up lefty=50 righttrigger=100 back",  // B is the back key
        "unplugged b-up ",
        "",
    };
    EXPECT_EQ(frames, expected);
}

TEST(Gamepad, SdlControllerEventsFeedTheSameStateWithStickUpPositive) {
    Engine engine;
    InputModule& input = engine.EmplaceModule<InputModule>();
    const LetterboxMapping mapping = LetterboxMapping::ForWindow(1280, 720);
    // The id must match the `which` of the SDL events below, as input from a pad that isn't the
    // active one is ignored.
    input.Queue(PadEvent(InputEvent::Kind::PadAdded, 5));
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 5;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    input.HandleSdlEvent(button, mapping);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 5;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value is one further from zero than the highest, 32767, yet has to read as
    // exactly 1 after the sign is turned round.
    axis.caxis.value = -32768;  // SDL: pushed all the way up
    input.HandleSdlEvent(axis, mapping);
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::DpadUp));
    EXPECT_FLOAT_EQ(input.GetPadAxis(PadAxis::LeftY), 1.0f);

    // A lost window focus lets go of the pad too: its releases won't arrive.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(focusLost, mapping);
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetPadButtonUp(PadButton::DpadUp));
    EXPECT_EQ(input.GetPadAxis(PadAxis::LeftY), 0.0f);
    EXPECT_TRUE(input.PadConnected()) << "the pad itself is still there";
}
