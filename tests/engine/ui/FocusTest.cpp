// Walking the buttons with the arrows and the pad, and the frame that shows the way.
#include <map>
#include <string>

#include <SDL2/SDL_keycode.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A screen's own back handling, which runs after the UI's.
struct BackWatch : ComponentT<BackWatch> {
    bool* seen = nullptr;
    void Update() override {
        if (seen && Input::GetBackKeyDown()) *seen = true;
    }
};

// Builds six named buttons on one canvas and counts their clicks, so a test can drive the keys or
// pad and then ask which button has the focus and which was clicked.
class FocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // A row up top and a row below, the middle one of which sits a little high.
        const std::pair<const char*, glm::vec2> layout[] = {
            {"A", {200, 500}}, {"B", {600, 500}}, {"C", {1000, 500}},
            {"D", {200, 200}}, {"E", {600, 230}}, {"F", {1000, 200}},
        };
        for (const auto& [name, at] : layout) {
            Image* image = MakeImage(name, canvas->GetNode(), at, {100, 60});
            auto* button = image->GetNode()->AddComponent<Button>();
            // The name is a structured binding, which a C++17 lambda can't capture directly, so
            // the init-capture makes a string of its own. The first click on a button creates its
            // entry in clicks.
            button->onClick.Add([this, name = std::string(name)] { ++clicks[name]; });
            buttons[name] = button;
        }
        UiFocus::scope = [this] { return canvas->GetNode(); };
    }
    // Both hooks are static and hold lambdas that capture this fixture or a test's locals. Left
    // set, they would reach the next test with a dangling pointer.
    void TearDown() override {
        UiFocus::scope = nullptr;
        UiFocus::backTarget = nullptr;
    }

    // Press and release are queued together before any frame runs, so a call is one full tap and
    // leaves no key held for the next one.
    void Key(KeyCode key) {
        InputEvent down;
        down.kind = InputEvent::Kind::KeyDown;
        down.key = key;
        input->Queue(down);
        InputEvent up = down;
        up.kind = InputEvent::Kind::KeyUp;
        input->Queue(up);
        engine.StepFrames(2);
    }
    void Pad(PadButton button) {
        InputEvent event;
        event.kind = InputEvent::Kind::PadButtonDown;
        event.button = static_cast<int>(button);
        input->Queue(event);
        event.kind = InputEvent::Kind::PadButtonUp;
        input->Queue(event);
        engine.StepFrames(2);
    }
    // An empty string stands for no focus, which is unambiguous here because the fixture's buttons
    // all have names.
    std::string Focused() const {
        const Node* node = ui->Focus().Focused();
        return node ? node->Name() : "";
    }

    Canvas* canvas = nullptr;
    std::map<std::string, Button*> buttons;
    // Reading with [] also inserts a zero, so empty() proves that nothing was clicked only before
    // the first such read.
    std::map<std::string, int> clicks;
};

TEST_F(FocusTest, ArrowsWalkToTheNearestButtonThatWayAndEnterClicksIt) {
    engine.StepFrames(1);
    EXPECT_EQ(Focused(), "") << "nothing shows before the keys are used";
    Key(SDLK_RETURN);
    EXPECT_EQ(Focused(), "E") << "the first press shows the button nearest the middle...";
    EXPECT_TRUE(clicks.empty()) << "...and clicks nothing";
    struct Step {
        KeyCode key;
        const char* to;
    };
    // Starts from E. The rows needn't line up exactly: going right from E at (600, 230) still
    // reaches F at (1000, 200), 30 lower.
    const Step walk[] = {
        {SDLK_RIGHT, "F"}, {SDLK_UP, "C"},   {SDLK_LEFT, "B"},  {SDLK_DOWN, "E"},
        {SDLK_LEFT, "D"},  {SDLK_LEFT, "D"},  // nothing further left: the focus stays
        {SDLK_UP, "A"},
    };
    for (const Step& step : walk) {
        Key(step.key);
        EXPECT_EQ(Focused(), step.to) << KeyName(step.key);
    }
    // The same key that only showed the focus at the start clicks now, because a button already
    // has it. The count is exactly 1, so the walk itself clicked nothing.
    Key(SDLK_RETURN);
    EXPECT_EQ(clicks["A"], 1);
    const Node* frame = buttons["A"]->GetNode()->Find("FocusFrame");
    ASSERT_NE(frame, nullptr) << "the frame is drawn on the focused button";
    EXPECT_TRUE(frame->ActiveInHierarchy());

    // A button that can't be clicked is passed over, and the focus leaves one that stops.
    buttons["B"]->SetInteractable(false);
    // From A the nearest button to the right is B, 400 away; with B not interactable the step goes
    // on to C, 800 away.
    Key(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "C");
    // No key is pressed here, so one frame must be enough for the UI to notice that the focused
    // node is gone and pick again.
    buttons["C"]->GetNode()->SetActive(false);
    engine.StepFrames(1);
    EXPECT_EQ(Focused(), "E") << "the focus goes back to the middle";
}

