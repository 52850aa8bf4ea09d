/*
 * Turns a battlefield tap, a pad direction or a tutorial target into a bow shot. All of them go
 * through Aim, which sets the angle and takes the arm bones over from the animation, and every
 * shot then starts Release. Release resumes a frame later, fixes the launch degree and speed that
 * arrows read through IBowAim, and clears AllowShoot; FollowAgain hands the arms back shortly
 * after. Init must have run first, since Release dereferences weaponData unchecked.
 */
#include "game/battle/ArmController.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "skeleton/BoneFollower.h"

namespace TarnGame {

using StrategyGameKit::Character;

bool ArmController::OnField(glm::vec2 screen) {
    // The corner is excluded only where both its limits hold: (100, 700) is refused, while (100,
    // 400) and (300, 700) are field. A height of exactly 200 still belongs to the strip.
    return screen.y > kStripTop && (screen.x > kCornerRight || screen.y < kCornerBottom);
}

void ArmController::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    BlendFactor = reader.Get<float>(fields, "BlendFactor", BlendFactor);
    reader.List(fields, "armUnitList", armUnitList, [&reader](const nlohmann::json& entry, ArmUnit& unit) {
        reader.NodeRef(unit.arm, entry, "arm");
        unit.initRotation = reader.Get<float>(entry, "initRotation", 0.0f);
    });
}

void ArmController::RemapRefs(const engine::RefRemap& remap) {
    for (ArmUnit& unit : armUnitList) remap(unit.arm);
}

void ArmController::Init() {
    engine::Node* node = GetNode();
    if (armUnitList.empty() || !armUnitList[0].arm)
        throw engine::ContentError("ArmController on \"" + node->Name() + "\": 'armUnitList' names no arm");
    character = node->GetComponentInParent<Character>();
    attackMovement = character ? character->GetNode()->GetComponentInChildren<StrategyGameKit::AttackMovement>(true)
                               : nullptr;
    playerController = node->GetComponent<PlayerController>();
    const StrategyGameData& data = *StrategyGameData::Instance;
    const auto& bows = data.weaponConfig.weaponDataDictionary;
    const auto bow = bows.find(data.profile.WeaponId());
    if (bow == bows.end())
        throw engine::ContentError("weaponConfig: no record with the id \"" + data.profile.WeaponId() + "\"");
    weaponData = bow->second;
    const auto& attacks = data.attackDataConfig.attackDataDictionary;
    const auto found = attacks.find(weaponData->attackId);
    if (found == attacks.end())
        throw engine::ContentError("weaponConfig: the bow \"" + weaponData->id + "\" names the attack \"" +
                                   weaponData->attackId + "\", which the attack table lacks");
    attackData = found->second;
    // Set last: a throw above leaves a new component refusing taps, as weaponData may still be
    // null.
    AllowShoot = true;
}

bool ArmController::BattleOver() const {
    // Without a manager the battle counts as still running, so shots are allowed.
    const FightSceneManager* flow = FightSceneManager::Instance();
    return flow && flow->GameEnd();
}

void ArmController::Update() {
    gameIsPause = engine::Time::TimeScale() == 0.0f;
    // Where a click would loose an arrow, the pointer is the bow-sight.
    if (OnField(engine::Input::MousePosition()) && AllowShoot && !gameIsPause && !BattleOver())
        engine::Input::RequestPointerShape(engine::PointerShape::Aim);
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        if (!OnField(touch.position) || !AllowShoot || gameIsPause || BattleOver()) continue;
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) continue;
        Shoot(camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f}));
    }
}

