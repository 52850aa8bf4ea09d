// Rasterising a vector atlas of 50 shapes (10 sprites of 128 x 128, five shapes
// each: every shape type, solid and gradient fills, outlines) at load.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/render/SpriteAtlas.h"

using namespace engine;
using nlohmann::json;

namespace {

// Builds one sprite's five shapes. Only the seed's remainder by 3 counts, so ten seeds give three
// distinct sets; the rounded rectangle and the path are the same in each.
json Shapes(int seed) {
    const json gradient = {{"gradient", {{"from", {0, 0}}, {"to", {128, 128}}, {"stops", {{0, "#203060"}, {0.5, "#80c0ff"}, {1, "#ffffff"}}}}}};
    // Takes the values 0, 4 and 8. Seed 5 gives 8: circle radius 32, second ellipse radius 22, and
    // the polygon's last point at y 102.
    const float s = static_cast<float>(seed % 3) * 4.0f;
    return json::array({
        {{"type", "roundedRect"}, {"x", 4}, {"y", 4}, {"width", 120}, {"height", 120}, {"radius", 16}, {"fill", gradient},
         {"outline", "#102040"}, {"outlineWidth", 3}},
        {{"type", "circle"}, {"center", {64, 70}}, {"radius", 40 - s}, {"fill", "#f0d0a0"}, {"outline", "#604020"}, {"outlineWidth", 2}},
        {{"type", "ellipse"}, {"center", {64, 30}}, {"radii", {50, 14 + s}}, {"fill", "#00000060"}},
        {{"type", "polygon"}, {"points", {{20, 20}, {108, 20}, {64, 110 - s}}}, {"fill", "#c04040a0"}, {"outline", "#400000"}, {"outlineWidth", 1.5}},
        {{"type", "path"}, {"start", {10, 64}},
         {"segments", {{{"quad", {40, 120, 64, 64}}}, {{"cubic", {80, 10, 100, 120, 118, 64}}}, {{"line", {64, 10}}}}},
         {"fill", gradient}, {"outline", "#000000"}, {"outlineWidth", 2}},
    });
}

void AtlasRaster(benchmark::State& state) {
    json sprites = json::array();
    for (int i = 0; i < 10; ++i) sprites.push_back({{"name", "S" + std::to_string(i)}, {"size", {128, 128}}, {"shapes", Shapes(i)}});
    const json atlas = {{"sprites", sprites}};
    // The JSON tree is built before the loop, so its construction is not timed; DoNotOptimize
    // keeps the compiler from dropping a result nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(SpriteAtlas::FromJson(atlas, "bench atlas"));
    // Ten sprites by five shapes, written as a literal: change it along with either count.
    state.counters["shapes"] = 50;
}

}  // namespace

BENCHMARK(AtlasRaster)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
