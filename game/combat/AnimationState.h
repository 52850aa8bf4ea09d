#pragma once
#include <cstdint>
#include <string>

namespace TarnGame::StrategyGameKit {

// The abstract states movements report; the animation bridge turns them into
// the skeleton's animation names.
enum class AnimationState : std::int32_t {
    NONE = 0,
    IDLE0 = 1,
    IDLE1 = 2,
    ATTACK0 = 3,
    ATTACK1 = 4,
    MOBILE0 = 5,
    MOBILE1 = 6,
    BACK = 7,
    HIT = 8,
    DEATH = 9,
    PREPARE = 10
};

class AnimationStateExtensions {
public:
    // "IDLE0" for IDLE0 and so on; the decimal value for one the list lacks.
    static const std::string& AsString(AnimationState state);
};

// What a change of animation state carries. One instance per character is
// refreshed for every change, so raising the event allocates nothing.
class AnimationEventArgs {
public:
    AnimationEventArgs() = default;
    // The previous state is not kept: the first update sets it.
    explicit AnimationEventArgs(AnimationState state, AnimationState previousState = AnimationState::NONE)
        : State(state) {
        (void)previousState;
    }
    virtual ~AnimationEventArgs() = default;

    // Loop is true exactly for the idle and walking states.
    virtual void UpdateAnimationEventArgs(AnimationState state, AnimationState previousState);

    AnimationState State = AnimationState::NONE;
    AnimationState PreviousState = AnimationState::NONE;
    bool Loop = false;
};

}  // namespace TarnGame::StrategyGameKit
