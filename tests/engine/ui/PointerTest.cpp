/*
 * Checks which image a screen point hits and which components hear the input that follows, on the
 * headless engine of the base fixture. Placement tests ask for a raycast directly through HitName;
 * the others queue input or a script and step frames, and several compare what recorder components
 * wrote into one shared list. Its entries read "Node:what" in order of arrival, so a single
 * comparison covers both receivers and order, and the list is cleared between phases. Nodes are
 * built first and a frame is stepped before results are read. Positions count from the parent's
 * bottom-left corner.
 */
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// Record the pointer events their node receives: presses and clicks, or drags.
struct Note {
    // Null until Record sets it, and Add writes through it without a null test, so it must be set
    // before a frame delivers events.
    std::vector<std::string>* log = nullptr;
    // The component is passed in because Note is not a component itself and cannot reach the node.
    // A press on the node "Item" gives "Item:down".
    void Add(const Component* self, const char* what) { log->push_back(self->GetNode()->Name() + ":" + what); }
};
// Has no drag handlers, so a drag that starts on its node has to find its receiver in a parent.
struct PressRecorder : ComponentT<PressRecorder>, Note, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    void OnPointerDown(PointerEventData&) override { Add(this, "down"); }
    void OnPointerUp(PointerEventData&) override { Add(this, "up"); }
    void OnPointerClick(PointerEventData&) override { Add(this, "click"); }
};
struct DragRecorder : ComponentT<DragRecorder>, Note, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override { Add(this, "begin"); }
    void OnDrag(PointerEventData&) override { Add(this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Add(this, "end"); }
};

}  // namespace

class PointerTest : public UiTest {
protected:
    // Recorders added here share one list, so entries from different nodes keep their order
    // relative to each other.
    template <class R>
    void Record(Graphic* graphic) {
        graphic->GetNode()->AddComponent<R>()->log = &events;
    }
    // Raycasts at once, without stepping a frame, so it also shows whether a setter has already
    // taken effect. A miss gives the empty string, which is how the tables write "no hit"; nodes
    // under test therefore need a name.
    std::string HitName(glm::vec2 at) {
        Graphic* hit = ui->Raycast(at);
        return hit ? hit->GetNode()->Name() : "";
    }
    std::vector<std::string> events;
};

TEST_F(PointerTest, TopMostTargetInDrawOrderWins) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 5);
    // On screen Low covers 100 to 400 on both axes, Sibling 150 to 250 and Child, placed from
    // Sibling's corner, 200 to 300. The point (240, 240) lies in all three, so only the draw order
    // decides.
    Image* low = MakeImage("Low", back->GetNode(), {100, 100}, {300, 300});
    Image* sibling = MakeImage("Sibling", back->GetNode(), {150, 150}, {100, 100});
    MakeImage("Child", sibling->GetNode(), {50, 50}, {100, 100});
    // Covers x 100 to 150 and y 100 to 400 as the last child of Back, so it would win at (120,
    // 300) if it still took raycasts.
    Image* glass = MakeImage("Glass", back->GetNode(), {100, 100}, {50, 300});
    glass->SetRaycastTarget(false);
    MakeImage("Cover", front->GetNode(), {350, 350}, {100, 100});
    // Covers (50, 50), where no other image lies, so a hit there could only come from the inactive
    // node.
    Image* hidden = MakeImage("Hidden", front->GetNode(), {0, 0}, {120, 120});
    hidden->GetNode()->SetActive(false);
    engine.StepFrames(1);

    struct Case {
        glm::vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{120, 300}, "Low"},       // the image without raycasts lets it through
        {{160, 160}, "Sibling"},   // a later sibling is over an earlier one
        {{240, 240}, "Child"},     // a child is over its parent
        {{380, 380}, "Cover"},     // a canvas of higher order is over a lower one
        {{50, 50}, ""},            // an inactive image takes nothing
        {{600, 600}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << ", " << c.at.y;

    // From here on no frame is stepped: each change has to count at the very next raycast. With -1
    // the front canvas falls below the 0 of the back one, so at (380, 380) Low beats Cover.
    front->SetSortingOrder(-1);
    EXPECT_EQ(HitName({380, 380}), "Low") << "the low image is on top once its canvas sorts above";
    // Back has three children, so 5 is past the last index; Low is expected to end up as the last
    // one.
    low->GetNode()->SetSiblingIndex(5);
    EXPECT_EQ(HitName({160, 160}), "Low") << "and over the sibling once moved last";

    // The images stay active. The front canvas still has its raycaster, but its Cover starts at
    // 350 and does not reach (160, 160).
    back->GetNode()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitName({160, 160}), "") << "a canvas without a raycaster takes no pointer";
}