TEST_F(FocusTest, TheMouseHidesTheFocusAndThePadWalksAsTheArrowsDo) {
    InputEvent plug;
    plug.kind = InputEvent::Kind::PadAdded;
    input->Queue(plug);
    // As with Enter, the first press only brings up the focus: it lands on E, and the second press
    // makes the step up to B.
    Pad(PadButton::DpadUp);
    EXPECT_EQ(Focused(), "E");
    Pad(PadButton::DpadUp);
    EXPECT_EQ(Focused(), "B");
    Pad(PadButton::A);
    EXPECT_EQ(clicks["B"], 1);

    Queue(InputEvent::Kind::PointerMove, {5, 5});
    engine.StepFrames(1);
    EXPECT_EQ(Focused(), "") << "the mouse player sees no frame";
    Pad(PadButton::A);
    EXPECT_EQ(clicks["B"], 1) << "A with no frame showing only brings it back";
    EXPECT_EQ(Focused(), "B") << "where it was";

    // A flick of the stick is one step, however long it is held.
    InputEvent stick;
    stick.kind = InputEvent::Kind::PadAxisMove;
    // The event's button field carries the axis index for a stick move, and value carries how far
    // it is pushed.
    stick.button = static_cast<int>(PadAxis::LeftX);
    stick.value = 0.9f;
    input->Queue(stick);
    engine.StepFrames(10);
    EXPECT_EQ(Focused(), "C");
    // The stick gets a frame at rest before it is pushed the other way, so the second flick counts
    // as a new step and takes the focus from C back to B.
    stick.value = 0.0f;
    input->Queue(stick);
    engine.StepFrames(1);
    stick.value = -0.9f;
    input->Queue(stick);
    engine.StepFrames(1);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusTest, BackClicksTheBackTargetAndTakesTheKeyFromTheFrame) {
    UiFocus::backTarget = [this] { return buttons["A"]->GetNode(); };
    bool escapeSeenLater = false;
    Node* watcher = Node::Create("watcher");
    watcher->AddComponent<BackWatch>()->seen = &escapeSeenLater;
    Key(BackKey());
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_FALSE(escapeSeenLater) << "one press, one back";
    // The hook is still set but returns null, which must count as having no back button and leave
    // the key for others.
    UiFocus::backTarget = [] { return nullptr; };
    Key(BackKey());
    EXPECT_TRUE(escapeSeenLater) << "with no back button the screen's own handling hears it";
    EXPECT_EQ(Focused(), "") << "back shows no focus";
}

TEST(FocusNearest, PrefersButtonsInLineOverNearerOnesToTheSide) {
    // The nodes are null because Nearest is judged by the centres alone; the result is told apart
    // by its centre too.
    const std::vector<UiFocus::Candidate> candidates = {
        {nullptr, {100, 0}},   // straight right, far
        {nullptr, {40, 40}},   // near, but as much up as right
        {nullptr, {-50, 0}},   // behind
    };
    // (40, 40) is only about 57 away against 100, but lies 45 degrees off the direction, so the
    // button straight ahead wins.
    const auto right = UiFocus::Nearest(candidates, {0, 0}, {1, 0});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->centre, glm::vec2(100, 0));
    // Only (40, 40) has any height; the two at y = 0 are level with the start and don't count as
    // up, nor as down in the last check.
    const auto up = UiFocus::Nearest(candidates, {0, 0}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->centre, glm::vec2(40, 40));
    EXPECT_FALSE(UiFocus::Nearest(candidates, {0, 0}, {0, -1})) << "nothing below";
}

}  // namespace
