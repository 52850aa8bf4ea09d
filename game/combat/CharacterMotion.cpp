// The part of the character that moves it: steps, depth scale and draw order,
// facing, gravity, the foot and side rays, and pushes.
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/combat/Battlefield.h"
#include "game/combat/Character.h"
#include "game/combat/Movement.h"
#include "game/framework/TimeManager.h"

namespace TarnGame::StrategyGameKit {

// Takes a step in the character's own axes and turns it by the root's rotation. SlowDown shortens
// it unless SuperArmor is present: a rate of 0.3 makes a step of 2 into 1.4. PlaceShadow has to
// stay last, since it reads the clamped height and replaces the shadow order that
// ChangeSortingOrder may have set for a flier.
void Character::Translate(float x, float y) {
    if (ContainsBuff(BuffType::SlowDown) && !ContainsBuff(BuffType::SuperArmor)) {
        x *= 1.0f - slowDownRate;
        y *= 1.0f - slowDownRate;
    }
    engine::Node* root = GetNode();
    root->SetPosition(root->Position() + root->Rotation() * glm::vec3(x, y, 0.0f));
    // Taken from this step alone, so a purely vertical one, such as gravity's, sets it to None.
    CurrentSpeedDirection = x < 0.0f ? Direction::Left : (x > 0.0f ? Direction::Right : Direction::None);
    ChangeScale();
    ChangeSortingOrder();
    // This is the length of the last step, not a rate per second.
    CurrentSpeed = std::sqrt(x * x + y * y);
    ClampToBand();
    PlaceShadow();
}

// Ground units and buildings stay in the ground band and fliers in the sky band. Other types, and
// characters without data, meet only the world's left and right limits. A corrected position also
// gets z 0.
void Character::ClampToBand() {
    engine::Node* root = GetNode();
    glm::vec3 position = root->Position();
    const Battlefield* field = Battlefield::Current();
    const CharacterType type = characterData_ ? characterData_->selfType : CharacterType::Magic;
    if (field && (type == CharacterType::Ground || type == CharacterType::Building || type == CharacterType::Sky)) {
        const std::optional<DepthBand> band = type == CharacterType::Sky ? field->SkyBand() : field->GroundBand();
        if (band && position.y > band->max) position = {position.x, band->max, 0.0f};
        if (band && position.y < band->min) position = {position.x, band->min, 0.0f};
    }
    if (position.x < WORLD_LEFT_LIMIT) position = {WORLD_LEFT_LIMIT, position.y, 0.0f};
    if (position.x > WORLD_RIGHT_LIMIT) position = {WORLD_RIGHT_LIMIT, position.y, 0.0f};
    if (position != root->Position()) root->SetPosition(position);
}

// Only fliers are handled here. With a sky band of 2 to 6 and a ground band of -4 to -2, a flier
// at 3 is a quarter of the way up, so its shadow lies at -3.5 with sorting order 448.
void Character::PlaceShadow() {
    engine::SpriteRenderer* sprite = shadow.Get();
    const Battlefield* field = Battlefield::Current();
    if (!sprite || !field || !characterData_ || characterData_->selfType != CharacterType::Sky) return;
    const std::optional<DepthBand> sky = field->SkyBand(), ground = field->GroundBand();
    if (!sky || !ground) return;
    // The same place in the ground band as the flier holds in the sky band.
    const float span = sky->max - sky->min;
    const float depth = span != 0.0f ? (GetNode()->Position().y - sky->min) / span : 0.0f;
    const float y = ground->min + depth * (ground->max - ground->min);
    engine::Node* node = sprite->GetNode();
    const glm::vec3 at = node->Position();
    if (at.y != y) node->SetPosition({at.x, y, at.z});
    sprite->SetSortingOrder(-static_cast<int>(y * 128.0f));
}

void Character::AddVelocity(float x, float y) { velocity_ += glm::vec2(x, y); }
void Character::SetVelocityX(float x) { velocity_.x = x; }
void Character::SetVelocityY(float y) { velocity_.y = y; }

// The time must be above zero because it divides the distance. A direction other than Left or
// Right changes the distance and leaves the speed as it was.
void Character::PushCharacter(float distance, float time, Direction direction) {
    pushDistance = distance;
    if (direction == Direction::Right) pushSpeed = distance / time;
    if (direction == Direction::Left) pushSpeed = -distance / time;
}

void Character::DoPush() {
    const float step = pushSpeed * TimeManager::FrameTime();
    Translate(step, 0.0f);
    // Counts down the full step even if Translate shortened it for SlowDown. The last step can
    // take the remainder below zero.
    pushDistance -= std::abs(step);
}

void Character::ChangeScale() {
    const Battlefield* field = Battlefield::Current();
    const CharacterType type = characterData_ ? characterData_->selfType : CharacterType::Magic;
    const float y = GetNode()->Position().y;
    if (field) {
        std::optional<DepthBand> band;
        if (type == CharacterType::Ground || type == CharacterType::Building || type == CharacterType::Base)
            band = field->GroundBand();
        else if (type == CharacterType::Sky)
            band = field->SkyBand();
        // Types with no band here, such as Magic, keep their previous YDistance_Mine.
        if (band) YDistance_Mine = y - band->min;
    }
    // Without a band (no battle) there is no depth to show.
    currentScale = YDistance_Total != 0.0f ? 1.0f - YDistance_Mine * scaleDelta / YDistance_Total : 1.0f;
    engine::Node* body = model.Get();
    if (!body) return;
    // A base keeps the scale its model already has. For the others a negative x mirrors the model
    // to face left; at 2 up, a total of 4 and a scaleDelta of 0.2, the size is 0.9.
    if (!isBase) {
        if (CurrentHorizontalDirection == Direction::Left)
            body->SetLocalScale({-currentScale, currentScale, currentScale});
        else if (CurrentHorizontalDirection == Direction::Right)
            body->SetLocalScale({currentScale, currentScale, currentScale});
    }
    // Read from y, which carries no mirroring, so SwitchHorizontalDirection can reuse it as the
    // current size.
    localScale = body->LocalScale().y;
}

void Character::ChangeSortingOrder() {
    const float y = GetNode()->Position().y;
    if (y < 0.0f) {
        // Lower on the screen means a higher order, hence in front. At y -2, t is -256: plain
        // meshes and the shadow get 256 and the blood canvas 257.
        const int t = static_cast<int>(y * 128.0f);
        for (std::size_t i = 0; i < meshRendererArray.size(); ++i) {
            // The leader's first three renderers get 1, 2 and 3 on top, so they stack in a fixed
            // order among themselves.
            const int k = isLeaderPlayer && i < 3 ? static_cast<int>(i) + 1 : 0;
            if (engine::MeshRenderer* renderer = meshRendererArray[i].Get()) renderer->SetSortingOrder(k - t);
        }
        if (engine::Canvas* canvas = bloodCanvas.Get()) canvas->SetSortingOrder(1 - t);
        if (engine::SpriteRenderer* sprite = shadow.Get()) sprite->SetSortingOrder(-t);
        return;
    }
    // At y 2 the meshes get 768 and the canvas 769. The shadow's order is not touched in this
    // branch.
    const int order = static_cast<int>(1024.0f - 128.0f * y);
    for (const engine::Ref<engine::MeshRenderer>& ref : meshRendererArray)
        if (engine::MeshRenderer* renderer = ref.Get()) renderer->SetSortingOrder(order);
    if (engine::Canvas* canvas = bloodCanvas.Get()) canvas->SetSortingOrder(order + 1);
}

// Writes out only when it returns true; on false the caller's vector is unchanged.
bool Character::EnemyBasePosition(glm::vec3& out) const {
    const Battlefield* field = Battlefield::Current();
    const std::optional<glm::vec3> base = field ? field->EnemyBaseOf(TeamType()) : std::nullopt;
    if (!base) return false;
    out = *base;
    return true;
}

void Character::SwitchHorizontalDirection(Direction direction) {
    if (!model && GetNode()->ChildCount() > 0) model = GetNode()->GetChild(0);
    // Resolved to Left or Right by comparing x with the enemy base. With no base known, the facing
    // stays as it is.
    if (direction == Direction::FaceOpponentBase) {
        glm::vec3 base;
        if (!EnemyBasePosition(base)) return;
        direction = GetNode()->Position().x > base.x ? Direction::Left : Direction::Right;
    }
    if (direction != Direction::Left && direction != Direction::Right) return;
    const float magnitude = std::abs(localScale);
    if (engine::Node* body = model.Get())
        body->SetLocalScale({direction == Direction::Right ? magnitude : -magnitude, localScale, localScale});
    CurrentHorizontalDirection = direction;
}

// Mirrors the listed nodes by negating x, so a second call undoes the first.
void Character::SwitchColliders() {
    for (const engine::Ref<engine::Node>& ref : collidersForSwitching) {
        if (engine::Node* node = ref.Get()) {
            glm::vec3 scale = node->LocalScale();
            scale.x = -scale.x;
            node->SetLocalScale(scale);
        }
    }
}

// Gives the point on the side the character faces: with Left the offset is -sideWidth.
glm::vec3 Character::RightSidesPosition() const {
    const float x = CurrentHorizontalDirection == Direction::Left ? -sideWidth : sideWidth;
    return GetNode()->Position() + glm::vec3(x, sideHeight, 0.0f);
}

// The foot ray goes first, as gravity depends on its result; a grounded character gathers no
// falling speed.
void Character::DoFeetCollisions() {
    if (!characterCanFall) return;
    ApplyFeetCollisions();
    if (!grounded) ApplyGravity();
}

void Character::ApplyGravity() {
    const float frameTime = TimeManager::FrameTime();
    velocity_.y += customGravity * frameTime;
    // A lower bound on y velocity: it caps falling and leaves rising alone.
    if (velocity_.y < terminalVelocity) velocity_.y = terminalVelocity;
    Translate(0.0f, velocity_.y * frameTime);
}

// Ground state is rebuilt from nothing on each call, so no collider or no hit leaves the character
// ungrounded on layer -1.
void Character::ApplyFeetCollisions() {
    SetGroundLayer(-1);
    grounded = false;
    if (!footCollider) return;
    const engine::RaycastHit2D hit = footCollider->GetRaycastHit();
    if (!hit) return;
    const float reach = NoAllocationSmartcast::minFeetLength + footCollider->LookAhead();
    // Distance from the feet to the ground, negative when sunk in. With minFeetLength 0.5 and
    // look-ahead 0.5, fraction 0.4 gives -0.1 and 0.6 gives 0.1.
    const float gap = hit.fraction * reach - NoAllocationSmartcast::minFeetLength;
    const float penetration = std::min(gap, 0.0f);
    float snap = 0.0f;
    if (groundedLookAhead >= gap) {
        grounded = true;
        if (engine::Node* ground = hit.GetNode()) SetGroundLayer(ground->Layer());
        snap = gap;
    }
    // Upward speed is kept, so a rising character is not stopped by ground still within reach.
    if (grounded && velocity_.y <= 0.0f) velocity_.y = 0.0f;
    // Sinking in is corrected whatever the movement. A gap above the ground is closed only if the
    // active movement asks for it.
    if (penetration < 0.0f) {
        Translate(0.0f, -penetration);
    } else if (grounded) {
        Movement* active = activeMovement.Get();
        if (active && active->ShouldSnapToGround()) Translate(0.0f, -snap);
    }
}

// A side is tested only when the character faces or moves that way. A hit ends the push even if it
// lies beyond the body, where the overlap comes out negative and moves nothing.
void Character::ApplySideCollisions() {
    float leftOverlap = 0.0f;
    float rightOverlap = 0.0f;
    if (leftSideCollider && (CurrentHorizontalDirection == Direction::Left || velocity_.x < 0.0f)) {
        if (const engine::RaycastHit2D hit = leftSideCollider->GetRaycastHit()) {
            pushDistance = 0.0f;
            leftOverlap = NoAllocationSmartcast::minFeetLength -
                          hit.fraction * (NoAllocationSmartcast::minFeetLength + leftSideCollider->LookAhead());
        }
    }
    if (rightSideCollider && (CurrentHorizontalDirection == Direction::Right || velocity_.x > 0.0f)) {
        if (const engine::RaycastHit2D hit = rightSideCollider->GetRaycastHit()) {
            pushDistance = 0.0f;
            rightOverlap = NoAllocationSmartcast::minFeetLength -
                           hit.fraction * (NoAllocationSmartcast::minFeetLength + rightSideCollider->LookAhead());
        }
    }
    // Resolves one side per call, the deeper one; equal overlaps go to the left branch. Only
    // velocity heading into the obstacle is cleared.
    if (rightOverlap > leftOverlap && rightOverlap > 0.0f) {
        Translate(-rightOverlap, 0.0f);
        if (velocity_.x > 0.0f) velocity_.x = 0.0f;
    } else if (leftOverlap > 0.0f) {
        Translate(leftOverlap, 0.0f);
        if (velocity_.x < 0.0f) velocity_.x = 0.0f;
    }
}

}  // namespace TarnGame::StrategyGameKit
