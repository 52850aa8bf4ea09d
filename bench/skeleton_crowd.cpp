// A crowd of skeletons: 200 of 20 bones and 25 slots, each animated, posed and
// meshed per frame, directly and through the engine's components. Reports the
// heap allocations of a steady frame (expected: none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/SkeletonMesh.h"
#include "skeleton/SkeletonModule.h"

namespace {

// Measures the same generated skeleton along two paths. CrowdSkeleton builds the JSON;
// BM_CrowdFrameDirect parses it in memory and calls the animation, pose and mesh steps itself,
// while BM_CrowdEngineFrame writes it to disk, loads it as a resource and lets the components do
// the work. Both run 90 frames before reading the allocation counter, so that loading and buffer
// growth are not charged to the measured frames.
constexpr int kCrowd = 200;
constexpr int kBones = 20;
constexpr int kSlots = 25;

// A chain-and-branch skeleton with an outlined polygon per slot and a looping
// walk that keys every bone, a slot colour and an event.
nlohmann::json CrowdSkeleton() {
    using nlohmann::json;
    // The root is the one bone without a parent. The others hang under (i - 1) / 2, a binary tree
    // in which a parent is listed before its children: b1 and b2 under b0, b19 under b9.
    json bones = json::array({{{"name", "b0"}}});
    for (int i = 1; i < kBones; ++i)
        bones.push_back({{"name", "b" + std::to_string(i)}, {"parent", "b" + std::to_string((i - 1) / 2)}, {"x", 0.5}, {"rotation", 10 * i}, {"length", 0.5}});
    json slots = json::array(), skin = json::object(), animBones = json::object();
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = "s" + std::to_string(i);
        // There are more slots than bones, so the index wraps: s20 to s24 share b0 to b4 with s0
        // to s4. The attachment's name must match the skin entry made below, which is keyed by
        // slot and then by attachment.
        slots.push_back({{"name", name}, {"bone", "b" + std::to_string(i % kBones)}, {"attachment", name}});
        skin[name][name] = {{"type", i % 2 ? "ellipse" : "rect"}, {"width", 0.4}, {"height", 0.2}, {"segments", 8},
                            {"color", "#c08040"}, {"outline", {{"width", 0.03}, {"color", "#202020"}}}};
    }
    // The rotation returns to its starting angle at time 1, but the translation does not, so it
    // jumps back when the walk loops.
    for (int i = 0; i < kBones; ++i)
        animBones["b" + std::to_string(i)] = {
            {"rotate", {{{"time", 0}, {"angle", 0}, {"curve", {0.3, 0, 0.7, 1}}}, {{"time", 0.5}, {"angle", 25}}, {{"time", 1}, {"angle", 0}}}},
            {"translate", {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 1}, {"x", 0.1}, {"y", 0.05}}}}};
    // The names must match those declared elsewhere in the document: s3 among the slots, step
    // among the events.
    json walk = {{"bones", animBones},
                 {"slots", {{"s3", {{"color", {{{"time", 0}, {"color", "#ffffff"}}, {{"time", 1}, {"color", "#ff8080"}}}}}}}},
                 {"events", {{{"time", 0.5}, {"name", "step"}}}}};
    return {{"bones", bones}, {"slots", slots}, {"skins", {{"default", skin}}}, {"events", {{"step", json::object()}}},
            {"animations", {{"walk", walk}}}};
}

std::shared_ptr<skeleton::SkeletonData> CrowdData() { return skeleton::ReadSkeletonJson(CrowdSkeleton(), "Crowd.json"); }

void BM_CrowdFrameDirect(benchmark::State& state) {
    auto data = CrowdData();
    std::vector<skeleton::Skeleton> poses;
    std::vector<skeleton::AnimationState> states(kCrowd);
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
    int events = 0;
    for (int i = 0; i < kCrowd; ++i) {
        poses.emplace_back(data);
        states[i].SetAnimation(*data, "walk", true);
        // Offsets run from 0 to 1.99 s, so the crowd does not reach the same keys in the same
        // frame.
        states[i].Update(0.01f * static_cast<float>(i));  // spread their phases
        states[i].EventFired.Add([&events](const skeleton::TrackEntry&, const skeleton::FiredEvent&) { ++events; });
    }
    // One frame for the whole crowd. The order matters: time advances, the animation is applied to
    // the pose, world transforms follow from that pose, and the mesh is built last. All skeletons
    // append to one pair of buffers, and clearing a vector keeps its capacity, so later frames can
    // reuse the memory.
    auto frame = [&] {
        vertices.clear();
        indices.clear();
        for (int i = 0; i < kCrowd; ++i) {
            states[i].Update(1.0f / 45.0f);
            states[i].Apply(poses[i]);
            poses[i].UpdateWorldTransform();
            states[i].DrainEvents();
            skeleton::AppendSkeletonMesh(poses[i], {}, vertices, indices);
        }
    };
    // 90 frames of 1/45 s make 2 s, two passes of the one-second walk, so each skeleton has met
    // every key and the event before counting starts.
    for (int i = 0; i < 90; ++i) frame();  // warm the buffers
    const std::size_t before = bench::Allocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    // The buffers are cleared at the start of a frame, so this is one frame's total, not a sum
    // over the run.
    state.counters["vertices"] = static_cast<double>(vertices.size());
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_CrowdFrameDirect)->Unit(benchmark::kMillisecond);

// The same crowd as SkeletonAnimation components filling MeshRenderers, one engine frame per iteration.
void BM_CrowdEngineFrame(benchmark::State& state) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "bowstand_skeleton_crowd";
    std::filesystem::create_directories(assets / "Resources" / "Skeleton");
    // The folders must exist first, as a file stream does not create them. The temporary stream
    // closes at the end of this statement, so the file is complete before the engine loads it.
    std::ofstream(assets / "Resources" / "Skeleton" / "Crowd.json") << CrowdSkeleton().dump();
    engine::EngineConfig config;
    config.assetsDir = assets;
    engine::Engine engine(config);
    engine::InstallResources(engine);
    skeleton::InstallSkeleton(engine);
    for (int i = 0; i < kCrowd; ++i) {
        engine::Node* node = engine::Node::Create("Unit");
        node->SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
        node->AddComponent<engine::MeshRenderer>();
        // Configured before it is attached, because the move hands ownership to the node and
        // leaves made empty.
        auto made = std::make_unique<skeleton::SkeletonAnimation>();
        made->SetSkeletonDataPath("Skeleton/Crowd");
        made->SetAnimation("walk", true);
        // Speeds from 1.0 to 1.199 make the units drift apart, in place of the direct benchmark's
        // starting offsets.
        made->SetTimeScale(1.0f + 0.001f * static_cast<float>(i));
        node->AddComponent(std::move(made));
    }
    engine.StepFrames(90);
    const std::size_t before = bench::Allocations();
    for (auto _ : state) engine.StepFrames(1);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdEngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
