/*
 * Declares two interfaces that let ray code work with a moving body without knowing its class:
 * IMob reads its motion and grounding and moves it, and IRaycastColliderWithIMob ties a ray to
 * such a body.
 */
#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "game/combat/AnimationState.h"

namespace TarnGame::StrategyGameKit {

// What the rays need of a moving body.
class IMob {
public:
    using AnimationHandler = std::function<void(engine::Object*, const AnimationEventArgs&)>;

    virtual ~IMob() = default;
    virtual StrategyGameKit::AnimationState AnimationState() const = 0;
    virtual glm::vec2 Velocity() const = 0;
    virtual glm::vec2 PreviousVelocity() const = 0;
    virtual bool Grounded() const = 0;
    virtual void SetVelocityX(float x) = 0;
    virtual void SetVelocityY(float y) = 0;
    virtual void Translate(float x, float y) = 0;
    // The returned id is the way to remove the handler later, since a std::function cannot be
    // compared with another.
    virtual engine::ListenerId AddChangeAnimationStateHandler(AnimationHandler handler) = 0;
    virtual void RemoveChangeAnimationStateHandler(engine::ListenerId id) = 0;
};

// A ray that belongs to a mob.
class IRaycastColliderWithIMob {
public:
    virtual ~IRaycastColliderWithIMob() = default;
    virtual IMob* Mob() const = 0;
    virtual void SetMob(IMob* mob) = 0;
};

}  // namespace TarnGame::StrategyGameKit
