/*
 * Swaps a skeleton's animated bones for Box2D bodies and copies the bodies' motion back into the
 * bones. Apply builds bodies, shapes and joints from the current pose, then listens to the
 * animation's UpdateWorld event; PoseFromBodies runs on that event and overwrites what the
 * animation gave those bones. The list of limbs ties it together: it holds the bodies, the masses
 * to restore when shapes come and go, and the last pose's values. Remove undoes Apply and must run
 * before the component goes away, because the listener holds a pointer to it.
 */
#include "skeleton/SkeletonRagdoll2D.h"

#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "skeleton/RagdollWorld.h"
#include "skeleton/SkeletonAnimation.h"

namespace skeleton {
namespace {

// Each ragdoll is one collision group, so its limbs pass through each other.
int NextGroup() {
    static int group = 0;
    // Box2D never collides shapes that share a negative group. Numbers run -1, -2 and so on to
    // -30000, then start again at -1, which keeps them inside the 16 bits of a filter's group.
    group = group <= -30000 ? -1 : group - 1;
    return group;
}

bool InSubtree(const SkeletonData& data, int bone, int root) {
    // The walk goes up through the parents, so the root counts as part of its own subtree; a
    // negative parent ends it.
    for (int b = bone; b >= 0; b = data.bones[static_cast<std::size_t>(b)].parent)
        if (b == root) return true;
    return false;
}

// A bone's local values and world transform.
std::array<float, 11> BoneValues(const Bone& bone) {
    return {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
}

void SetBoneValues(Bone& bone, const std::array<float, 11>& v) {
    bone.x = v[0], bone.y = v[1], bone.rotation = v[2], bone.scaleX = v[3], bone.scaleY = v[4];
    bone.a = v[5], bone.b = v[6], bone.c = v[7], bone.d = v[8], bone.worldX = v[9], bone.worldY = v[10];
}

bool SameBits(const std::array<float, 11>& a, const std::array<float, 11>& b) {
    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ here, and a NaN equals
    // itself. A match therefore means exactly the same input.
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// The bodies of a fall on this thread, by bone: one list for every fall.
std::vector<b2Body*>& BodiesByBone() {
    // The contents mean something only within one Apply, which refills the list before using it.
    thread_local std::vector<b2Body*> byBone;
    return byBone;
}

}  // namespace

SkeletonRagdoll2D::SkeletonRagdoll2D(const SkeletonRagdoll2D& other)
    : engine::ComponentT<SkeletonRagdoll2D>(other),
      rootBoneName_(other.rootBoneName_),
      thickness_(other.thickness_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      colliderLayer_(other.colliderLayer_) {}  // a copy starts without bodies

void SkeletonRagdoll2D::Awake() {
    SkeletonAnimation* animation = GetComponent<SkeletonAnimation>();
    const Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) return;  // sized at the first fall instead
    const std::size_t bones = skeleton->Bones().size();
    bodies_.reserve(bones);
    if (BodiesByBone().capacity() < bones) BodiesByBone().reserve(bones);
    // The fall's listener goes on this list; adding one now leaves the list its room.
    animation->UpdateWorld.Remove(animation->UpdateWorld.Add([](SkeletonAnimation&) {}));
}

bool SkeletonRagdoll2D::Apply() {
    // A second Apply starts afresh from the present pose, and an Apply that fails leaves no
    // earlier ragdoll behind.
    Remove();
    RagdollWorld* world = RagdollWorld::Find();
    SkeletonAnimation* animation = GetComponent<SkeletonAnimation>();
    if (!world || !animation) return false;
    animation->Initialize();
    Skeleton* skeleton = animation->GetSkeleton();
    const int root = skeleton ? skeleton->Data().FindBone(rootBoneName_) : -1;
    if (root < 0) return false;
    animation_ = animation;

    group_ = NextGroup();
    std::vector<b2Body*>& byBone = BodiesByBone();
    // Null marks a bone that has no body, which is how the root's parent is told apart when joints
    // are made.
    byBone.assign(skeleton->Bones().size(), nullptr);
    bodies_.reserve(skeleton->Bones().size());  // one list, kept for the next life of a pooled unit
    for (Bone& bone : skeleton->Bones()) {
        const int index = bone.data->index;
        if (!InSubtree(skeleton->Data(), index, root)) continue;
        const glm::vec3 origin = animation->BoneWorldPosition(bone);
        // The bone's x axis in world space gives both angle and scale. For a bone of length 2 and
        // an axis of (0, 1.5), the body is turned 90 degrees and the limb is 3 long.
        const glm::vec2 axis = animation->SkeletonToWorldDirection({bone.a, bone.c});
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(origin.x, origin.y);
        def.angle = std::atan2(axis.y, axis.x);
        def.gravityScale = gravityScale_;
        Limb limb{index, world->World().CreateBody(&def), bone.data->length * glm::length(axis), {}};
        AddShape(limb);
        limb.body->GetMassData(&limb.mass);
        // Density 1 makes the first mass equal to the shape's area; inertia grows in proportion to
        // mass, so one factor serves both. A box 1 long and 0.2 thick weighs 0.2, so a mass of 1
        // gives a factor of 5.
        const float scale = limb.mass.mass > 0.0f ? mass_ / limb.mass.mass : 1.0f;
        limb.mass.I *= scale;
        limb.mass.mass = mass_;
        limb.body->SetMassData(&limb.mass);
        byBone[static_cast<std::size_t>(index)] = limb.body;
        // This relies on the bone list having parents first: a parent met later would still be
        // null here and the limb would fall unjoined.
        if (index != root && bone.parent >= 0 && byBone[static_cast<std::size_t>(bone.parent)]) {
            b2RevoluteJointDef joint;
            joint.Initialize(byBone[static_cast<std::size_t>(bone.parent)], limb.body, def.position);
            world->World().CreateJoint(&joint);
        }
        bodies_.push_back(limb);
    }
    shapes_ = true;
    world->Track(*this);
    listener_ = animation->UpdateWorld.Add([this](SkeletonAnimation&) { PoseFromBodies(); });
    return true;
}

void SkeletonRagdoll2D::AddShape(const Limb& limb) {
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (limb.length > 0.0f) {
        // SetAsBox takes half sizes and a centre. Length 3 and thickness 0.2 give halves of 1.5
        // and 0.1 about (1.5, 0), so the box runs from the body's origin, where the joint sits, to
        // the bone's tip.
        box.SetAsBox(limb.length * 0.5f, thickness_ * 0.5f, b2Vec2(limb.length * 0.5f, 0.0f), 0.0f);
        fixture.shape = &box;
    } else {
        circle.m_radius = thickness_ * 0.5f;
        fixture.shape = &circle;
    }
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    fixture.filter = ShapeFilter();
    limb.body->CreateFixture(&fixture);
}

b2Filter SkeletonRagdoll2D::ShapeFilter() const {
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(group_);
    // The category has sixteen bits, so the mask keeps the shift within 0 to 15; layer 3 gives 8.
    filter.categoryBits = static_cast<uint16>(1u << (colliderLayer_ & 15));
    return filter;
}

void SkeletonRagdoll2D::SetShapes(bool on) {
    if (on == shapes_ || bodies_.empty()) return;
    shapes_ = on;
    for (const Limb& limb : bodies_) {
        // Adding or taking a shape works the mass out again from the shapes (and
        // moves the velocity with the centre); the limb keeps the mass and the
        // motion it had.
        const b2Vec2 velocity = limb.body->GetLinearVelocity();
        if (on)
            AddShape(limb);
        else
            while (b2Fixture* f = limb.body->GetFixtureList()) limb.body->DestroyFixture(f);
        limb.body->SetMassData(&limb.mass);
        // This comes last because SetMassData can also change the velocity when it moves the
        // centre of mass.
        limb.body->SetLinearVelocity(velocity);
    }
}

bool SkeletonRagdoll2D::Bounds(b2AABB& box, b2AABB& swept, float time) const {
    if (bodies_.empty()) return false;
    // The box starts inside out, so the first limb's bounds replace both corners.
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    swept = box;
    for (const Limb& limb : bodies_) {
        // A circle about the limb's centre of mass holds it however it turns.
        const b2Vec2 centre = limb.body->GetWorldCenter();
        // No point of the shape lies farther from the body's origin than length plus half the
        // thickness, so adding the centre's distance to that origin covers it. With length 3,
        // thickness 0.2 and the centre 1.5 away, the reach is 4.7.
        const float reach = b2Distance(centre, limb.body->GetPosition()) + limb.length + thickness_;
        const b2Vec2 r(reach, reach);
        box.lowerBound = b2Min(box.lowerBound, centre - r);
        box.upperBound = b2Max(box.upperBound, centre + r);
        // Taking both the present and the future centre keeps the swept box around the still one.
        // At velocity (4, 0) and time 0.5 it extends 2 further right.
        const b2Vec2 ahead = centre + time * limb.body->GetLinearVelocity();
        swept.lowerBound = b2Min(swept.lowerBound, b2Min(centre, ahead) - r);
        swept.upperBound = b2Max(swept.upperBound, b2Max(centre, ahead) + r);
    }
    return true;
}

void SkeletonRagdoll2D::Remove() {
    if (SkeletonAnimation* animation = animation_.Get(); animation && listener_) animation->UpdateWorld.Remove(listener_);
    listener_ = 0;
    animation_.Reset();
    if (RagdollWorld* world = RagdollWorld::Find()) {
        // The world is told while the bodies still exist. Without a ragdoll world the pointers are
        // only dropped, by the clear below.
        if (!bodies_.empty()) world->Forget(*this);
        for (const Limb& limb : bodies_) world->World().DestroyBody(limb.body);  // takes its joints along
    }
    bodies_.clear();
    shapes_ = false;
}

bool SkeletonRagdoll2D::NodeHeld(const glm::mat4& world) {
    // Any changed bit of the matrix counts as movement, and the flag makes the first call miss
    // whatever the stored matrix holds.
    const bool held = nodeKnown_ && std::memcmp(&world, &nodeWorld_, sizeof world) == 0;
    if (!held) {
        nodeWorld_ = world;
        toSkeleton_ = glm::inverse(world);
        nodeKnown_ = true;
    }
    return held;
}

void SkeletonRagdoll2D::PoseFromBodies() {
    SkeletonAnimation* animation = animation_.Get();
    Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // The node holds still while its bones are posed: one inverse serves every limb,
    // and the last pose's while the node stays where it was.
    const engine::Node* node = animation->GetNode();
    // This must run before intoSkeleton is used, because NodeHeld refreshes the inverse which that
    // lambda reads.
    const bool nodeHeld = node && NodeHeld(node->LocalToWorld());
    auto intoSkeleton = [&](float x, float y) {
        if (!node) return glm::vec2(x, y);
        const glm::vec4 q = toSkeleton_ * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(q.x, q.y);
    };
    // Bodies come parents first, so each bone's parent world is already final.
    for (Limb& limb : bodies_) {
        Bone& bone = skeleton->Bones()[static_cast<std::size_t>(limb.bone)];
        const Bone* parent = bone.parent >= 0 ? &skeleton->Bones()[static_cast<std::size_t>(bone.parent)] : nullptr;
        const b2Vec2 p = limb.body->GetPosition();
        const float angle = limb.body->GetAngle();
        // Together with the node's matrix these are all the inputs to the bone's result. A new
        // input to the calculation below must join this list, or a limb could keep an outdated
        // pose.
        const std::array<float, 11> read = {p.x, p.y, angle,
                                            parent ? parent->a : skeleton->ScaleX(), parent ? parent->b : 0.0f,
                                            parent ? parent->c : 0.0f, parent ? parent->d : skeleton->ScaleY(),
                                            parent ? parent->worldX : 0.0f, parent ? parent->worldY : 0.0f,
                                            bone.scaleX, bone.scaleY};
        if (nodeHeld && limb.posed && SameBits(read, limb.read)) {
            // What it reads is as it was, so the bone gets what it got then (the
            // animation may have put its own values in since).
            SetBoneValues(bone, limb.wrote);
            continue;
        }

        const glm::vec2 origin = intoSkeleton(p.x, p.y);
        // A second point one unit along the body's x axis carries the direction through the node's
        // whole matrix, mirroring and scale included; subtracting the origin removes the
        // translation.
        const glm::vec2 tip = intoSkeleton(p.x + std::cos(angle), p.y + std::sin(angle));
        glm::vec2 position = origin, axis = tip - origin;
        if (parent) {
            const float det = parent->a * parent->d - parent->b * parent->c;
            // A parent squashed flat has no inverse, so the values then stay in skeleton space
            // instead of being divided by almost zero. Otherwise, for a parent turned 90 degrees
            // (a 0, b -1, c 1, d 0), an offset of (0, 2) becomes (2, 0).
            if (std::abs(det) > 1e-12f) {
                auto back = [&](glm::vec2 v) { return glm::vec2(parent->d * v.x - parent->b * v.y, -parent->c * v.x + parent->a * v.y) / det; };
                position = back(origin - parent->WorldPosition());
                axis = back(axis);
            }
        }
        bone.x = position.x;
        bone.y = position.y;
        // A negative scaleX points the bone's x axis backwards, so half a turn is added to cancel
        // it: an axis at 30 degrees is stored as 210.
        bone.rotation = glm::degrees(std::atan2(axis.y, axis.x)) + (bone.scaleX < 0.0f ? 180.0f : 0.0f);
        // Children later in the loop read this bone's world transform, so it cannot wait until the
        // end.
        skeleton->UpdateBoneWorldTransform(bone);
        limb.posed = true;
        limb.read = read;
        limb.wrote = BoneValues(bone);
    }
    // Bones below the ragdoll's bones but outside it do not exist (the whole subtree is in it).
}

b2Body* SkeletonRagdoll2D::BodyOf(std::string_view boneName) const {
    SkeletonAnimation* animation = animation_.Get();
    if (!animation || !animation->GetSkeleton()) return nullptr;
    const int index = animation->GetSkeleton()->Data().FindBone(boneName);
    // An unknown name gives a negative index, which matches no limb and so ends in null.
    for (const Limb& limb : bodies_)
        if (limb.bone == index) return limb.body;
    return nullptr;
}

bool SkeletonRagdoll2D::AddForce(std::string_view boneName, glm::vec2 force) {
    b2Body* body = BodyOf(boneName);
    if (!body) return false;
    // The last argument wakes a sleeping body, which would otherwise ignore the force. Acting at
    // the centre of mass, the force itself adds no spin.
    body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    return true;
}

void SkeletonRagdoll2D::SetColliderLayer(int layer) {
    colliderLayer_ = layer;  // shapes taken out come back with it
    for (const Limb& limb : bodies_)
        for (b2Fixture* f = limb.body->GetFixtureList(); f; f = f->GetNext()) {
            // Starting from the present filter keeps the group, so the limbs still pass through
            // each other.
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = static_cast<uint16>(1u << (layer & 15));
            f->SetFilterData(filter);
        }
}

void SkeletonRagdoll2D::OnDisable() { Remove(); }

void SkeletonRagdoll2D::OnDestroy() { Remove(); }

void SkeletonRagdoll2D::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    rootBoneName_ = reader.Get<std::string>(fields, "rootBoneName", rootBoneName_);
    thickness_ = reader.Get<float>(fields, "thickness", thickness_);
    mass_ = reader.Get<float>(fields, "mass", mass_);
    gravityScale_ = reader.Get<float>(fields, "gravityScale", gravityScale_);
    if (auto it = fields.find("colliderLayer"); it != fields.end()) colliderLayer_ = reader.Layer(*it);
}

}  // namespace skeleton
