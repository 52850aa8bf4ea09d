#pragma once
// The few records the game's rules name by id. Everything else about a unit (how
// it dies, where it throws from, what its shots look like) is a field of its record
// or its template, written by the content tools; the ids below are the ones the
// rules themselves are built around, so they live here and nowhere else in code.
namespace TarnGame::UnitIds {

// The hero's record, which the unit loader builds from his gear instead of reading
// it from the unit table; also the name of his template.
inline constexpr const char* kHero = "Player";
inline constexpr const char* kHeroTemplate = "Player";
// The keep's record: both bases are made from it (the statue with the stage's hit points).
inline constexpr const char* kBase = "998";
// The skeleton a summoning buff raises. Its opponent variants are this id followed
// by the summoner's two-digit level, and it always wears the "default" skin.
inline constexpr const char* kSkeleton = "999";
// The unit a first launch puts in the line-up.
inline constexpr const char* kFirstUnit = "100";
// The slow-down buff whose value sets every unit's slow-down rate.
inline constexpr const char* kSlowDownBuff = "116111";

}  // namespace TarnGame::UnitIds
