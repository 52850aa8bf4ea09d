// Update dispatch, a steady frame's allocations, and cloning a template tree.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"

using namespace engine;

namespace {

struct Counter : ComponentT<Counter> {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Waiter : ComponentT<Waiter> {
    Sequence Wait() {
        for (;;) co_await WaitSeconds(1000.0f);
    }
};

struct Pointer : ComponentT<Pointer> {
    Ref<Node> target;
    void RemapRefs(const RefRemap& remap) override { remap(target); }
};

// Measures only the component walk of a frame: 10 000 active components.
void UpdateDispatch(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Node::Create("N")->AddComponent<Counter>();
    engine.StepFrames(1);
    for (auto _ : state) engine.Step(1.0 / 45.0);
    // Time per component and frame, in nanoseconds (every walk of the frame included).
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(count) * 1e-9,
                                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(10000);

// 1 000 nodes and 500 waiting sequences: a frame must not touch the heap.
void SteadyFrameAllocations(benchmark::State& state) {
    Engine engine;
    Node* root = Node::Create("Root");
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::Create("N", i % 10 == 0 ? root : root->GetChild(root->ChildCount() - 1));
        node->AddComponent<Counter>();
        if (i < 500) {
            auto* waiter = node->AddComponent<Waiter>();
            waiter->StartSequence(waiter->Wait());
        }
    }
    engine.StepFrames(3);
    std::size_t frames = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        engine.Step(1.0 / 45.0);
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(SteadyFrameAllocations);

// A 60-node tree with a component and a reference on every node.
void CloneTemplateTree(benchmark::State& state) {
    Engine engine;
    Node* root = Node::Create("Root");
    std::vector<Node*> nodes{root};
    for (int i = 1; i < 60; ++i) nodes.push_back(Node::Create("Bone" + std::to_string(i), nodes[static_cast<std::size_t>(i - 1) / 3]));
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->AddComponent<Pointer>()->target = nodes[(i * 7) % nodes.size()];
    root->SetActive(false);  // clone idle, as a pool does
    for (auto _ : state) {
        std::unique_ptr<Node> copy = CloneTree(*root);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(CloneTemplateTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
