/*
 * Pins down when the engine calls the hooks of a component, and in what order. Recorders write
 * each call into a journal that the tests compare line by line, while other small components throw
 * from a chosen hook or have just one per-frame hook. Tests change nodes between frames or from
 * inside an update and then step the engine. Creation, enabling and disabling call their hooks at
 * once, whereas Start waits for a frame and destruction for the end of one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "Recorder.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Throws from the one hook it is told to.
struct Thrower : ComponentT<Thrower> {
    // The name has to match one of the strings passed to Throw below, or nothing is thrown.
    explicit Thrower(std::string hook = "Update") : in(std::move(hook)) {}
    std::string in;
    int updates = 0;
    void Throw(const char* hook) const {
        if (in == hook) throw std::runtime_error(std::string("boom in ") + hook);
    }
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void Update() override {
        // Counted before the throw, so the number tells how often the engine called Update even
        // when that is the hook that fails.
        ++updates;
        Throw("Update");
    }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
};

}  // namespace

TEST(ComponentLifecycle, HooksRunInFrameOrder) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine engine;
    Node* node = Node::Create("A");
    node->AddComponent<Recorder>(&journal);
    // Both hooks run inside AddComponent, because the node is active; no frame has been stepped
    // yet.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // With the fixed step as long as a frame, each frame holds exactly one FixedUpdate.
    engine.Timing().SetFixedDeltaTime(1.0f / 45.0f);
    engine.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    engine.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    Node::Destroy(node);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // A node marked for destruction still gets its full round of updates in this frame, and
    // OnDisable and OnDestroy come after LateUpdate.
    engine.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(ComponentLifecycle, InactiveNodeDefersAwakeUntilActivated) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine engine;
    Node* parent = Node::Create("Parent");
    parent->SetActive(false);
    Node* child = Node::Create("Child", parent);
    child->AddComponent<Recorder>(&journal);
    // The child itself was never switched off: an inactive parent is enough to hold back Awake.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable"})) << "Awake runs once";
}

TEST(ComponentLifecycle, DisabledComponentGetsNoUpdates) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine engine;
    Node* node = Node::Create();
    auto* recorder = node->AddComponent<Recorder>(&journal);
    // Disabled before its first frame, the component has been awake but not started. Start stays
    // due and comes in the first frame after it is enabled again.
    recorder->SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    journal.clear();
    recorder->SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(ComponentLifecycle, ChangesDuringUpdateTakeEffectSafely) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine engine;
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    auto* first = a->AddComponent<Recorder>(&journal, "a");
    b->AddComponent<Recorder>(&journal, "b");
    engine.StepFrames(1);
    journal.clear();
    // a deactivates b and adds a new component while the update list is walked.
    first->onUpdate = [&] {
        // b stands later in the same walk, so its Update must be missing from this very frame.
        b->SetActive(false);
        a->AddComponent<Recorder>(&journal, "c");
        first->onUpdate = nullptr;
    };
    engine.StepFrames(1);
    // c wakes at once, inside a's Update, but gets neither Update nor LateUpdate in the frame that
    // added it.
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "c.Awake", "c.OnEnable",
                                "a.LateUpdate"}));
    journal.clear();
    engine.StepFrames(1);
    // Start comes ahead of the whole frame, even before the FixedUpdate of components that are
    // older.
    EXPECT_EQ(journal, (Journal{"c.Start", "a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate",
                                "c.LateUpdate"}));
}

TEST(ComponentLifecycle, ThrowingHookIsLoggedAndFrameGoesOn) {
    for (const char* hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        Journal journal;
        Engine engine;
        // Clears what the round before logged, so that a message found below belongs to this hook.
        Log::ClearCapture();
        Node* parent = Node::Create("Army");
        Node* node = Node::Create("Bad", parent);
        auto* thrower = node->AddComponent<Thrower>(hook);
        Node::Create("Good")->AddComponent<Recorder>(&journal);
        engine.StepFrames(2);
        // A hook that throws does not switch its component off: even after a failed Awake or Start
        // it is updated in both frames. The pointer is read here because the node is gone after
        // the next step.
        EXPECT_EQ(thrower->updates, 2) << hook;
        // Switching off and destroying the node bring on OnDisable and OnDestroy, the two hooks
        // that two plain frames do not reach.
        node->SetActive(false);
        Node::Destroy(node);
        engine.StepFrames(1);
        // Two frames before the destruction and one after it make three updates for the component
        // on the other node.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 3) << hook << ": the others go on";
        EXPECT_TRUE(Log::Contains(std::string(hook) + " on Army/Bad (", LogLevel::Error)) << hook;
        EXPECT_TRUE(Log::Contains(std::string("boom in ") + hook, LogLevel::Error)) << hook;
    }
}

TEST(ComponentLifecycle, ComponentQueriesHonourInactiveNodes) {
    Engine engine;
    Node* root = Node::Create("Root");
    Node* hidden = Node::Create("Hidden", root);
    Node* deep = Node::Create("Deep", hidden);
    auto* inDeep = deep->AddComponent<Recorder>();
    hidden->SetActive(false);
    // Recorder sits below an inactive node, so the search finds it only when told to include
    // inactive ones.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), inDeep);
    std::vector<Recorder*> found;
    root->GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 1u);
    // The search starts at the node itself, so deep finds its own component before any on a
    // parent.
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(true), inDeep);
    auto* onRoot = root->AddComponent<Recorder>();
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), onRoot) << "inactive nodes are skipped";
}

TEST(ComponentLifecycle, DestroyedComponentAndNodeReadEmpty) {
    Engine engine;
    Node* node = Node::Create("N");
    Node* child = Node::Create("C", node);
    Ref<Node> nodeRef(node), childRef(child);
    Ref<Recorder> recorderRef(child->AddComponent<Recorder>());
    Ref<Recorder> lone(Node::Create("M")->AddComponent<Recorder>());
    // Destroys the component alone; its node M stays in the scene and is looked up at the end with
    // no components left.
    Component::Destroy(lone.Get());
    Node::Destroy(node);
    EXPECT_TRUE(nodeRef && childRef && recorderRef) << "still there until the end of the frame";
    EXPECT_TRUE(node->IsDestroying());
    engine.StepFrames(1);
    EXPECT_FALSE(nodeRef);
    // The child was never destroyed by name, but it goes with its parent, and so does the
    // component on it.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(lone);
    EXPECT_EQ(engine.Scenes().Active().Find("M")->Components().size(), 0u);
}

namespace {

// Has one per-frame hook only, so the engine stops asking it for the others.
struct UpdateOnly : ComponentT<UpdateOnly> {
    explicit UpdateOnly(Journal* journal = nullptr, std::string label = "u") : journal(journal), label(std::move(label)) {}
    Journal* journal;
    std::string label;
    std::function<void()> onUpdate;
    void Update() override {
        journal->push_back(label + ".Update");
        // Runs after the journal line, so whatever the callback sets off is listed behind this
        // Update.
        if (onUpdate) onUpdate();
    }
};

// A journal has to be given before the first frame, because the hook writes through the pointer
// without a check.
struct LateOnly : ComponentT<LateOnly> {
    explicit LateOnly(Journal* journal = nullptr) : journal(journal) {}
    Journal* journal;
    void LateUpdate() override { journal->push_back("l.LateUpdate"); }
};

}  // namespace

TEST(ComponentLifecycle, OneHookComponentsKeepTheirPlaceInEveryPhase) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine engine;
    // The order of creation, a, u, l, b, is the order in which every phase below calls them.
    auto* a = Node::Create("A")->AddComponent<Recorder>(&journal, "a");
    auto* u = Node::Create("U")->AddComponent<UpdateOnly>(&journal);
    Node::Create("L")->AddComponent<LateOnly>(&journal);
    Node::Create("B")->AddComponent<Recorder>(&journal, "b");
    const Journal steady{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "u.Update", "b.Update",
                         "a.LateUpdate",  "l.LateUpdate",  "b.LateUpdate"};
    for (int frame = 0; frame < 2; ++frame) {
        journal.clear();
        engine.StepFrames(1);
        // The first frame also holds the Start calls; without them both frames must read the same.
        std::erase_if(journal, [](const std::string& line) { return line.ends_with("Start") || line.ends_with("Awake") ||
                                                                  line.ends_with("OnEnable"); });
        EXPECT_EQ(journal, steady) << "frame " << frame;
    }
    EXPECT_EQ(engine.Updatables().Size(UpdatePhase::Fixed), 2u) << "only the recorders have a fixed update";
    // The two recorders and the LateOnly component make three; UpdateOnly has dropped out of this
    // phase.
    EXPECT_EQ(engine.Updatables().Size(UpdatePhase::Late), 3u);

    // Re-enabled, a component runs after those enabled before it, in every phase; one
    // enabled in the middle of a walk waits for the next frame; one disabled in the
    // middle of a walk is skipped from then on.
    journal.clear();
    a->SetEnabled(false);
    // Off and on again moves a from the front to the back, so b now comes before it.
    a->SetEnabled(true);
    u->onUpdate = [&] {
        Node::Create("V")->AddComponent<UpdateOnly>(&journal, "v");
        // a now stands behind u and b, so its turn has not come yet: it loses this Update and the
        // LateUpdate, though its FixedUpdate has already run.
        a->SetEnabled(false);
        u->onUpdate = nullptr;
    };
    engine.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "b.FixedUpdate", "a.FixedUpdate", "u.Update", "a.OnDisable",
                                "b.Update", "l.LateUpdate", "b.LateUpdate"}));
    journal.clear();
    // v was enabled during the last frame and a only now, so v runs ahead of a.
    a->SetEnabled(true);
    // The component still gets its Update in the first of the two frames and is missing from the
    // second.
    Component::Destroy(u);
    engine.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "b.FixedUpdate", "a.FixedUpdate", "u.Update", "b.Update",
                                "v.Update", "a.Update", "l.LateUpdate", "b.LateUpdate", "a.LateUpdate",
                                // the destroyed one is gone the frame after
                                "b.FixedUpdate", "a.FixedUpdate", "b.Update", "v.Update", "a.Update", "l.LateUpdate",
                                "b.LateUpdate", "a.LateUpdate"}));
}
