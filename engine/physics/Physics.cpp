#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"

namespace engine {

// Solid contacts between shapes whose layers meet. Triggers make no Box2D
// contacts at all: the trigger tracker finds their overlaps itself, so that
// kinematic and static bodies take part too.
//
// Fixtures made outside the components (ragdoll limbs) name their layer by their
// one category bit and keep Box2D's own group and mask rules on top, so a limb
// meets only the layers its layer meets in the matrix, not every shape around.
class Physics::Filter : public b2ContactFilter {
public:
    explicit Filter(const CollisionMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (ca && cb) return matrix_.ShouldCollide(ca->GetNode()->Layer(), cb->GetNode()->Layer());
        if (!ca && !cb && !b2ContactFilter::ShouldCollide(a, b)) return false;
        if (!ca && !cb) return matrix_.ShouldCollide(LayerOf(a), LayerOf(b));
        const int layer = (ca ? ca : cb)->GetNode()->Layer();
        const b2Fixture* loose = ca ? b : a;
        const std::uint16_t category = CategoryOf(layer);
        return matrix_.ShouldCollide(layer, LayerOf(loose)) &&
               (category == 0 || (loose->GetFilterData().maskBits & category) != 0);
    }

private:
    // The layer of a fixture with one category bit; the default layer otherwise.
    static int LayerOf(const b2Fixture* f) {
        const unsigned bits = f->GetFilterData().categoryBits;
        // Tested by hand: without a popcount instruction has_single_bit is a library call.
        return bits != 0 && (bits & (bits - 1)) == 0 ? std::countr_zero(bits) : 0;
    }
    static std::uint16_t CategoryOf(int layer) {
        return layer >= 0 && layer < 16 ? static_cast<std::uint16_t>(1u << layer) : 0u;
    }

    const CollisionMatrix& matrix_;
};

// Joints go with their bodies; their components must forget them.
class Physics::Goodbye : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) owner->ForgetJoint();
    }
    void SayGoodbye(b2Fixture*) override {}
};

Physics::Physics(PhysicsSettings settings)
    : settings_(std::move(settings)),
      world_(std::make_unique<b2World>(ToB2(settings_.gravity))),
      shelf_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      filter_(std::make_unique<Filter>(settings_.matrix)),
      goodbye_(std::make_unique<Goodbye>()) {
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(goodbye_.get());
    candidates_.reserve(64);
    scratchColliders_.reserve(64);
}

Physics::~Physics() {
    // Components that outlive the world (detached trees) must not reach into it.
    for (Collider2D* c : colliders_) {
        c->state_.body = nullptr;
        c->state_.fixtures.clear();
        c->state_.proxies.clear();
        c->state_.inWorld = false;
        c->state_.physics = nullptr;
    }
    for (Rigidbody2D* b : bodies_) {
        b->state_.body = nullptr;
        b->state_.physics = nullptr;
    }
    for (HingeJoint2D* j : joints_) j->ForgetJoint();
    world_->SetDestructionListener(nullptr);
}

Physics* Physics::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<Physics>() : nullptr;
}

Physics& Physics::Get() {
    Physics* physics = Find();
    if (!physics) throw std::logic_error("no physics module is installed");
    return *physics;
}

glm::vec2 Physics::Gravity() const { return ToGlm(world_->GetGravity()); }
void Physics::SetGravity(glm::vec2 gravity) { world_->SetGravity(ToB2(gravity)); }

void Physics::SetLayerCollision(int a, int b, bool collide) {
    settings_.matrix.SetCollision(a, b, collide);
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->state_.fixtures) f->Refilter();
    triggers_.LookAgain();
}

Collider2D* Physics::ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Colliders ------------------------------------------------------------------

void Physics::AddCollider(Collider2D& c) {
    if (c.state_.inWorld) return;
    c.state_.physics = this;
    if (c.state_.serial == 0) c.state_.serial = NextSerial();
    c.state_.index = colliders_.size();
    colliders_.push_back(&c);
    triggers_.Reserve(colliders_.size());
    // A cast can meet every collider; room for them all is made as they join.
    if (candidates_.capacity() < colliders_.size()) candidates_.reserve(2 * colliders_.size());
    c.state_.inWorld = true;
    Attach(c);
    BuildFixtures(c);
    c.GetNode()->Watch();
}

