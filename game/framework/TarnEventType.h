#pragma once
#include <cstdint>
#include <string_view>

namespace TarnGame {

// Grouped by thousands: 1xxx game flow, 2xxx battle state, 3xxx hero bow,
// 5xxx adverts, 6xxx daily gift, 7xxx hits, 8xxx home screen.
enum class TarnEventType : std::int32_t {
    GAME_PAUSE = 1002,
    GAME_DATA_NEED_UPDATE = 1003,
    GAME_CLEAR = 1005,
    GAME_WIN = 1006,
    GAME_FAIL = 1007,
    GAME_FIGHT_START = 1008,
    CHARACTER_DEAD = 2001,
    BASE_IS_BEING_ATTACK = 2002,
    CHANGE_DIAMOND = 2003,
    CHANGE_GOLD = 2004,
    CHANGE_ENERGY = 2005,
    CHANGE_BLOOD = 2008,
    CHARACTER_BORN = 2009,
    START_LA_GONG = 3000,
    ARCHERY_SHOOT_OUT = 3001,
    WATCHADS_END = 5000,
    DAILYGIFT_END = 6000,
    ATTACK_HIT = 7000,
    UNLOCK_REDPOINT = 8000,
};

// The value's name ("WATCHADS_END"); the decimal value for one the list lacks.
std::string_view TarnEventTypeName(TarnEventType type);

}  // namespace TarnGame
