/*
 * Drives the context stack and the view manager on a headless engine and checks what reaches the
 * views. RecordingView writes its calls into one static journal, which the fixture empties for
 * each test, so the order of pushes and pops can be compared as a list of strings. Where a result
 * takes time, such as a node's destruction, an animator's state or a simulated tap, the test steps
 * a frame before reading it. The last tests cover naming, table faults, canvas scaling and clicks
 * on colliders.
 */
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/ui/AnimateView.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/UIMask.h"
#include "game/ui/UIType.h"

using namespace TarnGame;
using Journal = std::vector<std::string>;

namespace {

// An animated view: its operations are its animator's triggers.
class TriggerView : public engine::ComponentT<TriggerView, AnimateView> {
public:
    // Counts calls so that the animated test can show there were none.
    void InitOnce() override { ++inits; }
    int inits = 0;
};

class ContextStackTest : public UiFrameworkTest {
protected:
    // TriggerView has to be registered before a push builds the template that carries it; the
    // fixture's constructor registers only the game's components and RecordingView.
    void SetUp() override {
        engine::ComponentRegistry::Register<TriggerView>("TriggerView");
        StartScene();
    }
    // Each call makes a new context, so a test that pushes the same one twice must keep the
    // pointer.
    static std::shared_ptr<ProbeContext> Context(const char* type) { return std::make_shared<ProbeContext>(type); }
};

}  // namespace

TEST_F(ContextStackTest, PushPauseResumeAndPopInStackOrder) {
    Stack().Pop();
    EXPECT_TRUE(RecordingView::journal.empty()) << "popping an empty stack calls no view";
    EXPECT_EQ(Stack().PeekOrNull(), nullptr);
    EXPECT_EQ(Stack().PeekStackTopView(), "");

    ASSERT_TRUE(Stack().Push(Context("Alpha")));
    ASSERT_TRUE(Stack().Push(Context("Beta")));
    EXPECT_EQ(Stack().PeekStackTopView(), "Beta") << "the last segment of View/Nested/Beta";
    Stack().Pop();
    // Alpha is paused before Beta is entered, and Beta exits before Alpha resumes. InitOnce
    // follows OnEnter because RecordingView notes OnEnter before it calls the base class.
    EXPECT_EQ(RecordingView::journal, (Journal{"Alpha.OnEnter", "Alpha.InitOnce", "Alpha.OnPause", "Beta.OnEnter",
                                                "Beta.InitOnce", "Beta.OnExit", "Alpha.OnResume"}));
    EXPECT_EQ(Stack().PeekStackTopView(), "Alpha");
    EXPECT_EQ(Views().FindSingleUI(*Stack().PeekOrNull()->ViewType)->Parent(), root) << "views live under the UI root";
}

TEST_F(ContextStackTest, ADestroyedViewIsRebuiltAndAHiddenOneReused) {
    auto alpha = Context("Alpha");
    Stack().Push(alpha);
    // Held weakly: the new view may well reuse the old one's memory.
    const engine::Ref<engine::Node> first(Views().FindSingleUI(*alpha->ViewType));
    Stack().Pop();
    // RecordingView asks for its node's destruction in OnExit; the frame lets that finish before
    // the same type is pushed again.
    engine.StepFrames(1);
    Stack().Push(alpha);
    EXPECT_EQ(first.Get(), nullptr) << "the view destroyed itself";
    EXPECT_NE(Views().FindSingleUI(*alpha->ViewType), nullptr) << "a view that destroyed itself is made again";
    // InitOnce runs once per view object, not once per type: two nodes were built for Alpha, hence
    // two calls.
    EXPECT_EQ(std::count(RecordingView::journal.begin(), RecordingView::journal.end(), "Alpha.InitOnce"), 2);

    // Emptied so that the counts below concern Hider alone.
    RecordingView::journal.clear();
    auto hider = Context("Hider");
    Stack().Push(hider);
    // A plain pointer is enough here, since hiding leaves the node alive and its address cannot be
    // taken by another.
    engine::Node* hidden = Views().FindSingleUI(*hider->ViewType);
    Stack().Pop();
    engine.StepFrames(1);
    Stack().Push(hider);
    EXPECT_EQ(Views().FindSingleUI(*hider->ViewType), hidden) << "a view that only hid itself is reused";
    EXPECT_EQ(std::count(RecordingView::journal.begin(), RecordingView::journal.end(), "Hider.InitOnce"), 1);
}

