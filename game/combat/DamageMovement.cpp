/*
 * Holds a struck character in the DAMAGED state until the hit's hold time runs out, then switches
 * it to idle. GainingControl reads that time through damageinfo, so the hit must be stored there
 * before this movement takes over; DoMove then counts it down. A base also posts a notice and
 * flashes its sprite.
 */
#include "game/combat/DamageMovement.h"

#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/RefRemap.h"
#include "game/combat/Character.h"
#include "game/combat/DamageBox.h"
#include "game/data/TemplateNames.h"
#include "game/framework/TarnEventManager.h"

namespace TarnGame::StrategyGameKit {

namespace {

// The sprite is tested again after each wait because it may be gone by then. The last step
// restores white, so the gray tint does not stay.
engine::Sequence Flash(engine::Ref<engine::SpriteRenderer> sprite, glm::vec4 gray) {
    if (!sprite) co_return;
    sprite->SetColor(DamageMovement::kWhite);
    co_await engine::WaitSeconds{0.02f};
    if (!sprite) co_return;
    sprite->SetColor(gray);
    co_await engine::WaitSeconds{0.05f};
    if (sprite) sprite->SetColor(DamageMovement::kWhite);
}

}  // namespace

Movement* DamageMovement::Init(Character* owner) {
    Movement::Init(owner);
    if (owner && owner->isBase)
        if (engine::Node* sprite = GetNode()->Find(TemplateNames::kBaseSprite))
            baseSprite = sprite->GetComponent<engine::SpriteRenderer>();
    return this;
}

void DamageMovement::OnEnable() {
    HearResult<&DamageMovement::ReturnIdle>(this, true);
}

void DamageMovement::OnDisable() {
    HearResult<&DamageMovement::ReturnIdle>(this, false);
}

void DamageMovement::ReturnIdle(engine::Object* sender, const TarnEventArgs& e) {
    if (Character* owner = character.Get()) owner->ReturnIdle(sender, e);
}

void DamageMovement::GainingControl() {
    Character* owner = character.Get();
    if (!owner) return;
    owner->SetState(CharacterState::DAMAGED);
    const DamageBox* box = damageinfo.GetDamageBox();
    // A hit whose box is gone or has no record holds for 0 seconds, so the first DoMove with any
    // elapsed time ends it.
    holdTime = box && box->damageBoxData ? box->damageBoxData->targetHoldDuration : 0.0f;
    if (!owner->isBase) return;
    TarnEventManager::Instance().PostNotification(TarnEventType::BASE_IS_BEING_ATTACK, this);
    StartSequence(Flash(baseSprite, gray));
}

bool DamageMovement::DoMove() {
    holdTime -= engine::Time::DeltaTime();
    if (holdTime < 0.0f)
        if (Character* owner = character.Get()) owner->SwitchToIdleMovement(0);
    return true;
}

void DamageMovement::RemapRefs(const engine::RefRemap& remap) {
    Movement::RemapRefs(remap);
    remap(baseSprite);
}

}  // namespace TarnGame::StrategyGameKit
