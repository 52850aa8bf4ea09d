/*
 * Gives animation states their text and fills the event data that goes with a change of state.
 * Names come from a table built on first use; a value outside it is written as a number.
 */
#include "game/combat/AnimationState.h"

#include <array>
#include <map>

namespace TarnGame::StrategyGameKit {

namespace {

const std::map<AnimationState, std::string>& Names() {
    static const std::map<AnimationState, std::string> names = [] {
        // The position in this array is the enum value, so both lists must keep the same order.
        static constexpr std::array<const char*, 11> kNames = {"NONE",    "IDLE0",   "IDLE1", "ATTACK0",
                                                               "ATTACK1", "MOBILE0", "MOBILE1", "BACK",
                                                               "HIT",     "DEATH",   "PREPARE"};
        std::map<AnimationState, std::string> made;
        for (std::size_t i = 0; i < kNames.size(); ++i) made.emplace(static_cast<AnimationState>(i), kNames[i]);
        return made;
    }();
    return names;
}

}  // namespace

const std::string& AnimationStateExtensions::AsString(AnimationState state) {
    const auto& names = Names();
    if (auto it = names.find(state); it != names.end()) return it->second;
    // The returned reference to this buffer holds its text until the next unlisted value on the
    // same thread.
    thread_local std::string other;
    other = std::to_string(static_cast<std::int32_t>(state));
    return other;
}

void AnimationEventArgs::UpdateAnimationEventArgs(AnimationState state, AnimationState previousState) {
    State = state;
    PreviousState = previousState;
    // MOBILE0 is 5, and 0x66 >> 5 is 3, whose lowest bit is set, so it loops. ATTACK0 is 3 and
    // gives 12, so it does not. The range test also keeps negative values out of the shift.
    const auto value = static_cast<std::int32_t>(state);
    // Bits 1, 2, 5 and 6: IDLE0, IDLE1, MOBILE0, MOBILE1.
    Loop = value >= 0 && value < 7 && ((0x66 >> value) & 1) != 0;
}

}  // namespace TarnGame::StrategyGameKit