TEST_F(ContextStackTest, OneMaskBehindTheViewAndATapOnItPopsWhateverIsOnTop) {
    auto masked = Context("Masked");
    Stack().Push(masked);
    Stack().Pop();
    Stack().Push(masked);
    engine::Node* view = Views().FindSingleUI(*masked->ViewType);
    int masks = 0;
    // Each comparison adds 0 or 1, so the sum is the number of children that carry a mask.
    for (std::size_t i = 0; i < view->ChildCount(); ++i) masks += view->GetChild(i)->GetComponent<UIMask>() != nullptr;
    EXPECT_EQ(masks, 1) << "a view entered twice keeps one mask";
    engine::Node* mask = view->GetChild(0);
    EXPECT_EQ(mask->Name(), "mask") << "drawn behind the view's own content";
    auto* rect = mask->GetComponent<engine::RectTransform>();
    // With these offsets the mask reaches 5 units past its anchors on all four sides.
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(-5.0f));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(5.0f));
    EXPECT_EQ(mask->GetComponent<engine::Image>()->Color(), glm::vec4(0, 0, 0, 0.5f));

    // Hider now lies above Masked, so a tap on Masked's mask that closed its own context would
    // leave Hider on top.
    Stack().Push(Context("Hider"));
    ASSERT_TRUE(engine::UiModule::Get().Click(mask));
    EXPECT_EQ(Stack().PeekStackTopView(), "Masked") << "the tap popped the top context, which was not the mask's";
}

TEST_F(ContextStackTest, AnAnimatedViewOnlyFiresItsAnimatorsTriggers) {
    std::vector<std::string> states;
    engine::Node* view = nullptr;
    // The lambda reads view by reference when it runs, so it must not be called before the first
    // push has made the node and Find has set the pointer.
    auto step = [&] {
        engine.StepFrames(1);
        states.push_back(view->GetComponent<engine::Animator>()->CurrentStateName());
    };
    Stack().Push(Context("Animated"));
    view = root->Find("Animated");
    step();
    Stack().Push(Context("Alpha"));
    // One frame per stack operation lets the animator act on each trigger before the next one is
    // fired; without it states would be skipped.
    step();
    Stack().Pop();
    step();
    Stack().Pop();
    step();
    EXPECT_EQ(states, (std::vector<std::string>{"OnEnter", "OnPause", "OnResume", "OnExit"}));
    // The node is still there after its last Pop and a frame, because this view's exit is a
    // trigger and does not destroy it.
    EXPECT_EQ(view->GetComponent<TriggerView>()->inits, 0) << "no InitOnce";
    EXPECT_EQ(view->ChildCount(), 0u) << "and no mask, though the template asks for one";
}

TEST_F(ContextStackTest, UiTypesTakeTheLastPathSegmentAsTheirName) {
    struct Case {
        const char* path;
        const char* name;
    };
    // A path without a slash is its own name, and one that ends in a slash has an empty last
    // segment.
    for (const Case& c : {Case{"View/Sub/Toast", "Toast"}, Case{"Toast", "Toast"}, Case{"View/", ""}}) {
        EXPECT_EQ(UIType(c.path).Name, c.name) << c.path;
    }
    EXPECT_EQ(UIType("View/Toast").ToString(), "path : View/Toast name : Toast");
}

TEST_F(ContextStackTest, TableFaultsAreLoggedAndTheFirstEntryWins) {
    // These faults are logged while StartScene loads the tables; the fixture clears the log before
    // that, so they are still captured.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "UI NameAlpha Already Exists"));
    EXPECT_EQ(Views().GetUIType("Alpha")->Path, "View/Alpha");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Font TypeCHINESE Already Exists"));
    EXPECT_EQ(Views().GetFont(FontType::CHINESE), "WenQuanYi Micro Hei");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "fontConfig.fontObjectArray[2]: the font 'No Such Font Family' is not installed"));
    EXPECT_EQ(Views().GetFont(FontType::ARIAL), "DejaVu Sans") << "an unset kind gives the default font";
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "The FontType :ARIAL not set"));
}

