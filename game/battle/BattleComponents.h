#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Object;
}

namespace TarnGame {

// Registers the battle's template component types by their class names:
// CharacterLoader, FightSceneManager, EnemyFactory, DeadLine, BattleAutopilot;
// and connects the combat rules to the battle (skeleton summons, endless kills).
void RegisterBattleComponents();

// For run reports: a battle character's archetype id and team (with its serial
// number), or null for any other sender.
nlohmann::json DescribeBattleSender(const engine::Object* sender);
// For run reports: the battle manager's counters and both team lists; null when no
// battle is running.
nlohmann::json BattleState();

}  // namespace TarnGame
