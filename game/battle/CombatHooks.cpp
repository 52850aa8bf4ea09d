#include "game/battle/CombatHooks.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "game/battle/ArmController.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/combat/BuffKinds.h"
#include "game/combat/Character.h"
#include "game/combat/DeathMovement.h"
#include "game/services/CameraMove.h"

namespace TarnGame {

using StrategyGameKit::Buff_CallSkeleton;
using StrategyGameKit::Character;
using StrategyGameKit::DeathMovement;

namespace {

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
    Buff_CallSkeleton::summon = SummonBeside;
    DeathMovement::hooks.countEndlessKill = CountEndlessKill;
    DeathMovement::hooks.heroDied = RemoveHeroControllers;
}

}  // namespace TarnGame
