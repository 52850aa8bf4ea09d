// A battle-sized frame drawn by the offscreen software backend at 1280 x 720:
// 300 meshes of 40 triangles refilled every frame, 200 sprites and 50 text labels.
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// Times one engine step with its drawing. RenderFrame builds the scene outside the timed loop,
// then steps the engine; in each step the Spinners call FillFan to rebuild their meshes, while
// sprites and labels stay as they were placed. The constant feeds the budget counter, an inverted
// rate that gives seconds per frame over 0.0222: a frame of 11.1 ms reports 0.5, and a value above
// 1 misses the budget.
constexpr double kBudgetMs = 1000.0 / 45.0;

std::shared_ptr<SpriteAtlas> MakeAtlas() {
    nlohmann::json sprites = nlohmann::json::array();
    const char* colours[] = {"#d04040", "#40a0d0", "#e0c040", "#60c060"};
    // Circle and outline stay inside the 64 x 64 sprite: radius 28 plus outline 3 reaches 31 of
    // the 32 from centre to edge.
    for (int i = 0; i < 4; ++i)
        sprites.push_back({{"name", "S" + std::to_string(i)},
                           {"size", {64, 64}},
                           {"shapes", {{{"type", "circle"}, {"center", {32, 32}}, {"radius", 28}, {"fill", colours[i]},
                                        {"outline", "#202020"}, {"outlineWidth", 3}}}}});
    return SpriteAtlas::FromJson({{"sprites", sprites}}, "bench atlas");
}

// A fan of 40 triangles around the centre, turned by `angle`, in one colour like a
// skeleton's filled attachments.
void FillFan(MeshRenderer& mesh, float radius, float angle, const glm::vec4& color) {
    // The code below only appends, so without this the mesh would grow by 42 vertices and 40
    // triangles a call.
    mesh.Clear();
    auto& v = mesh.Vertices();
    v.push_back({{0, 0}, color});
    // Runs to 40 inclusive: the 41st rim point lies on the first, so the last triangle, {0, 40,
    // 41}, closes the circle without wrapping an index.
    for (int i = 0; i <= 40; ++i) {
        const float a = angle + static_cast<float>(i) * 6.2831853f / 40.0f;
        v.push_back({{radius * std::cos(a), radius * std::sin(a)}, color});
    }
    for (int i = 0; i < 40; ++i) mesh.Indices().insert(mesh.Indices().end(), {0, i + 1, i + 2});
}

// Update uses mesh unchecked, so it must be set before the engine first steps.
struct Spinner : ComponentT<Spinner> {
    MeshRenderer* mesh = nullptr;
    float radius = 0.5f;
    float angle = 0;
    glm::vec4 color{1.0f};
    void Update() override { FillFan(*mesh, radius, angle += 0.05f, color); }
};

void RenderFrame(benchmark::State& state) {
    Engine engine;
    InstallResources(engine);
    RenderModule& render = InstallRender(engine, true);
    render.SetDrawEveryFrame(true);
    Node* cameraNode = Node::Create("Camera");
    cameraNode->SetPosition({11.5f, 0, -10});
    cameraNode->AddComponent<Camera>()->SetOrthographicSize(3.6f);
    auto atlas = MakeAtlas();
    // Rows of 20: x runs from 5 to 18, centred on the camera's 11.5, and the whole-number i / 20
    // picks the row. For a count of 300, the 15 rows go from y -3 to 2.6.
    auto place = [](int i, int count) {
        return glm::vec3(5.0f + 13.0f * static_cast<float>(i % 20) / 19.0f, -3.0f + 6.0f * static_cast<float>(i / 20) / (count / 20.0f), 0);
    };
    for (int i = 0; i < 300; ++i) {
        Node* node = Node::Create("Mesh");
        node->SetPosition(place(i, 300));
        auto* spinner = node->AddComponent<Spinner>();
        spinner->radius = static_cast<float>(state.range(0)) / 100.0f;
        spinner->color = {0.3f + 0.1f * static_cast<float>(i % 7), 0.4f, 0.6f, 1.0f};
        spinner->mesh = node->AddComponent<MeshRenderer>();
        spinner->mesh->SetSortingOrder(i % 7);
    }
    for (int i = 0; i < 200; ++i) {
        Node* node = Node::Create("Sprite");
        node->SetPosition(place(i, 200) + glm::vec3(0.3f, 0.2f, 0));
        auto* sprite = node->AddComponent<SpriteRenderer>();
        sprite->SetSprite(atlas->Sprites()[static_cast<std::size_t>(i) % atlas->Sprites().size()]);
        sprite->SetSortingOrder(i % 5);
    }
    for (int i = 0; i < 50; ++i) {
        Node* node = Node::Create("Label");
        // Every fourth cell of the sprites' grid, so 50 labels still reach all ten rows.
        node->SetPosition(place(i * 4, 200) + glm::vec3(0, 0.5f, 0));
        auto* text = node->AddComponent<TextRenderer>();
        text->SetText("Damage " + std::to_string(100 + i));
        text->SetSortingOrder(10);
    }
    // These steps come before the count is read, which keeps first-frame set-up out of
    // allocs_per_frame.
    engine.StepFrames(3);
    const std::size_t before = bench::Allocations();
    for (auto _ : state) engine.Step(1.0 / 45.0);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["triangles"] = render.Stats().triangles;
    state.counters["draw_calls"] = render.Stats().drawCalls;
    // Frame time divided by the 22.2 ms budget of 45 frames a second.
    state.counters["budget_fraction"] =
        benchmark::Counter(kBudgetMs * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// The argument is the meshes' radius in hundredths of a unit (100 pixels a unit):
// 25 is the size of a character's body part, 60 covers the field about twice over.
BENCHMARK(RenderFrame)->Arg(25)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
