/*
 * Lets a figure loose arrows on a fixed beat without aiming at anybody. Init prepares the
 * character and looks up its skeletons and bow arm; Update counts time and starts a volley, which
 * puts body and bow on the draw clip and leaves the rest to two timed sequences. One of them
 * switches both skeletons to the loosing clip, the other creates the arrows listed by the equipped
 * weapon's attack. Init has to come first, since a volley needs the character and both skeletons
 * and is skipped without them.
 */
#include "game/battle/PlayerShootHelper.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/combat/Projectile.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TimeManager.h"
#include "skeleton/BoneFollower.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {

using StrategyGameKit::Character;

namespace {

constexpr const char* kDraw = "attack_prepare_bow";
constexpr const char* kLoose = "attack_bow";

skeleton::SkeletonAnimation* PlayerAt(engine::Node* root, const char* path) {
    engine::Node* node = root->Find(path);
    return node ? node->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
}

}  // namespace

void PlayerShootHelper::Init(Character* target, bool allow) {
    character = target;
    allowShoot = allow;
    if (!target) return;
    target->SwitchHorizontalDirection(Direction::Right);
    // Not the battle's hero: its arrows keep their record's angle and speed.
    target->isLeaderPlayer = false;
    engine::Node* root = target->GetNode();
    bowSkeletonAnimation = PlayerAt(root, kBowPath);
    bodySkeletonAnimation = PlayerAt(root, kBodyPath);
    playerArmTran = root->Find(kArmPath);
    if (engine::Node* arm = playerArmTran.Get()) {
        // The bow arm keeps its rest angle, whatever the animation does with it.
        if (auto* follower = arm->GetComponent<skeleton::BoneFollower>())
            follower->SetMode(skeleton::BoneFollower::Mode::Override);
        arm->SetLocalEulerAngles({0.0f, 0.0f, kArmRestAngle});
    }
}

void PlayerShootHelper::Update() {
    // The frame's time is added after this check, so a volley starts on the frame after the sum
    // reaches kBeat. Restarting from zero drops the overshoot: at 1.78 the surplus 0.013 is lost.
    // The timer also runs while shooting is not allowed.
    if (timer >= kBeat) {
        timer = 0.0f;
        if (allowShoot) StartVolley();
    }
    timer += TimeManager::FrameTime();
}

void PlayerShootHelper::StartVolley() {
    skeleton::SkeletonAnimation* body = bodySkeletonAnimation.Get();
    skeleton::SkeletonAnimation* bow = bowSkeletonAnimation.Get();
    if (!body || !bow || !character) return;
    body->SetAnimation(kDraw, false);
    bow->SetAnimation(kDraw, false);
    // Body and bow each supply their own clip length, so pose and arrows can fall on different
    // frames if the clips differ.
    StartSequence(HoldBow(body->CurrentDuration()));
    StartSequence(Loose(bow->CurrentDuration()));
}

engine::Sequence PlayerShootHelper::HoldBow(float after) {
    co_await engine::WaitSeconds(after);
    for (skeleton::SkeletonAnimation* player : {bodySkeletonAnimation.Get(), bowSkeletonAnimation.Get()})
        if (player) player->SetAnimation(kLoose, true);
}

engine::Sequence PlayerShootHelper::Loose(float after) {
    co_await engine::WaitSeconds(after);
    // The references are read again after the wait, because the character or the skeleton may be
    // gone by then.
    Character* archer = character.Get();
    skeleton::SkeletonAnimation* body = bodySkeletonAnimation.Get();
    if (!archer || !body) co_return;
    const StrategyGameData& data = *StrategyGameData::Instance;
    const WeaponData& bow = data.weaponConfig.Get(data.profile.WeaponId());
    weaponId = bow.id;
    attackId = bow.attackId;
    const auto& tables = data.attackDataConfig;
    const StrategyGameKit::AttackData& attack = tables.Attack(attackId);
    const glm::vec3 hand = body->BoneWorldPosition(kHandBone);
    for (const std::string& id : *StrategyGameKit::SharedSegments(attack.segments)) {
        const auto found = tables.projectileDataDictionary.find(id);
        if (found == tables.projectileDataDictionary.end())
            throw engine::ContentError("attackDataConfig: no projectile with the id \"" + id + "\"");
        // Written into the record the dictionary holds, so this angle and speed stay there after
        // the volley.
        found->second->degree = kVolleyAngle;
        found->second->speed = kVolleySpeed;
        StrategyGameKit::Projectile::CreateProjectile(found->second, archer, hand, glm::vec2(0.0f), nullptr,
                                                      glm::vec3(1.0f));
    }
}

}  // namespace TarnGame
