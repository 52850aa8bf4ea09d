// PostNotification with three listeners: time per post and heap allocations per post.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/framework/TarnEventManager.h"

namespace {

struct Listener {
    int calls = 0;
    void On(engine::Object*, const TarnGame::TarnEventArgs&) { ++calls; }
};

// The bus is shared and the library may call this function several times while settling on an
// iteration count, so each call must leave the bus as it found it.
void BM_PostNotificationThreeListeners(benchmark::State& state) {
    engine::Engine engine;
    engine::Node* sender = engine::Node::Create("Loader");
    TarnGame::TarnEventManager& bus = TarnGame::TarnEventManager::Instance();
    Listener listeners[3];
    for (Listener& listener : listeners)
        bus.AddListener(TarnGame::TarnEventType::CHARACTER_DEAD, TarnGame::TarnEventCallback::Of<&Listener::On>(&listener));
    // The report's observer is subscribed too, as in a headless run.
    int observed = 0;
    // The lambda holds a reference to the local observed, so it must be cleared before this
    // function returns.
    bus.posted.Add([&observed](TarnGame::TarnEventType, engine::Object*) { ++observed; });

    // Counting starts after the subscriptions, so the heap use of adding listeners stays out of
    // the figure.
    const std::size_t before = bench::Allocations();
    std::size_t posts = 0;
    for (auto _ : state) {
        bus.PostNotification(TarnGame::TarnEventType::CHARACTER_DEAD, sender);
        ++posts;
    }
    const std::size_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_post"] = static_cast<double>(allocations) / static_cast<double>(posts);
    benchmark::DoNotOptimize(listeners[0].calls + observed);
    // The callbacks point at the local listeners. Left subscribed, they would dangle, and a second
    // call would post to six instead of three.
    bus.RemoveAllListener(TarnGame::TarnEventType::CHARACTER_DEAD);
    bus.posted.Clear();
}
BENCHMARK(BM_PostNotificationThreeListeners);

}  // namespace

BENCHMARK_MAIN();