void Physics::RemoveCollider(Collider2D& c) {
    if (!c.state_.inWorld) return;
    c.GetNode()->Unwatch();
    Detach(c);
    if (!shuttingDown_) triggers_.Remove(c);
    const std::size_t index = c.state_.index;
    colliders_[index] = colliders_.back();
    colliders_[index]->state_.index = index;
    colliders_.pop_back();
    c.state_.inWorld = false;
}

void Physics::RebuildCollider(Collider2D& c) {
    if (!c.state_.inWorld) return;
    DestroyFixtures(c);
    BuildFixtures(c);
}

void Physics::ApplyMaterial(Collider2D& c) {
    for (b2Fixture* f : c.state_.fixtures) {
        f->SetFriction(c.friction_);
        f->SetRestitution(c.bounciness_);
    }
}

// Puts the collider on the nearest body at or above its node (passing over
// `leaving`), or on a static body of its own placed at the node.
void Physics::Attach(Collider2D& c, const Rigidbody2D* leaving) {
    Rigidbody2D* host = c.GetNode()->GetComponentInParent<Rigidbody2D>();
    while (host && host == leaving) {
        Node* above = host->GetNode()->Parent();
        host = above ? above->GetComponentInParent<Rigidbody2D>() : nullptr;
    }
    if (host) {
        if (!host->state_.body) CreateBody(*host);
        c.state_.attached = host;
        // Nothing moves a kinematic body but its own velocity or its node, and a
        // trigger makes no contacts: on such a body it follows its node in the
        // follower tree, out of the broad phase that every move of the body feeds.
        if (c.isTrigger_ && host->type_ == RigidbodyType2D::Kinematic) {
            MakeOwnBody(c, true);
            return;
        }
        c.state_.body = host->state_.body;
        c.state_.ownsBody = false;
        c.state_.follower = false;
        return;
    }
    // A trigger makes no contacts; only bodies look for it, through the follower tree.
    MakeOwnBody(c, c.isTrigger_);
    c.state_.attached.Reset();
}

// A static body of the collider's own, placed at its node; a follower's stays out of the world.
void Physics::MakeOwnBody(Collider2D& c, bool follower) {
    const Affine2D world = Affine2D::FromMatrix(c.GetNode()->LocalToWorld());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(world.t);
    def.angle = world.Angle();
    def.enabled = !follower;
    c.state_.body = (follower ? *shelf_ : *world_).CreateBody(&def);
    c.state_.ownsBody = true;
    c.state_.follower = follower;
}

// Whether the collider is in the world for queries and pairs: a rider of a body
// taken out of the world is out with it.
bool Physics::HostEnabled(const Collider2D& c) {
    const Rigidbody2D* host = c.state_.attached.Get();
    return !host || (host->state_.body && host->state_.body->IsEnabled());
}

void Physics::FileFollower(Collider2D& c) {
    if (!c.state_.follower || !c.state_.proxies.empty() || !HostEnabled(c)) return;
    const int layer = c.GetNode()->Layer();
    for (b2Fixture* f : c.state_.fixtures) c.state_.proxies.push_back(followers_.Add(*f, layer));
}

void Physics::UnfileFollower(Collider2D& c) {
    for (std::int32_t proxy : c.state_.proxies) followers_.Remove(proxy);
    c.state_.proxies.clear();
}

void Physics::RehostRiders(Rigidbody2D& rb) {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (c.state_.attached.Get() != &rb) continue;
        Detach(c);
        Attach(c);
        BuildFixtures(c);
    }
}

void Physics::Detach(Collider2D& c) {
    DestroyFixtures(c);
    if (c.state_.ownsBody && c.state_.body) (c.state_.follower ? *shelf_ : *world_).DestroyBody(c.state_.body);
    c.state_.body = nullptr;
    c.state_.ownsBody = false;
    c.state_.follower = false;
    c.state_.attached.Reset();
}

