// Physics queries in a world shaped like a battle: 300 colliders (a third on
// kinematic bodies, half of all triggers), 600 rays and 300 shape overlaps per batch.
#include <array>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct Field {
    Engine engine;
    Physics* physics;
    std::uint32_t seed = 12345;

    float Next(float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    Field() : physics(&InstallPhysics(engine)) {
        for (int i = 0; i < 300; ++i) {
            Node* node = Node::Create("Unit");
            node->SetPosition({Next(-7, 30), Next(-3, 5), 0});
            node->SetLayer(8 + i % 4);
            if (i % 3 == 0) node->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            if (i % 2 == 0) {
                node->AddComponent<BoxCollider2D>()->SetSize({Next(0.3f, 1.2f), Next(0.3f, 1.5f)});
            } else {
                node->AddComponent<CircleCollider2D>()->SetRadius(Next(0.2f, 0.6f));
            }
            if (i % 2 == 1 || i % 5 == 0) node->GetComponent<Collider2D>()->SetIsTrigger(true);
        }
        engine.StepFrames(2);
    }
};

void QueryBatch(benchmark::State& state) {
    Field field;
    Physics& physics = *field.physics;
    std::array<glm::vec2, 600> origins;
    std::array<glm::vec2, 300> centres;
    for (auto& o : origins) o = {field.Next(-7, 30), field.Next(-3, 5)};
    for (auto& c : centres) c = {field.Next(-7, 30), field.Next(-3, 5)};
    std::array<RaycastHit2D, 10> hits;
    std::array<Collider2D*, 10> found;
    const std::int32_t mask = (1 << 8) | (1 << 9);
    for (auto _ : state) {
        int total = 0;
        for (std::size_t i = 0; i < origins.size(); ++i) {
            // Mostly the short foot and side rays of the characters, some long aims.
            const bool longRay = i % 3 == 0;
            const glm::vec2 direction = i % 2 == 0 ? glm::vec2(0, -1) : glm::vec2(1, 0);
            total += physics.Raycast(origins[i], direction, longRay ? 10.0f : 0.38f, mask) ? 1 : 0;
        }
        for (std::size_t i = 0; i < centres.size(); ++i) {
            if (i % 2 == 0) {
                total += physics.BoxCast(centres[i], {1.0f, 1.2f}, 0.0f, {0, 0}, 0.0f, hits, mask);
            } else {
                total += physics.OverlapCircle(centres[i], 0.5f, found, mask);
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["queries"] = 900;
}
BENCHMARK(QueryBatch)->Unit(benchmark::kMicrosecond);

// The same batch while one unit moves before every query, so each query must
// bring the moved collider up to date first.
void QueryBatchWithMovingNodes(benchmark::State& state) {
    Field field;
    Physics& physics = *field.physics;
    Node* walker = Node::Create("Walker");
    walker->AddComponent<BoxCollider2D>();
    float x = 0.0f;
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < 900; ++i) {
            x = x > 30.0f ? -7.0f : x + 0.01f;
            walker->SetPosition({x, 0, 0});
            total += physics.Raycast({x, 1}, {0, -1}, 0.38f) ? 1 : 0;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(QueryBatchWithMovingNodes)->Unit(benchmark::kMicrosecond);

// One fixed step with the trigger pass over the same field.
void FixedStep(benchmark::State& state) {
    Field field;
    for (auto _ : state) field.physics->FixedStep(0.02f);
}
BENCHMARK(FixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
