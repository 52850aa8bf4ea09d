/*
 * Watches a player unit in endless mode and, once it passes X alive, kills it and hands its
 * record, level and a return position to the enemy factory. ApplyFor attaches and arms the line,
 * and Update fires it at most once per arming.
 */
#include "game/battle/DeadLine.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "game/battle/EnemyFactory.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame {

void DeadLine::ApplyFor(StrategyGameKit::Character& character) {
    if (!StrategyGameData::Instance || StrategyGameData::Instance->currentGameMode != GameMode::Endless) return;
    engine::Node* node = character.GetNode();
    DeadLine* line = node->GetComponent<DeadLine>();
    if (character.TeamType() == StrategyGameKit::TeamType::Player) {
        if (!line) line = node->AddComponent<DeadLine>();
        // Arming also covers a line kept from an earlier life, whose flag was cleared when it
        // fired.
        line->Init(&character);
    } else if (line) {
        engine::Component::Destroy(line);
    }
}

void DeadLine::Init(StrategyGameKit::Character* owner) {
    character = owner;
    flag = true;
}

void DeadLine::RemapRefs(const engine::RefRemap& remap) { remap(character); }

void DeadLine::Update() {
    if (!flag) return;
    StrategyGameKit::Character* unit = character.Get();
    if (!unit) return;
    const glm::vec3 position = unit->GetNode()->Position();
    // A body thrown over the line by its death is no deserter.
    if (position.x <= X || unit->JustBorn || unit->IsDead) return;
    bc.emplace(glm::vec3(X + 0.5f, position.y, 0.0f));
    characterData = unit->CharacterDataShared();
    level = characterData ? characterData->level : 0;
    // Cleared before the death starts, so later frames cannot order a second opponent. With X at
    // 28 the return point is x 28.5, at the height where the unit crossed.
    flag = false;
    unit->SwitchToDeathMovement(StrategyGameKit::DamageInfo(), true);
    if (EnemyFactory* factory = EnemyFactory::Instance()) factory->CreateEnemy(*bc, characterData, level);
}

}  // namespace TarnGame
