/*
 * Finds a unit's growth rows by level number and derives its skin and top state from them; Level()
 * counts from 0, so the offsets 1, 2 and 3 reach the current level, the next one and the one
 * after.
 */
#include "game/screens/roster/UnitGrowth.h"

#include <cstdio>

#include "game/data/CharacterData.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame::UnitGrowth {

// Unit "998" at level number 7 gives "998007".
std::string Key(const std::string& unitId, int levelNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", levelNumber);
    return unitId + digits;
}

// Level number 1 has no row of its own, so a unit at Level() 0 gets null as its current row and
// Skin falls back to "1".
const CharacterGrowData* Row(const CharacterData& unit, int levelNumber) {
    if (!StrategyGameData::Instance || levelNumber < 2) return nullptr;
    return StrategyGameData::Instance->characterGrowDataConfig.Find(Key(unit.Id, levelNumber));
}

const CharacterGrowData* CurrentRow(const CharacterData& unit) { return Row(unit, unit.Level() + 1); }

const CharacterGrowData* NextRow(const CharacterData& unit) {
    if (const CharacterGrowData* next = Row(unit, unit.Level() + 2)) return next;
    return CurrentRow(unit);
}

const CharacterGrowData* RowAfterNext(const CharacterData& unit) { return Row(unit, unit.Level() + 3); }

bool IsTop(const CharacterData& unit) { return unit.Level() >= kTopLevel || !Row(unit, unit.Level() + 2); }

std::string Skin(const CharacterData& unit) {
    const CharacterGrowData* row = CurrentRow(unit);
    return row ? row->skeletonName : std::string("1");
}

// Seven digits hide float noise: 0.1f prints as 0.1. From eight whole digits on the form changes,
// so 12345678 prints as 1.234568e+07.
std::string Show(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace TarnGame::UnitGrowth