TEST_F(PointerTest, MaskedChildrenAreHitOnlyInsideTheMask) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->GetNode(), {100, 100}, {100, 100});
    view->GetNode()->AddComponent<Mask>();
    // On screen Wide runs from x 100 to 500 and y 100 to 150, while View ends at x 200. The point
    // (350, 120) is inside Wide's own rectangle, so only the mask can reject it.
    MakeImage("Wide", view->GetNode(), {0, 0}, {400, 50});
    engine.StepFrames(1);
    EXPECT_EQ(HitName({150, 120}), "Wide");
    EXPECT_EQ(HitName({350, 120}), "") << "outside the mask the child is clipped away";
}

TEST_F(PointerTest, WorldSpaceCanvasIsHitThroughTheCamera) {
    Node* cameraNode = Node::Create("Camera");
    cameraNode->SetPosition({0, 0, -10});
    // The size is half the visible height: 2 * 3.6 = 7.2 units over 720 pixels gives the 100
    // pixels a unit.
    cameraNode->AddComponent<Camera>()->SetOrthographicSize(3.6f);  // 100 pixels a unit, (0, 0) mid-screen
    Canvas* bar = MakeCanvas("Bar");
    bar->SetRenderMode(Canvas::Mode::WorldSpace);
    Node* unit = Node::Create("Unit");
    bar->GetNode()->SetParent(unit, false);
    bar->GetNode()->SetLocalPosition({0, 0, 0});
    // The bar sits at the unit's origin, so it follows this move: its centre lands on screen at
    // 640 + 200 = 840 and 360 + 100 = 460.
    unit->SetPosition({2, 1, 0});
    // One canvas unit becomes 0.01 world units, which this camera shows as one pixel. The size of
    // 100 x 20 below thus spans 1 x 0.2 world units.
    bar->GetNode()->SetLocalScale({0.01f, 0.01f, 1});
    bar->GetComponent<RectTransform>()->SetSizeDelta({100, 20});
    Image* fill = MakeImage("Fill", bar->GetNode(), {0, 0}, {0, 0});
    // With anchors from (0, 0) to (1, 1) and a zero size delta, the image is exactly as large as
    // the bar.
    fill->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
    engine.StepFrames(1);
    // The bar spans world x 1.5 to 2.5, y 0.9 to 1.1: screen x 790 to 890, y 450 to 470.
    EXPECT_EQ(HitName({800, 460}), "Fill");
    // The two misses lie 10 pixels left of the bar and 5 pixels above it, so a small error in
    // scale or position already shows.
    EXPECT_EQ(HitName({780, 460}), "");
    EXPECT_EQ(HitName({800, 475}), "");
}

