/*
 * Looks up an AI record and the player team at Init, then counts a cool-down and attack steps in
 * Update once shooting is allowed.
 */
#include "game/combat/AIController.h"

#include "engine/core/Time.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame::StrategyGameKit {

void AIController::Init(Character* owner, const std::string& aiId) {
    character = owner;
    const auto& dictionary = StrategyGameData::Instance->aiConfig.aiDictionary;
    auto it = dictionary.find(aiId);
    if (it == dictionary.end()) throw engine::ContentError("aiConfig: no record with the id \"" + aiId + "\"");
    aiData = it->second;
    // This is a copy: characters who join the player team later do not appear in targetList.
    if (const Battlefield* field = Battlefield::Current())
        if (const Team* players = field->PlayerTeam()) targetList = *players;
}

void AIController::Update() {
    if (!allowShoot) return;
    if (coolDownTimer > 0.0f) {
        // The frame that uses up the cool-down takes no step; counting starts on the next one.
        coolDownTimer -= engine::Time::DeltaTime();
        return;
    }
    ++attackSteps;
}

}  // namespace TarnGame::StrategyGameKit
