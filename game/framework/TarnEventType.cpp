/*
 * Turns an event type into readable text, for instance for the event manager's log lines, by
 * looking it up in a constant table and falling back to its number.
 */
#include "game/framework/TarnEventType.h"

#include <array>
#include <string>

#include "engine/core/NameTable.h"

namespace TarnGame {
namespace {
using Entry = engine::NameEntry<TarnEventType>;
// The table is kept by hand beside the enum: a type added there without an entry here is shown by
// its number.
constexpr std::array kNames{
    Entry{TarnEventType::GAME_PAUSE, "GAME_PAUSE"},
    Entry{TarnEventType::GAME_DATA_NEED_UPDATE, "GAME_DATA_NEED_UPDATE"},
    Entry{TarnEventType::GAME_CLEAR, "GAME_CLEAR"},
    Entry{TarnEventType::GAME_WIN, "GAME_WIN"},
    Entry{TarnEventType::GAME_FAIL, "GAME_FAIL"},
    Entry{TarnEventType::GAME_FIGHT_START, "GAME_FIGHT_START"},
    Entry{TarnEventType::CHARACTER_DEAD, "CHARACTER_DEAD"},
    Entry{TarnEventType::BASE_IS_BEING_ATTACK, "BASE_IS_BEING_ATTACK"},
    Entry{TarnEventType::CHANGE_DIAMOND, "CHANGE_DIAMOND"},
    Entry{TarnEventType::CHANGE_GOLD, "CHANGE_GOLD"},
    Entry{TarnEventType::CHANGE_ENERGY, "CHANGE_ENERGY"},
    Entry{TarnEventType::CHANGE_BLOOD, "CHANGE_BLOOD"},
    Entry{TarnEventType::CHARACTER_BORN, "CHARACTER_BORN"},
    Entry{TarnEventType::START_LA_GONG, "START_LA_GONG"},
    Entry{TarnEventType::ARCHERY_SHOOT_OUT, "ARCHERY_SHOOT_OUT"},
    Entry{TarnEventType::WATCHADS_END, "WATCHADS_END"},
    Entry{TarnEventType::DAILYGIFT_END, "DAILYGIFT_END"},
    Entry{TarnEventType::ATTACK_HIT, "ATTACK_HIT"},
    Entry{TarnEventType::UNLOCK_REDPOINT, "UNLOCK_REDPOINT"},
};
}  // namespace

std::string_view TarnEventTypeName(TarnEventType type) {
    if (const auto name = engine::NameIn(kNames, type)) return *name;
    // Values outside the list only come from casts; name them by number.
    thread_local std::string number;
    // The returned view points into this per-thread buffer, so it holds only until the same thread
    // names another unlisted value; copy the text to keep it longer. The value 1004, for example,
    // is not listed and gives "1004".
    number = std::to_string(static_cast<std::int32_t>(type));
    return number;
}

}  // namespace TarnGame
