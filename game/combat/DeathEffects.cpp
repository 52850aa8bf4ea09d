/*
 * Tints death particles by team, throws a dead unit's skeleton as a ragdoll, and flashes a
 * skeleton with a fill colour. RagdollFly depends on the references Start finds: without a ragdoll
 * it can still turn the unit and drop its colliders, but throws nothing. The flash runs as a timed
 * sequence on the skeleton's fill settings.
 */
#include "game/combat/DeathEffects.h"

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ExtensionMethods.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonRagdoll2D.h"

namespace TarnGame::StrategyGameKit {

void DeathPartcileSelector::SetTeamType(TeamType teamType) {
    if (auto* particles = GetComponent<engine::ParticleSystem>())
        particles->startColor = teamType == TeamType::Opponent ? glm::vec4(1, 1, 1, 1) : glm::vec4(0, 0, 0, 1);
}

void DeathRagdoll2D::Start() {
    rgdoll2D = GetComponent<skeleton::SkeletonRagdoll2D>();
    // Only the direct parent is searched, so the skeleton node must hang right under the
    // character's node.
    if (engine::Node* parent = GetNode()->Parent()) cha = parent->GetComponent<Character>();
}

void DeathRagdoll2D::RagdollFly(const std::string& ID, glm::vec2 one) {
    Character* unit = cha.Get();
    if (unit && unit->CurrentHorizontalDirection == Direction::Left && unit->CharacterData() &&
        unit->CharacterData()->selfType != CharacterType::Building)
        unit->SwitchHorizontalDirection(Direction::Right);
    if (const auto* record = StrategyGameData::Instance ? StrategyGameData::Instance->characterDataConfig.Find(ID) : nullptr;
        record && record->deathType == DeathType::RagDoll)
        Destroy2D();
    skeleton::SkeletonRagdoll2D* ragdoll = rgdoll2D.Get();
    if (!ragdoll) return;
    const int layer = engine::LayerMask::NameToLayer("Opponent");
    // An unknown layer name gives a negative number; the ragdoll then keeps its present layer.
    if (layer >= 0) ragdoll->SetColliderLayer(layer);
    if (auto* player = GetComponent<skeleton::SkeletonAnimation>()) player->ClearTracks();
    ragdoll->Apply();
    if (!pushesBone) return;
    const float length = glm::length(one);
    // A zero vector has no direction and would divide by zero below, so the figure just collapses.
    if (length <= 0.0f) return;
    // Only the direction of the blow counts: (3, 4) has length 5 and, at the default force,
    // becomes (24000, 32000).
    const glm::vec2 push = one / length * force;
    engine::Node* bone = ExtensionMethods::FindDeepChild(GetNode(), "bone");
    if (auto* body = bone ? bone->GetComponent<engine::Rigidbody2D>() : nullptr)
        body->AddForce(push);
    else
        ragdoll->AddForce("bone", push);
}

void DeathRagdoll2D::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    pushesBone = reader.Get<bool>(fields, "pushesBone", pushesBone);
}

void DeathRagdoll2D::Destroy2D() {
    std::vector<engine::Collider2D*> colliders;
    GetNode()->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) collider->SetEnabled(false);
}

void DeathRagdoll2D::RemapRefs(const engine::RefRemap& remap) {
    remap(rgdoll2D);
    remap(cha);
}

void HurtFlashEffect::Flash() {
    if (!meshRenderer) meshRenderer = GetComponent<skeleton::SkeletonAnimation>();
    if (!meshRenderer) return;
    StartSequence(FlashSequence());
}

engine::Sequence HurtFlashEffect::FlashSequence() {
    // A negative count falls back to 3, while zero means no flash.
    if (flashCount < 0) flashCount = DefaultFlashCount;
    // Each round lasts two intervals, so three rounds at 1/60 second take about 0.1 second.
    for (std::int32_t i = 0; i < flashCount; ++i) {
        if (!meshRenderer) co_return;
        meshRenderer->SetFillColor(flashColor);
        meshRenderer->SetFillPhase(1.0f);
        co_await engine::WaitSeconds{interval};
        if (!meshRenderer) co_return;
        meshRenderer->SetFillPhase(0.0f);
        co_await engine::WaitSeconds{interval};
    }
}

void HurtFlashEffect::RemapRefs(const engine::RefRemap& remap) { remap(meshRenderer); }

}  // namespace TarnGame::StrategyGameKit
