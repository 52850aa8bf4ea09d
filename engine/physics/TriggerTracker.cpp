#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include <box2d/box2d.h>

#include "engine/core/Hooks.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return static_cast<std::uint64_t>(a) << 32 | b;
}

bool InvolvesSerial(std::uint64_t key, std::uint32_t serial) {
    return static_cast<std::uint32_t>(key >> 32) == serial || static_cast<std::uint32_t>(key) == serial;
}

}  // namespace

TriggerTracker::Side TriggerTracker::SideOf(Collider2D* collider) {
    Rigidbody2D* body = collider->AttachedRigidbody();
    return {collider, collider->GetNode(), body ? body->GetNode() : nullptr};
}

// The collider's pairs as they are now: with everything its box meets that is on
// a body in the world, or with everything on a body when it is on one itself.
void TriggerTracker::FindTouching(Collider2D& mover, const Physics& physics, const CollisionMatrix& matrix) {
    struct Query : b2QueryCallback {
        Collider2D* self;
        const b2Fixture* fixture;
        std::uint32_t layers;  // those its layer meets
        std::vector<Found>* found;
        bool ReportFixture(b2Fixture* other) override {
            Collider2D* c = Physics::ColliderOf(other);
            if (!c || c == self || other->GetBody() == fixture->GetBody()) return true;
            // The world's shapes are not sorted by layer: most that are met here
            // (a team's own missiles) are turned away by their layer.
            const Collider2D::State::Tracked& seen = c->state_.tracked;
            const auto layer = static_cast<unsigned>(seen.layer);
            if (layer >= 32u || (layers >> layer & 1u) == 0) return true;
            if (c->AttachedRigidbody() && c->AttachedRigidbody() == self->AttachedRigidbody()) return true;
            if (!self->IsTrigger() && !c->IsTrigger()) return true;
            if (!self->state_.tracked.searches && !seen.searches) return true;
            // Two colliders that both look find their pair from the older one's side only.
            if (seen.changed && c->Serial() < self->Serial()) return true;
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, fixture->GetBody()->GetTransform(),
                               other->GetBody()->GetTransform()))
                return true;
            const bool selfFirst = self->Serial() < c->Serial();
            found->push_back({KeyOf(self->Serial(), c->Serial()), selfFirst ? self : c, selfFirst ? c : self});
            return true;
        }
    } query;
    query.self = &mover;
    const std::uint32_t layers = matrix.Row(mover.GetNode()->Layer());
    query.layers = layers;
    query.found = &found_;
    for (b2Fixture* fixture : mover.Fixtures()) {
        query.fixture = fixture;
        // A fixture out of the world has no broad-phase box of its own; its shape's box is where it is now.
        b2AABB box;
        if (fixture->GetBody()->IsEnabled()) {
            box = fixture->GetAABB(0);
        } else {
            fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
        }
        physics.QueryAABB(query, box, layers);
    }
}

// Where the collider's shapes are: a body of its own sits where its node was last
// seen, a shared one wherever the body went.
void TriggerTracker::PoseOf(const Collider2D& collider, float (&pose)[4]) {
    const Collider2D::State& s = collider.state_;
    if (s.follower || s.ownsBody) {
        pose[0] = s.seenWorld.t.x;
        pose[1] = s.seenWorld.t.y;
        pose[2] = s.seenWorld.x.x;
        pose[3] = s.seenWorld.x.y;
        return;
    }
    const b2Transform& xf = s.body->GetTransform();
    pose[0] = xf.p.x;
    pose[1] = xf.p.y;
    pose[2] = xf.q.s;
    pose[3] = xf.q.c;
}

// Reads only what the collider keeps itself (and a shared body's pose): the scan
// goes over every collider every step. Whatever changes its hosting or filing
// either makes its shapes again or has it looked at afresh.
bool TriggerTracker::Look(Collider2D& collider) const {
    Collider2D::State& s = collider.state_;
    Collider2D::State::Tracked& seen = s.tracked;
    const bool known = seen.round == round_ && seen.shapes == s.shapes;
    float pose[4] = {};
    if (s.body) PoseOf(collider, pose);
    const bool changed = !known || seen.layer != s.seenLayer || !std::equal(std::begin(pose), std::end(pose), std::begin(seen.pose));
    if (!known) {
        seen.round = round_;
        seen.shapes = s.shapes;
        seen.visible = !s.fixtures.empty() && (s.follower ? !s.proxies.empty() : s.body->IsEnabled());
        const Rigidbody2D* host = s.attached.Get();
        seen.searches = host && host->Body() && host->Body()->IsEnabled();
    }
    seen.layer = s.seenLayer;
    std::copy(std::begin(pose), std::end(pose), std::begin(seen.pose));
    seen.changed = changed;
    return changed;
}

