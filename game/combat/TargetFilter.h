#pragma once
#include <cstdint>

#include "game/combat/Character.h"
#include "game/data/DataEnums.h"

namespace TarnGame::StrategyGameKit {

inline CharacterType ClassOf(const Character& character) {
    const TarnGame::CharacterData* record = character.CharacterData();
    return record ? record->selfType : CharacterType::Magic;
}

// Whether a box or projectile allowed the target classes `targets` may hit this
// class: magic units and bases are always allowed.
inline bool ClassAllowed(std::int32_t targets, CharacterType type) {
    switch (type) {
        case CharacterType::Ground: return HasBit(targets, AttackTargetType::ToGround);
        case CharacterType::Sky: return HasBit(targets, AttackTargetType::ToSky);
        case CharacterType::Building: return HasBit(targets, AttackTargetType::ToBuilding);
        case CharacterType::Magic:
        case CharacterType::Base: return true;
    }
    return true;
}

}  // namespace TarnGame::StrategyGameKit