void Physics::BuildFixtures(Collider2D& c) {
    Node* node = c.GetNode();
    const Affine2D world = Affine2D::FromMatrix(node->LocalToWorld());
    c.state_.seenWorld = world;
    c.state_.seenLayer = node->Layer();
    c.state_.seenVersion = node->TransformVersion();
    c.state_.shapeFrame = world.RelativeTo(c.state_.body->GetTransform());
    sink_.Clear();
    c.BuildShapes(c.state_.shapeFrame, sink_);
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c.state_.fixtures.push_back(c.state_.body->CreateFixture(&def));
    };
    for (const b2PolygonShape& polygon : sink_.Polygons()) add(polygon);
    for (const b2CircleShape& circle : sink_.Circles()) add(circle);
    ++c.state_.shapes;
    FileFollower(c);
    if (Rigidbody2D* host = c.state_.attached.Get()) host->ApplyMass();
}

// Box2D lets a body sleep on a shape that moves away or goes; wake what touches it.
static void WakeTouching(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        if (edge->contact->IsTouching()) edge->other->SetAwake(true);
}

void Physics::DestroyFixtures(Collider2D& c) {
    if (c.state_.fixtures.empty()) return;
    WakeTouching(c.state_.body);
    UnfileFollower(c);
    for (b2Fixture* f : c.state_.fixtures) c.state_.body->DestroyFixture(f);
    c.state_.fixtures.clear();
    ++c.state_.shapes;
    if (Rigidbody2D* host = c.state_.attached.Get(); host && host->state_.body) host->ApplyMass();
}

// Bodies ---------------------------------------------------------------------

void Physics::CreateBody(Rigidbody2D& rb) {
    if (rb.state_.body) return;
    const Affine2D world = Affine2D::FromMatrix(rb.GetNode()->LocalToWorld());
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    def.position = ToB2(world.t);
    def.angle = world.Angle();
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = glm::radians(rb.angularVelocity_);
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.continuous_;
    def.enabled = rb.IsActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.state_.physics = this;
    rb.state_.body = world_->CreateBody(&def);
    rb.state_.seenWorld = world;
    rb.state_.lastXf = rb.state_.body->GetTransform();
    rb.state_.index = bodies_.size();
    bodies_.push_back(&rb);
    rb.GetNode()->Watch();
    rb.ApplyMass();
    ReattachUnder(rb);
}

// Colliders below a new body start moving with it.
void Physics::ReattachUnder(Rigidbody2D& body) {
    std::vector<Collider2D*> found;  // attaching may make more bodies and come back here
    body.GetNode()->GetComponentsInChildren<Collider2D>(found);
    for (Collider2D* c : found) {
        if (!c->state_.inWorld || !c->state_.body) continue;  // not in the world, or being placed now
        if (c->state_.attached.Get() == c->GetNode()->GetComponentInParent<Rigidbody2D>()) continue;
        Detach(*c);
        Attach(*c);
        BuildFixtures(*c);
    }
}

void Physics::EnableBody(Rigidbody2D& rb, bool enabled) {
    if (!rb.state_.body) CreateBody(rb);
    b2Body* body = rb.state_.body;
    if (enabled == body->IsEnabled()) return;
    if (!enabled) {
        for (Collider2D* c : colliders_)
            if (c->state_.attached.Get() == &rb) {
                triggers_.Remove(*c);
                UnfileFollower(*c);
            }
    }
    body->SetEnabled(enabled);
    if (enabled) {
        // Place it where its node is now, and its riders where theirs are.
        const Affine2D unseen{{0, 0}, {0, 0}, {0, 0}};
        rb.state_.seenWorld = unseen;
        SyncBody(rb);
        for (Collider2D* c : colliders_)
            if (c->state_.attached.Get() == &rb) {
                c->state_.seenWorld = unseen;
                c->state_.seenVersion = Collider2D::State::kUnseenVersion;
                FileFollower(*c);
                TriggerTracker::LookAgain(*c);
            }
        resyncNeeded_ = true;
    }
}

