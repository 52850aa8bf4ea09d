#include "PhysicsWorld.h"

using namespace engine;

// A kinematic trigger on a child of its body's node, and a plain collider that
// follows its node: the two sides of most of the game's trigger contacts.
class PhysicsTriggerTest : public PhysicsWorld {
protected:
    void SetUp() override {
        PhysicsWorld::SetUp();
        mover = Node::Create("Mover");
        mover->SetPosition({-5, 0, 0});
        mover->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        moverLog = mover->AddComponent<TriggerLog>();
        Node* sensorNode = Node::Create("Sensor", mover);
        sensorLog = sensorNode->AddComponent<TriggerLog>();
        sensor = sensorNode->AddComponent<BoxCollider2D>();
        sensor->SetIsTrigger(true);
        target = Box({0, 0}, {1, 1});
        targetLog = target->GetNode()->AddComponent<TriggerLog>();
    }
    void MoveTo(float x) {
        mover->SetPosition({x, 0, 0});
        engine.StepFrames(1);
    }

    Node* mover = nullptr;
    BoxCollider2D* sensor = nullptr;
    BoxCollider2D* target = nullptr;
    TriggerLog* moverLog = nullptr;
    TriggerLog* sensorLog = nullptr;
    TriggerLog* targetLog = nullptr;
};

TEST_F(PhysicsTriggerTest, EnterAndExitReachEveryNodeOnceEach) {
    MoveTo(-3);
    EXPECT_TRUE(targetLog->calls.empty());
    MoveTo(0);
    MoveTo(0.2f);
    MoveTo(0.4f);
    ASSERT_EQ(targetLog->calls.size(), 1u);
    EXPECT_TRUE(targetLog->calls[0].enter);
    EXPECT_EQ(targetLog->calls[0].other, sensor);
    ASSERT_EQ(sensorLog->calls.size(), 1u);
    EXPECT_EQ(sensorLog->calls[0].other, target);
    ASSERT_EQ(moverLog->calls.size(), 1u) << "the body's node hears its child's trigger";
    EXPECT_EQ(moverLog->calls[0].other, target);

    MoveTo(5);
    MoveTo(6);
    for (TriggerLog* log : {targetLog, sensorLog, moverLog}) {
        EXPECT_EQ(log->Enters(), 1);
        EXPECT_EQ(log->Exits(), 1);
    }
    EXPECT_EQ(targetLog->calls[1].other, sensor);
}

TEST_F(PhysicsTriggerTest, DisablingOrDestroyingWhileInsideEndsThePairOnce) {
    MoveTo(0);
    ASSERT_EQ(targetLog->Enters(), 1);

    sensor->SetEnabled(false);
    engine.StepFrames(3);
    EXPECT_EQ(targetLog->Exits(), 1) << "a disabled trigger says goodbye";
    EXPECT_EQ(sensorLog->Exits(), 1);
    EXPECT_EQ(targetLog->calls.back().other, sensor);

    sensor->SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(targetLog->Enters(), 2) << "and meets again when enabled";

    Node::Destroy(sensor->GetNode());
    engine.StepFrames(2);
    EXPECT_EQ(targetLog->Exits(), 2);
    EXPECT_EQ(targetLog->calls.back().other, nullptr) << "a destroyed collider is not handed out";
    EXPECT_EQ(moverLog->Exits(), 2);
    EXPECT_EQ(targetLog->calls.size(), 4u);
}

TEST_F(PhysicsTriggerTest, DeactivatingTheBodyOrPausingStillEndsThePair) {
    MoveTo(0);
    engine.Timing().SetTimeScale(0.0f);  // no steps run while paused
    mover->SetActive(false);
    engine.StepFrames(1);
    EXPECT_EQ(targetLog->Exits(), 1) << "exits are delivered by the end of the frame";
    EXPECT_EQ(sensorLog->Exits(), 0) << "an inactive node hears nothing";
    engine.Timing().SetTimeScale(1.0f);
    engine.StepFrames(3);
    EXPECT_EQ(targetLog->calls.size(), 2u);
}

