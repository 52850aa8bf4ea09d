/*
 * Tests the mouse, touch, key and focus state that InputModule presents per frame, and the
 * letterbox mapping between window pixels and the 1280 x 720 logical screen. Input enters through
 * Queue, already in logical coordinates, or through HandleSdlEvent, which takes window pixels and
 * a mapping. Either way it takes effect when the engine steps a frame, so the tests queue first,
 * call Frame, then read. Presses and releases are readable for one frame, and the left button
 * doubles as touch 0. The last tests cover what recording and focus handling rely on.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

using namespace engine;

namespace {

// The helpers fill InputEvent by position, as kind, position, button, key, so a change to the
// order of its members has to be followed here. GoogleTest builds a new fixture for each test, so
// no held button or key carries over.
class InputTest : public ::testing::Test {
protected:
    void Press(glm::vec2 at, int button = 0) { input.Queue({InputEvent::Kind::ButtonDown, at, button, 0}); }
    void Release(glm::vec2 at, int button = 0) { input.Queue({InputEvent::Kind::ButtonUp, at, button, 0}); }
    void MoveTo(glm::vec2 at) { input.Queue({InputEvent::Kind::PointerMove, at, 0, 0}); }
    void Key(InputEvent::Kind kind, KeyCode key) { input.Queue({kind, {}, 0, key}); }
    void Frame() { engine.StepFrames(1); }

    // Touch 0's phase, or nothing when there is no touch.
    std::optional<TouchPhase> Phase() const {
        if (input.TouchCount() == 0) return std::nullopt;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.Touches()[0].fingerId, 0);
        return input.Touches()[0].phase;
    }

    Engine engine;
    InputModule& input = engine.EmplaceModule<InputModule>();
};

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    // Zeroing the event first gives the fields that aren't set below a defined value.
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

}  // namespace

TEST_F(InputTest, APressIsDownForOneFrameAndTheMouseIsTouchZero) {
    Press({100, 200});
    EXPECT_FALSE(input.GetMouseButton(0)) << "nothing changes before the frame starts";
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(100, 200));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    // From (100, 200) to (110, 195) is a delta of (10, -5). The position is logical, with y
    // growing upwards, so this is a move down the screen.
    MoveTo({110, 195});
    Frame();
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(input.MousePosition(), glm::vec2(110, 195));
    Release({110, 195});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    // The touch remains for one frame as Ended, so a game can react to it, and is gone in the
    // next.
    Frame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(Phase(), std::nullopt);
}

TEST_F(InputTest, AReleaseInThePressFrameWaitsForTheNextFrameAndSoDoesWhatFollows) {
    Press({10, 10});
    // Applied together with the press, this would leave no frame in which the button is held. It
    // waits for the next frame, and the key queued after it waits too, or the key would overtake
    // the release.
    Release({10, 10});
    Key(InputEvent::Kind::KeyDown, 'z');
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetKey('z')) << "events keep their order";
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_TRUE(input.GetKeyDown('z'));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetKeyDown('z'));
    EXPECT_TRUE(input.GetKey('z'));
}

TEST_F(InputTest, OtherButtonsAreNoTouch) {
    Press({50, 50}, 1);
    // Button 7 is outside the buttons that are tracked: the press is ignored rather than stored or
    // mistaken for another button.
    Press({50, 50}, 7);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_EQ(Phase(), std::nullopt);
}

TEST(Letterbox, MapsWindowPixelsToTheLogicalScreen) {
    struct Case {
        int width, height;
        glm::vec2 window, logical;
    };
    // The scale is the smaller of the two ratios, and what is left over becomes equal bars. At
    // 1920 x 720 the scale is 1 and the bars are (1920 - 1280) / 2 = 320 wide, so x 320 maps to 0
    // and x 100 to -220. At 640 x 480 the scale is 0.5 and the bars are 60 high: y 240 gives (240
    // - 60) / 0.5 = 360 from the top. Window y grows downwards and logical y upwards, so y is
    // flipped as well.
    const Case cases[] = {
        {1280, 720, {0, 0}, {0, 720}},          // top-left corner
        {1280, 720, {1280, 720}, {1280, 0}},    // bottom-right corner
        {2560, 1440, {640, 1080}, {320, 180}},  // twice the size
        {1920, 720, {320, 720}, {0, 0}},        // bars left and right
        {1920, 720, {100, 360}, {-220, 360}},   // in the left bar: not clamped
        {1280, 1440, {640, 360}, {640, 720}},   // bars above and below
        {640, 480, {320, 240}, {640, 360}},     // smaller, centre stays the centre
    };
    for (const Case& c : cases) {
        const LetterboxMapping mapping = LetterboxMapping::ForWindow(c.width, c.height);
        const glm::vec2 logical = mapping.WindowToLogical(c.window);
        EXPECT_NEAR(logical.x, c.logical.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(logical.y, c.logical.y, 1e-3) << c.width << "x" << c.height;
        // Mapping back has to return the starting pixel, also for the point inside a bar; clamping
        // would break that.
        const glm::vec2 back = mapping.LogicalToWindow(logical);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
    }
    EXPECT_GT(LetterboxMapping::ForWindow(0, 0).scale, 0.0f) << "a minimised window divides by nothing";
}

TEST_F(InputTest, SdlEventsFeedTheSameState) {
    // Bars of 320 on both sides: the press at (960, 360) lands on (640, 360), and the later motion
    // to (420, 620) on (420 - 320, 720 - 620) = (100, 100).
    const LetterboxMapping wide = LetterboxMapping::ForWindow(1920, 720);
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 360), wide);
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 960, 360), wide);
    input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), wide);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // SDL numbers its buttons from 1 with the middle one as 2 and the right one as 3, so the
    // translation is more than subtracting one.
    EXPECT_TRUE(input.GetMouseButtonDown(1)) << "SDL's right button is button 1";
    EXPECT_EQ(input.MousePosition(), glm::vec2(640, 360));
    EXPECT_TRUE(input.GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKeyDown(KeyFromName("escape")));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 420;
    motion.motion.y = 620;
    input.HandleSdlEvent(motion, wide);
    // The key is still held from the frame before; the repeat mark is what keeps this from
    // counting as a second press.
    input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), wide);
    Frame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 100));
    EXPECT_FALSE(input.GetKeyDown(SDLK_ESCAPE)) << "an auto-repeat is no new press";
    EXPECT_TRUE(input.GetKey(SDLK_ESCAPE));

    // Releases made while another window has the focus never arrive.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(focusLost, wide);
    // Losing the focus releases both buttons and the key in one frame and ends the touch, as if
    // each had been let go by hand.
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetKeyUp(SDLK_ESCAPE));
    EXPECT_FALSE(input.GetKey(SDLK_ESCAPE));
    EXPECT_EQ(Phase(), TouchPhase::Ended);
}

// What a recording needs: the events each frame took in, in order (a release held
// back shows in the frame that applied it), a frame state another module takes over
// whole, and backends that can be silenced while a recording plays.
TEST_F(InputTest, TellsWhatEachFrameTookInAndHandsItsStateOver) {
    input.SetScript(InputScript::Parse(R"([{"frame": 2, "click": "FightView/Pause"}])", "clicks"));
    // The first frame takes in the press alone. The second takes in the release and the key, which
    // makes two events; the scripted click of that frame is reported through ClicksThisFrame and
    // isn't counted among them.
    Press({100, 200});
    Release({100, 200});
    Key(InputEvent::Kind::KeyDown, SDLK_c);
    Frame();
    ASSERT_EQ(input.AppliedThisFrame().size(), 1u) << "the release and what follows it wait";
    EXPECT_EQ(input.AppliedThisFrame()[0].kind, InputEvent::Kind::ButtonDown);
    Frame();
    ASSERT_EQ(input.AppliedThisFrame().size(), 2u);
    EXPECT_EQ(input.AppliedThisFrame()[1].key, SDLK_c);
    EXPECT_EQ(input.ClicksThisFrame(), std::vector<std::string>{"FightView/Pause"});
    MoveTo({300, 250});
    input.Queue({InputEvent::Kind::ButtonDown, {300, 250}, 0, 0});
    Frame();
    // The click from frame 2 is still pending, as nothing has taken it, yet it must not be
    // reported twice or a recording would repeat it.
    EXPECT_TRUE(input.ClicksThisFrame().empty()) << "a click nobody took yet is no new click";

    {
        Engine other;
        InputModule& taker = other.EmplaceModule<InputModule>();
        // The taker has not stepped a frame, so all it reads comes from the saved state, including
        // what lasts a single frame: the button's down flag and the touch's Began phase.
        taker.RestoreFrame(input.SaveFrame());
        EXPECT_TRUE(taker.GetMouseButtonDown(0));
        EXPECT_TRUE(taker.GetKey(SDLK_c));
        EXPECT_EQ(taker.MousePosition(), glm::vec2(300, 250));
        ASSERT_EQ(taker.TouchCount(), 1);
        EXPECT_EQ(taker.Touches()[0].phase, TouchPhase::Began);
    }

    // Muting shuts out new window events but leaves the state alone: the button pressed two steps
    // earlier is still held afterwards.
    input.MuteBackends(true);
    input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), LetterboxMapping::ForWindow(1280, 720));
    Frame();
    EXPECT_TRUE(input.AppliedThisFrame().empty());
    EXPECT_FALSE(input.GetKey(SDLK_ESCAPE)) << "a muted window is not heard";
    EXPECT_TRUE(input.GetMouseButton(0)) << "what was held stays held";
}

// On a high-density screen the picture is drawn at the drawable size (here twice the
// window's) while the mouse reports window coordinates: both must place the picture
// on the same spot, so a click lands where its pixel is drawn.
TEST(Letterbox, APointerOnADoubleDensityDrawableHitsThePixelDrawnThere) {
    // The three windows give no bars, bars above and below, and bars left and right. For 1000 x
    // 700 the scale is 0.78125 with bars of 68.75; doubled it is 1.5625 with bars of 137.5.
    // Halving a drawable position therefore gives the window position.
    for (const glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1000, 700), glm::ivec2(1600, 600)}) {
        const LetterboxMapping pointer = LetterboxMapping::ForWindow(window.x, window.y);
        const LetterboxMapping drawn = LetterboxMapping::ForWindow(window.x * 2, window.y * 2);
        EXPECT_FLOAT_EQ(drawn.scale, pointer.scale * 2.0f) << "the picture uses every drawable pixel";
        for (const glm::vec2 logical : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(200, 650)}) {
            const glm::vec2 drawnAt = drawn.LogicalToWindow(logical);
            const glm::vec2 mapped = pointer.WindowToLogical(drawnAt / 2.0f);
            EXPECT_NEAR(mapped.x, logical.x, 1e-3) << window.x << "x" << window.y;
            EXPECT_NEAR(mapped.y, logical.y, 1e-3) << window.x << "x" << window.y;
        }
    }
}

// The window's focus is state of its own: a script or the window can take it away and
// give it back, each change readable for one frame, and a block (a scene transition)
// hides neither.
TEST_F(InputTest, FocusChangesAreSeenForOneFrameEvenWhileBlocked) {
    EXPECT_TRUE(input.HasFocus());
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Blocked before the event arrives, so the focus change has to get through the block.
    input.Block();
    input.HandleSdlEvent(event, LetterboxMapping::ForWindow(1280, 720));
    Frame();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.FocusLost());
    Frame();
    EXPECT_FALSE(input.FocusLost());
    input.Unblock();

    // Script frames count from the engine's start, not from SetScript. Two frames have run
    // already, so the step for frame 3 is due in the next one.
    InputScript script = InputScript::Parse(R"([{"frame": 3, "focus": true}, {"frame": 4, "focus": false}])", "focus");
    input.SetScript(std::move(script));
    // Pressed in the same frame as the focus returns, which gives the focus loss on frame 4 a held
    // key to release.
    Key(InputEvent::Kind::KeyDown, SDLK_z);
    Frame();
    EXPECT_TRUE(input.FocusGained());
    EXPECT_TRUE(input.HasFocus());
    EXPECT_TRUE(input.GetKey(SDLK_z));
    Frame();
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.GetKey(SDLK_z)) << "losing the focus lets go of the keys held";
    // "focus" takes true or false; text is refused while parsing, before a script can play.
    EXPECT_THROW(InputScript::Parse(R"([{"frame": 1, "focus": "no"}])", "focus"), ContentError);
}