TEST_F(PointerTest, PressReleaseClicksAndDragTakesThePress) {
    Canvas* canvas = MakeCanvas();
    Image* list = MakeImage("List", canvas->GetNode(), {0, 0}, {600, 600});
    // Item covers 100 to 200 inside List, so a drag begun on it has a parent that handles drags.
    // Label covers 110 to 130 inside Item.
    Image* item = MakeImage("Item", list->GetNode(), {100, 100}, {100, 100});
    MakeImage("Label", item->GetNode(), {10, 10}, {20, 20});
    // The list only drags; the item only presses and clicks.
    Image* other = MakeImage("Other", canvas->GetNode(), {800, 100}, {100, 100});
    Record<DragRecorder>(list);
    Record<PressRecorder>(item);
    Record<PressRecorder>(other);
    engine.StepFrames(1);

    Tap({120, 120});  // the label has no handler: its parent takes the events
    EXPECT_EQ(events, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
    EXPECT_TRUE(UiModule::PointerOverUi());

    events.clear();
    // Pressed on Other, released over Item. Item records presses too, so an event sent to whatever
    // lies under the release would appear as an "Item" entry.
    Queue(InputEvent::Kind::ButtonDown, {850, 150});
    engine.StepFrames(1);
    Queue(InputEvent::Kind::ButtonUp, {150, 150});
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Other:down", "Other:up"}))
        << "released over another target: the pressed one hears the release, nobody clicks";

    events.clear();
    Queue(InputEvent::Kind::ButtonDown, {150, 150});
    engine.StepFrames(1);
    Queue(InputEvent::Kind::PointerMove, {155, 150});
    engine.StepFrames(1);
    // Counted from the press at x 150, the first move is 5 pixels and this one 30. This frame
    // alone brings begin, up and drag, while the button is still held.
    Queue(InputEvent::Kind::PointerMove, {180, 150});
    engine.StepFrames(1);
    // The release is still inside Item, which ends at x 200, so the missing click is due to the
    // drag and not to the place of release.
    Queue(InputEvent::Kind::ButtonUp, {180, 150});
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Item:down", "List:begin", "Item:up", "List:drag", "List:end"}))
        << "a move under the threshold is not a drag; past it the drag takes the press and no click follows";

    events.clear();
    Tap({900, 600});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(UiModule::PointerOverUi()) << "off the UI the game gets the tap";
}

TEST_F(PointerTest, ButtonClicksTintsAndStaysQuietWhenDisabled) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Button", canvas->GetNode(), {100, 100}, {200, 80});
    auto* button = image->GetNode()->AddComponent<Button>();
    Selectable::ColorBlock colors;
    // Without a fade the tint reaches its target at once, which is what allows the exact
    // comparisons below.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    int first = 0, second = 0;
    button->onClick.Add([&] { ++first; });
    engine.StepFrames(1);

    Queue(InputEvent::Kind::ButtonDown, {150, 120});
    engine.StepFrames(1);
    EXPECT_EQ(image->TintColor(), colors.pressedColor);
    EXPECT_EQ(image->Color(), glm::vec4(1.0f)) << "the tint does not overwrite the image's own colour";
    Queue(InputEvent::Kind::ButtonUp, {150, 120});
    engine.StepFrames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(image->TintColor(), colors.highlightedColor) << "still under the pointer";

    button->onClick.Set([&] { ++second; });
    Tap({150, 120});
    EXPECT_EQ(first, 1) << "Set replaced the first handler";
    EXPECT_EQ(second, 1);

    button->SetInteractable(false);
    // Read before any frame is stepped: the setter itself has to change the tint.
    EXPECT_EQ(image->TintColor(), colors.disabledColor);
    Tap({150, 120});
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(UiModule::PointerOverUi()) << "a disabled button still blocks the tap";

    // With a fade the tint moves over real time, also while the game is paused.
    button->SetInteractable(true);
    // The fade is set only after the button is interactable again, so that change is still made
    // with a zero duration and the fade under test starts from a settled tint.
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    // Stops game time. A fade driven by scaled time would stay at its starting colour and fail the
    // checks below.
    Time::SetTimeScale(0.0f);
    Queue(InputEvent::Kind::ButtonDown, {150, 120});
    engine.StepFrames(1);
    const glm::vec4 midway = image->TintColor();
    // One frame into the fade, red must lie strictly between its two ends, so this needs pressed
    // and highlighted colours that differ in red.
    EXPECT_GT(midway.r, colors.pressedColor.r);
    EXPECT_LT(midway.r, colors.highlightedColor.r);
    engine.StepFrames(10);
    EXPECT_EQ(image->TintColor(), colors.pressedColor);
}