// A pair stands while neither side changed; a side gone changed.
bool TriggerTracker::Stands(const Pair& pair) {
    const Collider2D* a = pair.a.collider.Get();
    const Collider2D* b = pair.b.collider.Get();
    return a && b && !a->state_.tracked.changed && !b->state_.tracked.changed;
}

void TriggerTracker::Update(const std::vector<Collider2D*>& colliders, const Physics& physics, const CollisionMatrix& matrix) {
    found_.clear();
    changed_.clear();
    for (Collider2D* collider : colliders)
        if (Look(*collider)) changed_.push_back(collider);
    for (Collider2D* collider : changed_)
        if (collider->state_.tracked.visible) FindTouching(*collider, physics, matrix);
    std::sort(found_.begin(), found_.end());
    // A collider of several shapes meets another by more than one.
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());

    // Every pair found has a changed side, so it is never one that stands.
    next_.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && touching_[i].key < found_[j].key)) {
            if (Stands(touching_[i])) {
                next_.push_back(std::move(touching_[i]));
            } else {
                events_.push_back({false, touching_[i].a, touching_[i].b});
            }
            ++i;
        } else if (i == touching_.size() || found_[j].key < touching_[i].key) {
            Pair pair{found_[j].key, SideOf(found_[j].a), SideOf(found_[j].b)};
            events_.push_back({true, pair.a, pair.b});
            next_.push_back(std::move(pair));
            ++j;
        } else {
            next_.push_back(std::move(touching_[i]));
            ++i;
            ++j;
        }
    }
    touching_.swap(next_);
}

void TriggerTracker::LookAgain(Collider2D& collider) { collider.state_.tracked.round = 0; }

void TriggerTracker::Remove(Collider2D& collider) {
    // Whatever it touches when it is back is looked for again.
    LookAgain(collider);
    const std::uint32_t serial = collider.Serial();
    auto gone = std::remove_if(touching_.begin(), touching_.end(), [&](const Pair& pair) {
        if (!InvolvesSerial(pair.key, serial)) return false;
        events_.push_back({false, pair.a, pair.b});
        return true;
    });
    touching_.erase(gone, touching_.end());
}

void TriggerTracker::Reserve(std::size_t colliders) {
    const std::size_t pairs = colliders * kPairsPerCollider;
    if (touching_.capacity() >= pairs) return;
    // Twice as many, so that a crowd joining one by one reserves a few times only.
    for (auto* list : {&touching_, &next_}) list->reserve(2 * pairs);
    found_.reserve(2 * pairs);
    changed_.reserve(2 * colliders);
    events_.reserve(2 * pairs);
}

void TriggerTracker::Deliver(const Side& to, Collider2D* other, bool enter) {
    Node* nodes[2] = {to.node.Get(), to.bodyNode.Get()};
    if (nodes[1] == nodes[0]) nodes[1] = nullptr;
    const char* hook = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    for (Node* node : nodes) {
        if (!node || !node->ActiveInHierarchy() || node->IsDestroying()) continue;
        // Components added by a hook wait for the next change.
        const std::size_t count = node->Components().size();
        for (std::size_t k = 0; k < count && k < node->Components().size(); ++k) {
            Component* component = node->Components()[k].get();
            if (component->IsDestroying()) continue;
            hooks::Guarded(component, hook, [&] {
                if (enter) {
                    component->OnTriggerEnter2D(other);
                } else {
                    component->OnTriggerExit2D(other);
                }
            });
        }
    }
}

void TriggerTracker::Dispatch() {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];  // a copy: hooks may queue more
        Deliver(event.a, event.b.collider.Get(), event.enter);
        Deliver(event.b, event.a.collider.Get(), event.enter);
    }
    events_.clear();
}

void TriggerTracker::Clear() {
    ++round_;
    touching_.clear();
    next_.clear();
    events_.clear();
}

}  // namespace engine
