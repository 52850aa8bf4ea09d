/*
 * Gives the combat tests a small headless game: an engine with physics and skeletons, the loaded
 * data tables, and a battlefield whose settings a test can change at will. The constructor
 * registers component types, installs the modules, loads the tables and then places both bases,
 * and the later steps rely on the earlier ones. Tests add units with Spawn, move time on with
 * StepFrames or Seconds, and read the results from the characters. A death event takes a character
 * off its team's list.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/DeathMovement.h"
#include "game/data/DataAssets.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/TarnEventManager.h"
#include "game/screens/battle/BloodPanel.h"
#include "skeleton/SkeletonModule.h"

namespace combattest {

using TarnGame::StrategyGameData;
using namespace TarnGame::StrategyGameKit;

// The battle the combat tests fight in, without the battle's own classes: two
// team lists that lose their dead, fixed depth bands, the bases' positions and a
// result flag the test sets.
class TestField final : public Battlefield {
public:
    TestField() {
        TarnGame::TarnEventManager::Instance().AddListener(
            TarnGame::TarnEventType::CHARACTER_DEAD, TarnGame::TarnEventCallback::Of<&TestField::OnDead>(this));
    }
    ~TestField() override {
        // Has to name the same function and object as the constructor did. Without the removal,
        // the event manager would keep a callback into a destroyed field.
        TarnGame::TarnEventManager::Instance().RemoveListener(
            TarnGame::TarnEventType::CHARACTER_DEAD, TarnGame::TarnEventCallback::Of<&TestField::OnDead>(this));
    }
    const Team* PlayerTeam() const override { return &players; }
    const Team* OpponentTeam() const override { return &opponents; }
    // The getters return the public members below as they are at the time of the call, so a test
    // can change a band, a limit or the result in mid-battle.
    std::optional<DepthBand> GroundBand() const override { return ground; }
    std::optional<DepthBand> SkyBand() const override { return sky; }
    std::int32_t UnitsMade() const override { return 0; }
    std::optional<float> RightLimit() const override { return rightLimit; }
    bool GameOver() const override { return gameOver; }
    std::optional<glm::vec3> BasePosition(TeamType side) const override {
        // Any side other than Player gets the enemy base.
        return side == TeamType::Player ? playerBase : enemyBase;
    }
    std::optional<float> GroundLineY() const override { return groundLine; }

    Team players;
    Team opponents;
    DepthBand ground{-2.0f, -0.5f};
    DepthBand sky{0.0f, 1.5f};
    glm::vec3 playerBase{0.0f};
    glm::vec3 enemyBase{0.0f};
    // Empty by default, which tells callers that the field has no right limit.
    std::optional<float> rightLimit;
    bool gameOver = false;
    float groundLine = -1.6f;

private:
    void OnDead(engine::Object* sender, const TarnGame::TarnEventArgs& args) {
        auto* dead = dynamic_cast<Character*>(sender);
        // A sender that is not a Character is ignored, as there is nothing to take off a list.
        if (!dead) return;
        const auto* death = dynamic_cast<const DeathEventArgs*>(&args);
        // The team named in the death event wins over the character's current one, which is used
        // when the arguments are of another type.
        Team& team = (death ? death->TeamType : dead->TeamType()) == TeamType::Player ? players : opponents;
        // Removes by pointer identity. `dead` is not null here, so references that have become
        // null do not match and stay listed.
        std::erase_if(team, [dead](const engine::Ref<Character>& ref) { return ref.Get() == dead; });
    }
};

// A headless battle field: engine with physics and skeletons over the combat
// fixtures, the fixture tables loaded, a field with a ground band from y -2 to
// -0.5 (sky 0 to 1.5) and the two bases at x -6 and 26 as element 0 of their teams.
class CombatTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config(const std::filesystem::path& dataDir) {
        engine::EngineConfig config;
        // BOWSTAND_FIXTURES must be a string literal, as the path is joined to it by literal
        // concatenation.
        config.assetsDir = BOWSTAND_FIXTURES "/game/combat";
        config.dataDir = dataDir;
        return config;
    }
    static std::filesystem::path MakeDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-combat-XXXXXX").string();
        // mkdtemp writes the unique name into `pattern` in place, so the path is built from the
        // same string afterwards. On failure the path is empty.
        return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }

    // dataDir_ is declared before engine and so is initialised first, which lets Config use it.
    CombatTest() : dataDir_(MakeDataDir()), engine(Config(dataDir_)) {
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        skeleton::RegisterSkeletonComponents();
        TarnGame::StrategyGameKit::RegisterCombatComponents();
        // The units' health bar comes from the screens, as in the game.
        engine::ComponentRegistry::Register<TarnGame::BloodPanel>("BloodPanel");
        TarnGame::RegisterDataAssets();
        engine::InstallPlatform(engine);
        TarnGame::InstallDataAssetLoader(engine::InstallResources(engine));
        engine::InstallPhysics(engine);
        skeleton::InstallSkeleton(engine);
        engine::Log::SetConsole(false);
        engine::Log::ClearCapture();

        auto data = std::dynamic_pointer_cast<StrategyGameData>(
            engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/Combat"));
        data->Init();

        playerBase = MakeBase(TeamType::Player, {-6.0f, -1.5f, 0.0f});
        enemyBase = MakeBase(TeamType::Opponent, {26.0f, -1.5f, 0.0f});
        // Copied once: moving a base's node later does not change what BasePosition reports.
        field.playerBase = playerBase->GetNode()->Position();
        field.enemyBase = enemyBase->GetNode()->Position();
    }
    ~CombatTest() override {
        // Runs while the engine member is still alive, since members are destroyed after this
        // body. Dropping the instance also keeps one test's edits to the records from reaching the
        // next.
        StrategyGameData::Instance.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }

    static std::shared_ptr<TarnGame::CharacterData> Record(const std::string& id) {
        // Hands out the table's own record, not a copy, so an edit shows in units that share it.
        // An unknown id throws from at().
        return StrategyGameData::Instance->characterDataConfig.characterDataDictionary.at(id);
    }

    Character* MakeBase(TeamType team, glm::vec3 position) {
        engine::Node* node = engine::Instantiate("Prefab/Character/Base");
        node->SetName(team == TeamType::Player ? "PlayerBase" : "EnemyBase");
        node->SetPosition(position);
        auto* base = node->GetComponent<Character>();
        // Cloned before the type is changed, so record 998 in the table keeps its own type.
        auto record = Record("998")->Clone();
        record->selfType = TarnGame::CharacterType::Base;
        base->Initialize(team, record, CharacterState::IDLE_FIGHT);
        // Inserted at the front, so the base is element 0 even if units are already listed.
        Team(team).emplace(Team(team).begin(), base);
        return base;
    }

    // A unit of archetype `id` at `position`, initialised and listed with its team.
    Character* Spawn(const std::string& id, TeamType team, glm::vec3 position,
                     std::shared_ptr<TarnGame::NPCData> npc = nullptr) {
        engine::Node* node = engine::Instantiate("Prefab/Character/Unit");
        node->SetPosition(position);
        auto* unit = node->GetComponent<Character>();
        // Unlike a base, the unit shares the table's record. Its position is set before this call,
        // and it joins the team list only once it has been initialised.
        unit->Initialize(team, Record(id), CharacterState::IDLE_FIGHT, std::move(npc));
        unit->BornPosition = position;
        Team(team).emplace_back(unit);
        return unit;
    }

    // Inside the class this method hides the type alias of the same name, so the return type is
    // written with its namespace.
    TarnGame::StrategyGameKit::Team& Team(TeamType team) {
        return team == TeamType::Player ? field.players : field.opponents;
    }

    // Seconds of game time at the headless rate of 45 frames per second.
    void Seconds(float seconds) { engine.StepFrames(static_cast<int>(seconds * 45.0f + 0.5f)); }
    // About 0.0222 s. Seconds() rounds to the nearest whole frame, so a wait of 0.5 s runs 23
    // frames, or 0.511 s.
    static constexpr float kFrame = 1.0f / 45.0f;

    std::filesystem::path dataDir_;
    engine::Engine engine;
    TestField field;
    // Declared after `field`, so it is destroyed first and the field is uninstalled while it still
    // exists.
    ScopedBattlefield fieldInstalled{field};
    Character* playerBase = nullptr;
    Character* enemyBase = nullptr;
};

}  // namespace combattest
