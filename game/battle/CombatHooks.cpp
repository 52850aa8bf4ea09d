#include "game/battle/CombatHooks.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "game/battle/ArmController.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/combat/Battlefield.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/Character.h"
#include "game/combat/DeathMovement.h"
#include "game/data/StrategyGameData.h"
#include "game/services/CameraMove.h"

namespace TarnGame {

using StrategyGameKit::Battlefield;
using StrategyGameKit::Buff_CallSkeleton;
using StrategyGameKit::Character;
using StrategyGameKit::DeathMovement;

namespace {

// The field of the running battle, as the combat kit sees it: the unit loader
// answers for the teams and the depth bands, the battle flow for the result and
// the bases. Each part is asked for at every question, so a battle being set up
// (or torn down) answers with what exists of it.
class FightBattlefield final : public Battlefield {
public:
    const StrategyGameKit::Team* PlayerTeam() const override {
        const CharacterLoader* loader = CharacterLoader::Instance();
        return loader ? &loader->PlayerTeamList : nullptr;
    }
    const StrategyGameKit::Team* OpponentTeam() const override {
        const CharacterLoader* loader = CharacterLoader::Instance();
        return loader ? &loader->OpponentTeamList : nullptr;
    }
    std::optional<StrategyGameKit::DepthBand> GroundBand() const override {
        const CharacterLoader* loader = CharacterLoader::Instance();
        if (!loader) return std::nullopt;
        return StrategyGameKit::DepthBand{loader->GROUND_Y_MIN, loader->GROUND_Y_MAX};
    }
    std::optional<StrategyGameKit::DepthBand> SkyBand() const override {
        const CharacterLoader* loader = CharacterLoader::Instance();
        if (!loader) return std::nullopt;
        return StrategyGameKit::DepthBand{loader->SKY_Y_MIN, loader->SKY_Y_MAX};
    }
    std::int32_t UnitsMade() const override {
        const CharacterLoader* loader = CharacterLoader::Instance();
        return loader ? loader->TotalCount : 0;
    }
    // Endless mode's field is cut short on the right, where its dead line stands.
    std::optional<float> RightLimit() const override {
        const StrategyGameData* data = StrategyGameData::Instance.get();
        if (data && data->currentGameMode == GameMode::Endless) return kEndlessRightLimit;
        return std::nullopt;
    }
    bool GameOver() const override {
        const FightSceneManager* flow = FightSceneManager::Instance();
        return flow && flow->GameEnd();
    }
    std::optional<glm::vec3> BasePosition(StrategyGameKit::TeamType side) const override {
        const FightSceneManager* flow = FightSceneManager::Instance();
        if (!flow) return std::nullopt;
        return side == StrategyGameKit::TeamType::Player ? flow->playerBasePosition : flow->enemyBasePosition;
    }
    std::optional<float> GroundLineY() const override {
        const FightSceneManager* flow = FightSceneManager::Instance();
        if (!flow) return std::nullopt;
        return flow->GroundLineY;
    }

private:
    static constexpr float kEndlessRightLimit = 29.0f;
};

void SummonBeside(std::shared_ptr<CharacterData> archetype, std::shared_ptr<NPCData> variant,
                  StrategyGameKit::TeamType team, glm::vec3 position) {
    // A summon between two battles (the summoner dying as the scene goes) has no
    // field to land on; that is not a fault.
    CharacterLoader* loader = CharacterLoader::Instance();
    if (!loader) return;
    const BornConfig born(position);
    loader->GenerateOneUnit(archetype, team, &born, variant);
}

void CountEndlessKill() {
    if (FightSceneManager* flow = FightSceneManager::Instance()) flow->SetEndlessTotalFuck(flow->EndlessTotalFuck() + 1);
}

// The hero's walking and aiming end with him: taps and movement do nothing after,
// and the camera stays where he fell.
void RemoveHeroControllers(Character& hero) {
    if (CameraMove* camera = CameraMove::Instance()) camera->PauseMove();
    engine::Node* node = hero.GetNode();
    if (auto* walking = node->GetComponent<PlayerController>()) engine::Component::Destroy(walking);
    if (auto* aiming = node->GetComponent<ArmController>()) engine::Component::Destroy(aiming);
}

}  // namespace

void InstallCombatHooks() {
    static const FightBattlefield field;
    Battlefield::Install(&field);
    Buff_CallSkeleton::summon = SummonBeside;
    DeathMovement::hooks.countEndlessKill = CountEndlessKill;
    DeathMovement::hooks.heroDied = RemoveHeroControllers;
}

}  // namespace TarnGame
