#include "engine/physics/TriggerTracker.h"

#include <algorithm>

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

void TriggerTracker::FindTouching(Collider2D& mover, const Physics& physics, const CollisionMatrix& matrix) {
    struct Query : b2QueryCallback {
        Collider2D* self;
        const b2Fixture* fixture;
        const CollisionMatrix* matrix;
        std::vector<Found>* found;
        bool ReportFixture(b2Fixture* other) override {
            Collider2D* c = Physics::ColliderOf(other);
            if (!c || c == self || other->GetBody() == fixture->GetBody()) return true;
            if (c->AttachedRigidbody() && c->AttachedRigidbody() == self->AttachedRigidbody()) return true;
            if (!self->IsTrigger() && !c->IsTrigger()) return true;
            // Two colliders on bodies are paired from the older one's side only.
            if (c->AttachedRigidbody() && c->Serial() < self->Serial()) return true;
            if (!matrix->ShouldCollide(self->GetNode()->Layer(), c->GetNode()->Layer())) return true;
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, fixture->GetBody()->GetTransform(),
                               other->GetBody()->GetTransform()))
                return true;
            const bool selfFirst = self->Serial() < c->Serial();
            found->push_back({KeyOf(self->Serial(), c->Serial()), selfFirst ? self : c, selfFirst ? c : self});
            return true;
        }
    } query;
    query.self = &mover;
    query.matrix = &matrix;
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
        physics.QueryAABB(query, box, matrix.Row(mover.GetNode()->Layer()));
    }
}

void TriggerTracker::Update(const std::vector<Collider2D*>& colliders, const Physics& physics, const CollisionMatrix& matrix) {
    found_.clear();
    // Every pair has a side on a body, so only those sides search: a crowd of
    // triggers that follow their nodes does not search itself.
    for (Collider2D* collider : colliders)
        if (const Rigidbody2D* body = collider->AttachedRigidbody(); body && body->Body() && body->Body()->IsEnabled())
            FindTouching(*collider, physics, matrix);
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());

    next_.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && touching_[i].key < found_[j].key)) {
            events_.push_back({false, touching_[i].a, touching_[i].b});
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

void TriggerTracker::Remove(const Collider2D& collider) {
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
    touching_.clear();
    next_.clear();
    events_.clear();
}

}  // namespace engine
