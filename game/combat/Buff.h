#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/CombatRecords.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

class Character;

// A timed effect on one character; it is listed in the character's buffList
// while it lives, and its record's kind is what presence tests look at. It ticks
// every `interval` on the engine's frame delta and removes itself after its
// record's duration.
class Buff : public engine::ComponentT<Buff> {
public:
    BuffType Kind() const { return buffData ? buffData->buffType : BuffType::None; }

    virtual void Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal);
    virtual void DoBuff() {}
    virtual void DoUpdate() {}
    virtual void DoLateUpdate() {}
    virtual void OnRemove() {}
    virtual void OnCharacterDead(engine::Object* sender, const TarnEventArgs& e);

    void Update() override;
    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    float intervalTimer = 0.0f;
    std::shared_ptr<BuffData> buffData;
    engine::Ref<Character> character_goal;
    engine::Ref<Character> character_causer;

protected:
    // Takes the buff off its character's list and destroys it.
    void Unlist();
};

}  // namespace TarnGame::StrategyGameKit
