/*
 * Flies one piece of loot from the body to its HUD counter and returns the node to its pool. Init
 * resets the node and starts Fly, which carries the item through to its return.
 */
#include "game/battle/GoldItem.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/battle/DropPackManager.h"
#include "game/framework/ResourceManager.h"

namespace TarnGame {

void GoldItem::Init(const glm::vec3& startPosition, const glm::vec3& endPosition, float waitTime, GameCashType type,
                    CharacterType characterType) {
    cashType = type;
    flyWaitTime = waitTime;
    engine::Node* node = GetNode();
    node->SetActive(true);
    node->SetPosition(startPosition);
    // An earlier flight still running would switch the node off and pool it in the middle of the
    // new one.
    StopAllSequences();
    StartSequence(Fly(characterType != CharacterType::Sky, endPosition));
}

engine::Sequence GoldItem::Fly(bool jump, glm::vec3 endPosition) {
    engine::Node* node = GetNode();
    if (jump) {
        engine::Tweens::Jump(node, endPosition, kJumpHeight, 1, kJumpTime);
        // The wait runs from the start of the hop, not the landing: with 0.8 s and a 0.5 s hop,
        // the item rests 0.3 s.
        co_await engine::WaitSeconds(flyWaitTime);
    } else {
        co_await engine::WaitSeconds(kSkyWait);
    }
    const DropPackManager* drops = DropPackManager::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (drops && camera) {
        glm::vec3 target = camera->ScreenToWorldPoint(drops->CounterPosition(cashType));
        target.z = -2.0f;
        engine::Tweens::Move(node, target, kFlyTime);
    }
    co_await engine::WaitSeconds(kFlyTime);
    // A tween left alive would go on moving the node after the pool hands it out again.
    engine::Tweens::Get().Kill(node);
    node->SetActive(false);
    if (ResourceManager* pools = ResourceManager::TryInstance()) pools->ReturnObjectToPool(node);
}

}  // namespace TarnGame