void ArmController::Aim(glm::vec3 target) {
    const engine::Node* origin = armUnitList.empty() ? nullptr : armUnitList[0].arm.Get();
    const glm::vec3 from = origin ? origin->Position() : GetNode()->Position();
    vector = {target.x - from.x, target.y - from.y, 0.0f};
    // Only the forward-upward quarter: below the arm is level, behind and above is straight up.
    angle = glm::degrees(std::atan2(std::abs(vector.y), std::abs(vector.x)));
    // The absolute values give 0 to 90 degrees, and the signs then settle the other quarters: (3,
    // 3) gives 45, (3, -3) and (-3, -3) give 0, (-3, 3) gives 90. A point exactly level behind
    // stays at 0.
    if (vector.y < 0.0f) angle = 0.0f;
    if (vector.x < 0.0f && vector.y > 0.0f) angle = 90.0f;
    // Override comes before the rotation; a follower still in Follow mode would put the animated
    // pose back over it.
    SetArmsOverride(true);
    for (ArmUnit& unit : armUnitList)
        if (engine::Node* arm = unit.arm.Get()) arm->SetLocalEulerAngles({0.0f, 0.0f, angle + unit.initRotation});
}

void ArmController::SetArmsOverride(bool override) {
    const auto mode = override ? skeleton::BoneFollower::Mode::Override : skeleton::BoneFollower::Mode::Follow;
    for (ArmUnit& unit : armUnitList)
        if (engine::Node* arm = unit.arm.Get())
            if (auto* follower = arm->GetComponent<skeleton::BoneFollower>()) follower->SetMode(mode);
}

// Tests neither AllowShoot nor pause nor the end of the battle; Update checks them before calling,
// and other callers have to do the same.
void ArmController::Shoot(glm::vec3 worldPosition) {
    Aim(worldPosition);
    StartSequence(Release(false));
}

// A point far along the direction from the bow arm: the aim reads only its angle.
void ArmController::AimAlong(glm::vec2 direction) {
    const engine::Node* origin = armUnitList.empty() ? nullptr : armUnitList[0].arm.Get();
    const glm::vec3 from = origin ? origin->Position() : GetNode()->Position();
    // The factor 10 changes no angle, and a zero direction comes out as level.
    Aim(from + glm::vec3(direction, 0.0f) * 10.0f);
}

void ArmController::StopAiming() { SetArmsOverride(false); }

bool ArmController::LooseAlong(glm::vec2 direction) {
    // Refusing before AimAlong leaves the arms as they were. The time scale is read afresh because
    // gameIsPause is only as recent as the last Update.
    if (!AllowShoot || engine::Time::TimeScale() == 0.0f || BattleOver()) return false;
    AimAlong(direction);
    StartSequence(Release(false));
    return true;
}

void ArmController::GuideShoot(Character& target) {
    Aim(target.AimPoint);
    StartSequence(Release(true));
}

engine::Sequence ArmController::Release(bool guided) {
    // AllowShoot stays true until the sequence resumes, so a caller that polls it every frame must
    // remember that a shot is pending.
    co_await engine::NextFrame();
    const WeaponData& bow = *weaponData;
    PlayerController* controller = playerController.Get();
    const float progress = controller ? controller->CurrentSaveProgress : 0.0f;
    degree_ = guided ? angle + kGuidedLift : angle;
    // With throw speeds 10 to 20, half a draw gives 15, and a guided shot gives 21 whatever the
    // draw. The progress was copied above because it is zeroed next.
    speed_ = guided ? (bow.throwSpeed_max - bow.throwSpeed_min) + bow.throwSpeed_min + 1.0f
                    : bow.throwSpeed_min + progress * (bow.throwSpeed_max - bow.throwSpeed_min);
    if (controller) controller->CurrentSaveProgress = 0.0f;
    // Degree and speed must be set by now: the attack started here and the listeners notified
    // below may read them.
    if (Character* hero = character.Get()) hero->SwitchToAttackMovement(false, nullptr, 0);
    AllowShoot = false;
    if (controller) {
        controller->BowIsFull = false;
        controller->WaitAttackOver();
    }
    TarnEventManager::Instance().PostNotification(TarnEventType::ARCHERY_SHOOT_OUT, this);
    StartSequence(FollowAgain());
}

engine::Sequence ArmController::FollowAgain() {
    co_await engine::WaitSeconds(kArmResetDelay);
    SetArmsOverride(false);
}

}  // namespace TarnGame
