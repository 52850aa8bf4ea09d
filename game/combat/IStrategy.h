/*
 * Declares an interface for reading and writing a combatant's id, blood, team, defence, attack and
 * sorting order without knowing its class, each value through a getter and a setter.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/combat/CharacterEnums.h"

namespace TarnGame::StrategyGameKit {

// Stat access of a combatant.
class IStrategy {
public:
    virtual ~IStrategy() = default;
    // Returned by reference, so a caller that needs the id beyond a later change has to copy it.
    virtual const std::string& CharacterId() const = 0;
    virtual void SetCharacterId(std::string value) = 0;
    virtual float MaxBlood() const = 0;
    virtual void SetMaxBlood(float value) = 0;
    virtual float Blood() const = 0;
    virtual void SetBlood(float value) = 0;
    virtual StrategyGameKit::TeamType TeamType() const = 0;
    virtual void SetTeamType(StrategyGameKit::TeamType value) = 0;
    virtual float DefenceValue() const = 0;
    virtual void SetDefenceValue(float value) = 0;
    virtual float AttackValue() const = 0;
    virtual void SetAttackValue(float value) = 0;
    virtual std::int32_t SortingOrder() const = 0;
    virtual void SetSortingOrder(std::int32_t value) = 0;
};

}  // namespace TarnGame::StrategyGameKit