TEST_F(PointerTest, ScriptedClicksFindNodesByPathAndRefuseWhatCannotBeClicked) {
    Canvas* canvas = MakeCanvas();
    Node* view = Node::Create("WinViewBG", canvas->GetNode());
    view->AddComponent<RectTransform>();
    auto addButton = [&](const char* name, glm::vec2 at) {
        Image* image = MakeImage(name, view, at, {100, 50});
        return image->GetNode()->AddComponent<Button>();
    };
    int quit = 0, again = 0, off = 0;
    addButton("ButtonQuit", {0, 0})->onClick.Add([&] { ++quit; });
    Button* disabled = addButton("ButtonAgain", {200, 0});
    disabled->onClick.Add([&] { ++again; });
    disabled->SetInteractable(false);
    Button* hidden = addButton("ButtonHidden", {400, 0});
    hidden->onClick.Add([&] { ++off; });
    hidden->GetNode()->SetActive(false);
    // A cover over everything does not stop a click by path.
    MakeImage("Cover", canvas->GetNode(), {0, 0}, {1280, 720});
    engine.StepFrames(1);

    // Refused entries are followed by further ones, so the three warnings below also show that a
    // refusal does not stop the rest of the script.
    InputScript script = InputScript::Parse(R"([
        {"frame": 3, "click": "Canvas/WinViewBG/ButtonQuit"},
        {"frame": 3, "click": "Canvas/WinViewBG/ButtonAgain"},
        {"frame": 4, "click": "Canvas/WinViewBG/ButtonHidden"},
        {"frame": 4, "click": "Canvas/WinViewBG/NoSuchButton"}
    ])", "clicks");
    input->SetScript(script);
    // Drops what was logged during set-up, so the warnings found below were logged after this
    // point.
    Log::ClearCapture();
    engine.StepFrames(1);
    EXPECT_EQ(quit, 0) << "not before its frame";
    engine.StepFrames(3);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(off, 0);
    EXPECT_TRUE(Log::Contains("'Canvas/WinViewBG/ButtonAgain': the button is not interactable", LogLevel::Warning));
    // An inactive node gets a message of its own, so the search by path has to find inactive nodes
    // too.
    EXPECT_TRUE(Log::Contains("'Canvas/WinViewBG/ButtonHidden': the node is inactive", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("'Canvas/WinViewBG/NoSuchButton': there is no such node", LogLevel::Warning));

    // Below a node tagged as the UI root, paths may start under it.
    canvas->GetNode()->SetTag("UIRoot");
    // Clicks within the call: the count goes from 1 to 2 with no frame stepped.
    EXPECT_TRUE(ui->Click("WinViewBG/ButtonQuit"));
    EXPECT_EQ(quit, 2);
}

// The pointer is raycast again only when something it saw may have changed; under a
// pointer that holds still, every such change must still enter and exit as it did.
TEST_F(PointerTest, HoverFollowsChangesUnderAStillPointer) {
    struct HoverRecorder : ComponentT<HoverRecorder>, Note, IPointerEnterHandler, IPointerExitHandler {
        void OnPointerEnter(PointerEventData&) override { Add(this, "enter"); }
        void OnPointerExit(PointerEventData&) override { Add(this, "exit"); }
    };
    Canvas* canvas = MakeCanvas();
    Node* panel = MakeRect("Panel", canvas->GetNode(), {0, 0}, {100, 100}, {400, 400})->GetNode();
    Image* under = MakeImage("Under", panel, {50, 50}, {100, 100});  // 150..250 on screen
    // Covers 180 to 280 on screen, so the pointer at (200, 200) is over both images and the later
    // sibling wins once it is enabled.
    Image* cover = MakeImage("Cover", panel, {80, 80}, {100, 100});
    cover->SetEnabled(false);
    Record<HoverRecorder>(under);
    Record<HoverRecorder>(cover);
    Queue(InputEvent::Kind::PointerMove, {200, 200});
    engine.StepFrames(1);
    // An assertion that ends the test, since the steps below take for granted that Under is
    // hovered.
    ASSERT_EQ(events, std::vector<std::string>{"Under:enter"});

    struct Step {
        std::function<void()> change;
        std::vector<std::string> events;
    };
    const glm::vec3 home = under->GetNode()->LocalPosition();
    // The steps build on each other and cannot be reordered: each starts from what the last one
    // left. After the resize Under spans 150 to 170 and misses 200; moving the panel by 40 puts it
    // at 190 to 210, under the pointer again. When the hover passes from one image to another, the
    // exit comes before the enter.
    const Step steps[] = {
        {[] {}, {}},
        {[&] { under->GetNode()->SetLocalPosition(home + glm::vec3(500, 0, 0)); }, {"Under:exit"}},
        {[&] { under->GetNode()->SetLocalPosition(home); }, {"Under:enter"}},
        {[&] { cover->SetEnabled(true); }, {"Under:exit", "Cover:enter"}},
        {[&] { cover->SetRaycastTarget(false); }, {"Cover:exit", "Under:enter"}},
        {[&] { under->GetRectTransform()->SetSizeDelta({20, 20}); }, {"Under:exit"}},
        {[&] { panel->SetLocalPosition(panel->LocalPosition() + glm::vec3(40, 40, 0)); }, {"Under:enter"}},
        {[&] { under->SetEnabled(false); }, {"Under:exit"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        events.clear();
        steps[i].change();
        // No input is queued here, so whatever is recorded comes from the change alone; the first
        // step, which changes nothing, must record nothing.
        engine.StepFrames(1);
        EXPECT_EQ(events, steps[i].events) << "step " << i;
    }
}