TEST_F(PhysicsTriggerTest, NeedsABodyAndMeetingLayers) {
    mover->GetComponent<Rigidbody2D>()->SetEnabled(false);
    MoveTo(0);
    engine.StepFrames(2);
    EXPECT_TRUE(targetLog->calls.empty()) << "a switched-off body takes its colliders out";
    mover->GetComponent<Rigidbody2D>()->SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(targetLog->Enters(), 1);

    // Two plain colliders never make a trigger pair.
    BoxCollider2D* lone = Box({0, 0}, {1, 1});
    lone->SetIsTrigger(true);
    auto* loneLog = lone->GetNode()->AddComponent<TriggerLog>();
    engine.StepFrames(2);
    EXPECT_EQ(loneLog->Enters(), 1) << "only the sensor, which has a body";

    // Layers that do not meet make no pair.
    sensor->GetNode()->SetLayer(Layer("Player"));
    engine.StepFrames(2);
    EXPECT_EQ(targetLog->Exits(), 1);
    EXPECT_EQ(loneLog->Exits(), 1);
}

TEST_F(PhysicsTriggerTest, DynamicTriggerFallsThroughWithoutBeingStopped) {
    Node* arrow = Node::Create("Arrow");
    arrow->SetPosition({0, 3, 0});
    arrow->AddComponent<Rigidbody2D>();
    auto* tip = arrow->AddComponent<CircleCollider2D>();
    tip->SetRadius(0.1f);
    tip->SetIsTrigger(true);
    auto* arrowLog = arrow->AddComponent<TriggerLog>();
    engine.StepFrames(90);
    EXPECT_LT(arrow->Position().y, -5.0f) << "triggers are not solid";
    EXPECT_EQ(arrowLog->Enters(), 1);
    EXPECT_EQ(arrowLog->Exits(), 1);
    EXPECT_EQ(targetLog->Enters(), 1);
}

TEST_F(PhysicsTriggerTest, SolidBodyMeetsACrowdOfFollowingTriggersOnlyFromItsOwnSide) {
    // The game's crowd: triggers that follow their nodes, overlapping each other,
    // and a solid body passing through them. The crowd pairs with nothing but the body.
    std::vector<TriggerLog*> crowd;
    const int stepped = physics->SteppedBodyCount();
    for (int i = 0; i < 3; ++i) {
        BoxCollider2D* box = Box({10.0f + 0.3f * static_cast<float>(i), 0}, {1, 1});
        box->SetIsTrigger(true);
        crowd.push_back(box->GetNode()->AddComponent<TriggerLog>());
    }
    EXPECT_EQ(physics->SteppedBodyCount(), stepped) << "the crowd's bodies are not stepped";
    Node* stone = Box({10.3f, 5}, {0.2f, 0.2f})->GetNode();
    stone->AddComponent<Rigidbody2D>();
    auto* stoneLog = stone->AddComponent<TriggerLog>();
    engine.StepFrames(60);
    EXPECT_EQ(stoneLog->Enters(), 3);
    EXPECT_EQ(stoneLog->Exits(), 3);
    for (const TriggerLog* log : crowd) {
        ASSERT_EQ(log->calls.size(), 2u) << "one enter and one exit, from the stone only";
        EXPECT_EQ(log->calls[0].other->GetNode(), stone);
    }
}

// A trigger on a kinematic body follows its node outside the broad phase: it costs
// the world nothing, yet it is seen, pairs, and keeps up with a body moved by its velocity.
TEST_F(PhysicsTriggerTest, KinematicTriggerStaysOutOfTheBroadPhaseAndKeepsUpWithItsBody) {
    auto* body = mover->GetComponent<Rigidbody2D>();
    engine.StepFrames(1);
    const int proxies = physics->World().GetProxyCount();
    EXPECT_EQ(physics->OverlapPoint({-5, 0}), sensor);

    body->SetGravityScale(0.0f);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(physics->World().GetProxyCount(), proxies + 1) << "on a dynamic body it rides in the world";
    body->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(physics->World().GetProxyCount(), proxies);
    EXPECT_EQ(physics->OverlapPoint({-5, 0}), sensor);

    // 20 units a second: the boxes begin to overlap past x = -1, and the pair
    // begins in the step that brings it there, not one later.
    mover->SetPosition({-5.1f, 0, 0});
    body->SetVelocity({20, 0});
    for (int frame = 0; frame < 30 && mover->Position().x < -0.75f; ++frame) {
        engine.StepFrames(1);
        if (mover->Position().x < -1.05f) {
            EXPECT_EQ(targetLog->Enters(), 0) << mover->Position().x;
        }
    }
    EXPECT_GE(mover->Position().x, -0.75f);
    EXPECT_EQ(targetLog->Enters(), 1);
    EXPECT_EQ(sensorLog->Enters(), 1);
}

