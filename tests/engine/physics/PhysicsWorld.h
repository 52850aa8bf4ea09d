/*
 * Gives physics tests a ready engine and short helpers that build nodes with colliders, plus a
 * component that records trigger calls. googletest makes a fresh fixture object per test, so each
 * test gets its own Engine, and SetUp then installs resources and physics into it. `physics` is
 * null until SetUp has run.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/FixtureConfig.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"

// A headless engine with resources and physics over the physics fixtures.
class PhysicsWorld : public ::testing::Test {
protected:
    // Static because the `engine` member below is initialised from it while the fixture is still
    // being constructed.
    static engine::EngineConfig Config() { return FixtureConfig("physics"); }
    void SetUp() override {
        engine::RegisterPhysicsComponents();
        engine::InstallResources(engine);
        physics = &engine::InstallPhysics(engine);
    }

    int Layer(const char* name) const { return engine::LayerMask::NameToLayer(name); }

    // A node at `position` on `layer` with a box collider.
    engine::BoxCollider2D* Box(glm::vec2 position, glm::vec2 size, const char* layer = "Default",
                               engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::Create("Box", parent);
        node->SetLayer(Layer(layer));
        // Given in world space, so it holds under a placed parent too; the collider is added once
        // layer and position are set.
        node->SetPosition({position, 0.0f});
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    engine::CircleCollider2D* Circle(glm::vec2 position, float radius, const char* layer = "Default") {
        engine::Node* node = engine::Node::Create("Circle");
        node->SetLayer(Layer(layer));
        node->SetPosition({position, 0.0f});
        auto* circle = node->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }

    engine::Engine engine{Config()};
    engine::Physics* physics = nullptr;
};

// Records the trigger calls its node receives.
struct TriggerLog : engine::ComponentT<TriggerLog> {
    struct Call {
        bool enter;
        engine::Collider2D* other;
    };
    // One list for both kinds keeps the order in which enters and exits came.
    std::vector<Call> calls;
    void OnTriggerEnter2D(engine::Collider2D* other) override { calls.push_back({true, other}); }
    void OnTriggerExit2D(engine::Collider2D* other) override { calls.push_back({false, other}); }
    // A true flag adds 1, so this counts the enters, and the rest of the calls are exits.
    int Enters() const {
        int n = 0;
        for (const Call& c : calls) n += c.enter;
        return n;
    }
    int Exits() const { return static_cast<int>(calls.size()) - Enters(); }
};