TEST_F(ContextStackTest, AContextThatCannotBeShownIsRefusedAndTheStackIsUnchanged) {
    Stack().Push(Context("Alpha"));
    RecordingView::journal.clear();

    // Two ways to fail: Nope has no entry in the UI table, while Broken has one whose template
    // cannot be loaded.
    EXPECT_FALSE(Stack().Push(Context("Nope")));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "The UIType :Nope not exists"));
    EXPECT_FALSE(Stack().Push(Context("Broken")));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "View/NoSuchTemplate"));

    EXPECT_EQ(Stack().Stack().size(), 1u);
    EXPECT_EQ(Stack().PeekStackTopView(), "Alpha");
    EXPECT_TRUE(RecordingView::journal.empty()) << "the view below was not paused";
}

// Needs no engine, as both functions work from the numbers passed in.
TEST(CanvasAdaptation, BlendsBetweenWidthAndHeightByTheScreenRatio) {
    const float reference = 16.0f / 9.0f;
    struct Case {
        float ratio, screen, ui;
    };
    // The screen values run linearly from 0 at 4:3 to 1 at 16:9 and are clamped outside: 1.5 gives
    // (1.5 - 1.3333) / (1.7778 - 1.3333) = 0.375. The UI values jump from 0 to 1 with nothing
    // between.
    for (const Case& c : {Case{4.0f / 3.0f, 0.0f, 0.0f}, Case{1.2f, 0.0f, 0.0f}, Case{1.5f, 0.375f, 0.0f},
                          Case{1.7838541f, 1.0f, 1.0f}, Case{2.4f, 1.0f, 1.0f}}) {
        EXPECT_NEAR(ScreenAdaptation::MatchFor(c.ratio, reference), c.screen, 1e-4f) << c.ratio;
        EXPECT_EQ(UIAdapt::MatchFor(c.ratio), c.ui) << c.ratio;
    }
    // The jump lies above 16:9: 1.78 is already wider than 1.7778 and still gives 0, while
    // 1.7838541 gives 1.
    EXPECT_EQ(UIAdapt::MatchFor(1.78f), 0.0f);
}

TEST_F(ContextStackTest, AScriptedClickTapsA2DColliderAtItsCentreOnScreen) {
    engine::Node* camera = engine::Node::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    engine::Node* hotSpot = engine::Node::Create("HotSpot", root);
    auto* rect = hotSpot->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({200, -100});
    hotSpot->AddComponent<engine::BoxCollider2D>()->SetOffset({10, 0});
    engine::Node* statue = engine::Node::Create("Statue");
    statue->SetLocalPosition({2, 1, 0});
    statue->AddComponent<engine::BoxCollider2D>();
    engine.StepFrames(1);

    struct Case {
        const char* path;
        glm::vec2 screen;
    };
    // An orthographic size of 5 is half the visible height, so 10 world units fill 720 pixels: 72
    // pixels per unit.
    const float pixelsPerUnit = 720.0f / 10.0f;
    // Both positions count from the screen centre (640, 360) with y upwards. HotSpot adds its
    // collider's offset, 200 + 10, and lands at (850, 260); Statue at world (2, 1) lands at (784,
    // 432).
    for (const Case& c : {Case{"HotSpot", {640 + 210, 360 - 100}}, Case{"Statue", {640 + 2 * pixelsPerUnit, 360 + pixelsPerUnit}}}) {
        ASSERT_TRUE(engine::UiModule::Get().Click(c.path)) << c.path;
        // The press shows in the first frame after the click and the release in the second, so
        // both frames must pass before the next case clicks.
        engine.StepFrames(1);
        EXPECT_TRUE(engine::Input::GetMouseButtonDown(0)) << c.path;
        EXPECT_NEAR(engine::Input::MousePosition().x, c.screen.x, 0.5f) << c.path;
        EXPECT_NEAR(engine::Input::MousePosition().y, c.screen.y, 0.5f) << c.path;
        engine.StepFrames(1);
        EXPECT_TRUE(engine::Input::GetMouseButtonUp(0)) << c.path;
    }
}
