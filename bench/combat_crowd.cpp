// Walking and searching units: the cost of one frame and its heap allocations.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/combat/CombatComponents.h"
#include "game/data/DataAssets.h"
#include "game/data/StrategyGameData.h"
#include "skeleton/SkeletonModule.h"

using namespace TarnGame;
using namespace TarnGame::StrategyGameKit;

namespace {

// Builds a unit without the loader's own spawning: it instantiates the template, places it,
// initialises it in IDLE_FIGHT and appends it to its team's list here. The record comes from
// StrategyGameData::Instance, so the tables must be initialised first, and an id missing from them
// throws from at().
Character* Spawn(const char* templ, const char* id, TeamType team, glm::vec3 at, CharacterLoader& loader) {
    engine::Node* node = engine::Instantiate(templ);
    node->SetPosition(at);
    auto* c = node->GetComponent<Character>();
    auto record = StrategyGameData::Instance->characterDataConfig.characterDataDictionary.at(id);
    // The table's record is reached through a pointer, so the type is changed on a clone. Writing
    // to the record itself would turn the table's own 998 entry into a Base.
    if (std::string(id) == "998") {
        record = record->Clone();
        record->selfType = CharacterType::Base;
    }
    c->Initialize(team, record, CharacterState::IDLE_FIGHT);
    auto& list = team == TeamType::Player ? loader.PlayerTeamList : loader.OpponentTeamList;
    list.emplace_back(c);
    return c;
}

// Sets up a small engine by hand on the combat test fixtures, lines up two bases and two armies of
// range(0) units, and measures the frames in which they walk towards each other.
void BM_WalkingCrowd(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-bench-XXXXXX").string();
    // mkdtemp overwrites the X's inside pattern, so the copy taken afterwards holds the real
    // folder name; if it fails, dataDir is empty.
    const std::filesystem::path dataDir = ::mkdtemp(pattern.data()) ? pattern : "";
    engine::EngineConfig config;
    config.assetsDir = BOWSTAND_SOURCE_DIR "/tests/fixtures/game/combat";
    config.dataDir = dataDir;
    engine::Engine engine(config);
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    skeleton::RegisterSkeletonComponents();
    RegisterCombatComponents();
    RegisterDataAssets();
    engine::InstallPlatform(engine);
    InstallDataAssetLoader(engine::InstallResources(engine));
    engine::InstallPhysics(engine);
    skeleton::InstallSkeleton(engine);
    engine::Log::SetConsole(false);
    // Has to come before the first Spawn, which looks up its records through
    // StrategyGameData::Instance.
    std::dynamic_pointer_cast<StrategyGameData>(engine::Resources::Get().Load<TarnScriptableObject>("Data/Combat"))
        ->Init();

    engine::Node* manager = engine::Node::Create("FightSceneManager");
    auto* loader = manager->AddComponent<CharacterLoader>();
    auto* flow = manager->AddComponent<FightSceneManager>();
    loader->GROUND_Y_MIN = -2.0f;
    loader->GROUND_Y_MAX = -0.5f;
    // The flow takes each base's position from the spawned node, so both bases are made before the
    // armies.
    flow->playerBasePosition = Spawn("Prefab/Character/Base", "998", TeamType::Player, {-7, -1.5f, 0}, *loader)
                                   ->GetNode()->Position();
    flow->enemyBasePosition = Spawn("Prefab/Character/Base", "998", TeamType::Opponent, {40, -1.5f, 0}, *loader)
                                  ->GetNode()->Position();
    for (int i = 0; i < perSide; ++i) {
        // Four rows across the ground band set above: i % 4 of 0, 1, 2, 3 gives y of -2.0, -1.5,
        // -1.0, -0.5.
        const float y = -2.0f + 1.5f * static_cast<float>(i % 4) / 3.0f;
        // Each further unit starts 0.01 closer to the enemy. With 150 a side the front pair stands
        // at -4.51 and 37.51, still 42.02 apart.
        Spawn("Prefab/Character/Unit", "200", TeamType::Player, {-6.0f + 0.01f * i, y, 0}, *loader);
        Spawn("Prefab/Character/Unit", "200", TeamType::Opponent, {39.0f - 0.01f * i, y, 0}, *loader);
    }
    engine.StepFrames(10);  // past birth, pools and first animations

    const std::size_t before = bench::Allocations();
    int frames = 0;
    for (auto _ : state) {
        engine.StepFrames(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
    // The static Instance would outlive this run, so the tables are released while the local
    // engine still exists.
    StrategyGameData::Instance.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace

// Units 46 apart at 2 units/s each meet after about 11 s (500 frames): these runs stay walking.
BENCHMARK(BM_WalkingCrowd)->Arg(25)->Arg(150)->Iterations(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
