/*
 * Runs the life of a timed effect: Init lists it on its character and starts the removal timer,
 * Update and LateUpdate drive the hooks that subclasses override, and Unlist takes it off the list
 * and destroys it. Nothing ticks until Init has stored a record.
 */
#include "game/combat/Buff.h"

#include <algorithm>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/resources/RefRemap.h"
#include "game/combat/Character.h"

namespace TarnGame::StrategyGameKit {

namespace {

engine::Sequence RemoveAfter(Buff* buff, float seconds, void (*finish)(Buff*)) {
    co_await engine::WaitSeconds{seconds};
    finish(buff);
}

}  // namespace

void Buff::Init(std::shared_ptr<BuffData> record, Character* causer, Character* goal) {
    buffData = std::move(record);
    character_causer = causer;
    character_goal = goal;
    if (goal) {
        const bool listed = std::any_of(goal->buffList.begin(), goal->buffList.end(),
                                        [this](const engine::Ref<Buff>& ref) { return ref.Get() == this; });
        if (!listed) goal->buffList.emplace_back(this);
    }
    // OnRemove has to run first, because Unlist destroys the buff. A direct call to Unlist does
    // not run OnRemove.
    StartSequence(RemoveAfter(this, buffData->duration, [](Buff* buff) {
        buff->OnRemove();
        buff->Unlist();
    }));
}

void Buff::Unlist() {
    if (Character* goal = character_goal.Get()) {
        auto& list = goal->buffList;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const engine::Ref<Buff>& ref) { return !ref || ref.Get() == this; }),
                   list.end());
    }
    engine::Component::Destroy(this);
}

void Buff::OnCharacterDead(engine::Object* sender, const TarnEventArgs&) {
    if (sender && sender == static_cast<engine::Object*>(character_goal.Get())) Unlist();
}

void Buff::Update() {
    if (!buffData) return;
    DoUpdate();
    // The timer starts at 0, so the first update ticks at once. With interval 1 and frames of
    // 0.25, frame 1 ticks, frames 2 to 5 count down to 0, and frame 6 ticks again.
    if (intervalTimer <= 0.0f) {
        DoBuff();
        intervalTimer = buffData->interval;
    } else {
        intervalTimer -= engine::Time::DeltaTime();
    }
}

void Buff::LateUpdate() {
    if (buffData) DoLateUpdate();
}

void Buff::RemapRefs(const engine::RefRemap& remap) {
    remap(character_goal);
    remap(character_causer);
}

}  // namespace TarnGame::StrategyGameKit