namespace {

// Every trigger call of a run, in the order made: "frame receiver +/-other".
struct TriggerJournal : ComponentT<TriggerJournal> {
    static std::vector<std::string>* lines;
    void Note(const char* sign, Collider2D* other) const {
        lines->push_back(std::to_string(Engine::Current().FrameCount()) + " " + GetNode()->Name() + " " + sign +
                         (other ? other->GetNode()->Name() : std::string("gone")));
    }
    void OnTriggerEnter2D(Collider2D* other) override { Note("+", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("-", other); }
};
std::vector<std::string>* TriggerJournal::lines = nullptr;

// A crowd that walks, stops, falls, comes, goes and changes layer, run with only
// the changed colliders looking for their pairs, or with all of them every step
// (a change of the layer matrix makes every collider look again).
std::vector<std::string> TriggerCrowdJournal(bool everyoneLooksEachStep) {
    std::vector<std::string> lines;
    TriggerJournal::lines = &lines;
    {
        Engine engine{FixtureConfig("physics")};
        RegisterPhysicsComponents();
        InstallResources(engine);
        Physics& physics = InstallPhysics(engine);
        auto node = [](const char* name, glm::vec2 at, Node* parent = nullptr) {
            Node* n = Node::Create(name, parent);
            n->SetLocalPosition({at, 0.0f});
            n->AddComponent<TriggerJournal>();
            return n;
        };
        auto box = [](Node* n, glm::vec2 size, bool trigger) {
            auto* b = n->AddComponent<BoxCollider2D>();
            b->SetSize(size);
            b->SetIsTrigger(trigger);
            return b;
        };
        auto kinematic = [&](const char* name, glm::vec2 at) {
            Node* n = node(name, at);
            n->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            box(node("Box", {0, 0}, n), {0.5f, 1.0f}, true)->GetNode()->SetName(std::string(name) + "Box");
            return n;
        };
        Node* walker = kinematic("Walker", {-4, 0});
        Node* stander = kinematic("Stander", {1, 0});
        Node* glider = kinematic("Glider", {4, 0.5f});
        glider->GetComponent<Rigidbody2D>()->SetVelocity({-3, 0});
        Node* head = node("Head", {3, 0.5f});
        box(head, {0.4f, 0.4f}, true);
        box(node("Wall", {1.2f, 0}), {0.3f, 2.0f}, false);
        Node* stone = node("Stone", {0.8f, 4});
        stone->AddComponent<Rigidbody2D>();
        stone->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        Node* ghost = nullptr;
        for (int frame = 0; frame < 60; ++frame) {
            if (frame < 20 || frame >= 30) walker->SetPosition(walker->Position() + glm::vec3(0.25f, 0, 0));
            head->SetPosition(head->Position() - glm::vec3(0.1f, 0, 0));
            if (frame == 12) ghost = kinematic("Ghost", {1, 0});
            if (frame == 25) Node::Destroy(ghost);
            if (frame == 15) head->SetLayer(LayerMask::NameToLayer("Player"));
            if (frame == 18) head->SetLayer(0);
            if (frame == 33) stander->GetComponent<Rigidbody2D>()->SetEnabled(false);
            if (frame == 35) stander->GetComponent<Rigidbody2D>()->SetEnabled(true);
            if (frame == 40) stander->SetActive(false);
            if (frame == 41) stander->SetActive(true);
            if (frame == 45) stander->SetLocalScale({2, 1, 1});
            if (everyoneLooksEachStep) physics.SetLayerCollision(0, 0, true);
            engine.StepFrames(1);
        }
    }
    TriggerJournal::lines = nullptr;
    return lines;
}

}  // namespace

// Only colliders that changed look for their pairs; the calls are the same, in the
// same order, as when every collider looks every step.
TEST(PhysicsTriggerTracking, ChangedCollidersAloneFindTheSamePairsInTheSameOrder) {
    const std::vector<std::string> changedOnly = TriggerCrowdJournal(false);
    const std::vector<std::string> everyone = TriggerCrowdJournal(true);
    EXPECT_EQ(changedOnly, everyone);
    EXPECT_GT(changedOnly.size(), 30u);
    for (const char* call : {"Stander +WalkerBox", "StanderBox +Wall", "StanderBox -Wall", "GhostBox +StanderBox",
                             "StanderBox -gone", "Head +WalkerBox", "Stone +StanderBox", "WalkerBox +GliderBox"}) {
        const bool heard = std::any_of(changedOnly.begin(), changedOnly.end(),
                                       [&](const std::string& line) { return line.find(call) != std::string::npos; });
        EXPECT_TRUE(heard) << call;
    }
}