void Physics::DestroyBody(Rigidbody2D& rb) {
    b2Body* body = rb.state_.body;
    if (!body) return;
    std::vector<Collider2D*> riders;
    for (Collider2D* c : colliders_)
        if (c->state_.attached.Get() == &rb) riders.push_back(c);
    for (Collider2D* c : riders) Detach(*c);
    world_->DestroyBody(body);
    rb.state_.body = nullptr;
    rb.GetNode()->Unwatch();
    const std::size_t index = rb.state_.index;
    bodies_[index] = bodies_.back();
    bodies_[index]->state_.index = index;
    bodies_.pop_back();
    // What rode on the body now follows its node, or the next body above.
    for (Collider2D* c : riders) {
        Attach(*c, &rb);
        BuildFixtures(*c);
    }
}

// Joints ---------------------------------------------------------------------

void Physics::AddJoint(HingeJoint2D& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
    joint.TryCreate(*world_);
}

void Physics::RemoveJoint(HingeJoint2D& joint) {
    joint.DestroyIn(*world_);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

void Physics::SyncJoints() {
    for (HingeJoint2D* joint : joints_)
        if (!joint->Joint()) joint->TryCreate(*world_);
}

// The step -------------------------------------------------------------------

void Physics::SyncBody(Rigidbody2D& rb) {
    const Affine2D world = Affine2D::FromMatrix(rb.GetNode()->LocalToWorld());
    if (world == rb.state_.seenWorld) return;
    b2Body* body = rb.state_.body;
    if (!body->IsEnabled()) return;
    rb.state_.seenWorld = world;
    body->SetTransform(ToB2(world.t), world.Angle());
    rb.state_.lastXf = body->GetTransform();
}

void Physics::SyncCollider(Collider2D& c) {
    Node* node = c.GetNode();
    const unsigned version = node->TransformVersion();
    const int layer = node->Layer();
    if (version == c.state_.seenVersion && layer == c.state_.seenLayer) return;
    const Affine2D world = Affine2D::FromMatrix(node->LocalToWorld());
    if (world == c.state_.seenWorld && layer == c.state_.seenLayer) {
        c.state_.seenVersion = version;
        return;
    }
    // A body out of the world is looked at again when it is back; a follower's never enters it.
    if (!c.state_.follower && !c.state_.body->IsEnabled()) return;
    c.state_.seenVersion = version;
    if (layer != c.state_.seenLayer) {
        c.state_.seenLayer = layer;
        for (b2Fixture* f : c.state_.fixtures) f->Refilter();
        // A follower is filed by its layer.
        if (!c.state_.proxies.empty()) {
            UnfileFollower(c);
            FileFollower(c);
        }
    }
    if (world == c.state_.seenWorld) return;
    c.state_.seenWorld = world;
    b2Body* body = c.state_.body;
    if (c.state_.follower) {
        const b2Vec2 from = body->GetPosition();
        body->SetTransform(ToB2(world.t), world.Angle());
        const b2Vec2 displacement = body->GetPosition() - from;
        for (std::size_t i = 0; i < c.state_.proxies.size(); ++i)
            followers_.Move(c.state_.proxies[i], *c.state_.fixtures[i], displacement);
    } else if (c.state_.ownsBody) {
        WakeTouching(body);
        body->SetTransform(ToB2(world.t), world.Angle());
    }
    // A body moving its riders along leaves their shapes as they are; a node
    // scaled, or moved against its body, needs them built again.
    if (!world.RelativeTo(body->GetTransform()).NearlyEquals(c.state_.shapeFrame, 1e-5f)) RebuildCollider(c);
}

namespace {
// The node tree bumps a count on every change of a transform or a layer, so a
// sync skips its walk over every body and collider when nothing moved since the last.
bool NothingMovedSince(std::uint64_t& seen) {
    const std::uint64_t now = Node::TransformEpoch();
    if (now == seen) return true;
    seen = now;
    return false;
}
}  // namespace

// Only the bodies and colliders whose nodes moved are placed, in the order of the
// module's lists (bodies first), the order a walk over everything would place them
// in: the order Box2D hears of moves decides the order of its contacts.
void Physics::SyncTransforms() {
    if (!resyncNeeded_ && NothingMovedSince(syncedEpoch_)) return;
    Node::TakeMovedWatched(movedNodes_);
    if (resyncNeeded_) {
        resyncNeeded_ = false;
        for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
        for (Collider2D* c : colliders_) SyncCollider(*c);
        return;
    }
    movedBodies_.clear();
    movedColliders_.clear();
    for (Node* node : movedNodes_) {
        if (auto* rb = node->GetComponent<Rigidbody2D>(); rb && rb->state_.body && rb->state_.physics == this)
            movedBodies_.push_back(rb);
        nodeColliders_.clear();
        node->GetComponents<Collider2D>(nodeColliders_);
        for (Collider2D* c : nodeColliders_)
            if (c->state_.inWorld && c->state_.physics == this) movedColliders_.push_back(c);
    }
    std::sort(movedBodies_.begin(), movedBodies_.end(),
              [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->state_.index < b->state_.index; });
    std::sort(movedColliders_.begin(), movedColliders_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->state_.index < b->state_.index; });
    for (Rigidbody2D* rb : movedBodies_) SyncBody(*rb);
    for (Collider2D* c : movedColliders_) SyncCollider(*c);
}

