#pragma once
#include <string>

namespace TarnGame {

class CharacterData;
class CharacterGrowData;

// The growth rows a unit's screens read, by level number (1 to 10). A row the table
// lacks reads as none, so a screen shows the unit at its top instead of failing.
namespace UnitGrowth {

inline constexpr int kTopLevel = 9;  // 0-based: level number 10

// The key of level number `levelNumber`: the unit id and the number in three digits.
std::string Key(const std::string& unitId, int levelNumber);
const CharacterGrowData* Row(const CharacterData& unit, int levelNumber);
// The row of the current level (level number L + 1).
const CharacterGrowData* CurrentRow(const CharacterData& unit);
// The row of the next level (L + 2), or the current one when there is none.
const CharacterGrowData* NextRow(const CharacterData& unit);
// The row after the next one (L + 3).
const CharacterGrowData* RowAfterNext(const CharacterData& unit);
// At level number 10, or with no row to rise to.
bool IsTop(const CharacterData& unit);
// The skin the unit's model wears: the current row's from level number 2 on, else "1".
std::string Skin(const CharacterData& unit);
// A stat in general form with up to seven significant digits (12, 12.5).
std::string Show(float value);

}  // namespace UnitGrowth
}  // namespace TarnGame
