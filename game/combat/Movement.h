#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/AnimationState.h"
#include "game/combat/CharacterEnums.h"
#include "game/combat/DamageInfo.h"
#include "game/framework/TarnEventManager.h"

namespace TarnGame::StrategyGameKit {

class Character;

// One behaviour state of a character. Exactly one movement is in control at a
// time; the character lets it act each frame and shows its animation state, and
// movements hand control to each other only through the character's switches.
class Movement : public engine::ComponentT<Movement> {
public:
    virtual std::int32_t FacingDirection() const { return 0; }
    // The foot test drops a grounded character onto the ground only when this says so.
    virtual bool ShouldSnapToGround() const { return true; }
    virtual StrategyGameKit::AnimationState AnimationState() const { return StrategyGameKit::AnimationState::IDLE0; }
    virtual Movement* Init(Character* owner);
    virtual bool DoMove() { return false; }
    virtual void DoDamage(const DamageInfo&) {}
    virtual void DoDeath(const DamageInfo&) {}
    virtual void GainingControl() {}
    virtual bool LosingControl() { return false; }
    virtual void SetDirection(glm::vec2) {}
    virtual void HitCharacter(Character*, const DamageInfo&) {}
    virtual void SwitchDirection() {}
    virtual bool ForceMaintainControl() { return false; }
    virtual std::int32_t AnimationPriority() const { return 0; }

    void RemapRefs(const engine::RefRemap& remap) override;

    CharacterState characterState = CharacterState::IDLE_FIGHT;
    engine::Ref<Character> character;

protected:
    // Starts (or stops) hearing the battle's result, GAME_WIN and GAME_FAIL alike,
    // with `Method` of `self`; a movement does so while it is enabled.
    template <auto Method, class T>
    static void HearResult(T* self, bool hear) {
        TarnEventManager& bus = TarnEventManager::Instance();
        const TarnEventCallback callback = TarnEventCallback::Of<Method>(self);
        for (const TarnEventType result : {TarnEventType::GAME_WIN, TarnEventType::GAME_FAIL}) {
            if (hear)
                bus.AddListener(result, callback);
            else
                bus.RemoveListener(result, callback);
        }
    }
};

// A name and a description; no movement uses it.
struct MovementInfo {
    MovementInfo(std::string name, std::string description)
        : Name(std::move(name)), Description(std::move(description)) {}
    std::string Name;
    std::string Description;
};

}  // namespace TarnGame::StrategyGameKit