void Physics::BeginMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        auto& s = rb->state_;
        if (!s.movePosition && !s.moveRotation) continue;
        b2Body* body = s.body;
        s.velocityBeforeMove = ToGlm(body->GetLinearVelocity());
        s.angularBeforeMove = body->GetAngularVelocity();
        if (s.movePosition) body->SetLinearVelocity(ToB2((*s.movePosition - ToGlm(body->GetPosition())) / dt));
        if (s.moveRotation) body->SetAngularVelocity((*s.moveRotation - body->GetAngle()) / dt);
        s.moving = true;
    }
}

// Whether a kinematic body moved, so that the triggers following its node must be placed again.
bool Physics::WriteBack() {
    bool kinematicMoved = false;
    for (Rigidbody2D* rb : bodies_) {
        auto& s = rb->state_;
        b2Body* body = s.body;
        if (s.moving) {
            // Kinematic moves land exactly; dynamic ones go where the contacts let them.
            if (body->GetType() == b2_kinematicBody)
                body->SetTransform(s.movePosition ? ToB2(*s.movePosition) : body->GetPosition(),
                                   s.moveRotation ? *s.moveRotation : body->GetAngle());
            body->SetLinearVelocity(ToB2(s.velocityBeforeMove));
            body->SetAngularVelocity(s.angularBeforeMove);
            s.movePosition.reset();
            s.moveRotation.reset();
            s.moving = false;
        }
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        const b2Transform& xf = body->GetTransform();
        if (xf.p == s.lastXf.p && xf.q.s == s.lastXf.q.s && xf.q.c == s.lastXf.q.c) continue;
        Node* node = rb->GetNode();
        const float turn = xf.q.GetAngle() - s.lastXf.q.GetAngle();
        node->SetPosition({xf.p.x, xf.p.y, node->Position().z});
        if (turn != 0.0f) node->SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * node->Rotation());
        s.seenWorld = Affine2D::FromMatrix(node->LocalToWorld());
        s.lastXf = xf;
        kinematicMoved = kinematicMoved || body->GetType() == b2_kinematicBody;
    }
    return kinematicMoved;
}

void Physics::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    SyncTransforms();
    SyncJoints();
    BeginMoves(dt);
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    if (WriteBack()) SyncTransforms();
    triggers_.Update(colliders_, *this, settings_.matrix);
    triggers_.Dispatch();
}

void Physics::EndFrame() {
    // Exits of colliders that left the world during the frame, even when no step ran.
    if (triggers_.HasPending()) triggers_.Dispatch();
}

void Physics::Shutdown() {
    shuttingDown_ = true;
    triggers_.Clear();
}

Physics& InstallPhysics(Engine& engine) {
    if (Physics* existing = engine.GetModule<Physics>()) return *existing;
    Resources* resources = engine.GetModule<Resources>();
    PhysicsSettings settings = resources ? PhysicsSettings::From(resources->Settings()) : PhysicsSettings{};
    return engine.EmplaceModule<Physics>(std::move(settings));
}

}  // namespace engine
