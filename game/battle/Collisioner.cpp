/*
 * Ties a body collider to the unit above it and answers first contact with an enemy body by moving
 * that unit back. Enlisting has to come first: it finds the unit, sets this node's layer by team
 * and adds the collider to the unit's contact list. The trigger handler then tells friend from foe
 * by the other node's layer.
 */
#include "game/battle/Collisioner.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/TemplateReader.h"
#include "game/battle/PlayerController.h"
#include "game/combat/Character.h"
#include "game/framework/TimeManager.h"

namespace TarnGame {

using StrategyGameKit::Character;
using StrategyGameKit::TeamType;

namespace {
constexpr const char* kBodyTag = "Body";
}

int Collisioner::PlayerLayer() { return engine::LayerMask::NameToLayer("Player"); }
int Collisioner::EnemyLayer() { return engine::LayerMask::NameToLayer("Opponent"); }

void Collisioner::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    pushRate = reader.Get<float>(fields, "pushRate", pushRate);
}

void Collisioner::Start() { Enlist(); }

void Collisioner::Enlist() {
    // With no unit above, the reference stays empty and the trigger handler ignores contacts.
    character = GetNode()->GetComponentInParent<Character>();
    Character* unit = character.Get();
    if (!unit) return;
    teamType = unit->TeamType();
    const int layer = teamType == TeamType::Player ? PlayerLayer() : EnemyLayer();
    if (layer >= 0) GetNode()->SetLayer(layer);
    auto* collider = GetNode()->GetComponent<engine::Collider2D>();
    if (!collider) return;
    auto& listed = unit->collisionerlist;
    // Start and EnlistAll can both enlist the same collider within one life, so one that is
    // already listed is not added again.
    const bool known = std::any_of(listed.begin(), listed.end(),
                                   [collider](const engine::Ref<engine::Collider2D>& ref) { return ref.Get() == collider; });
    if (!known) listed.emplace_back(collider);
}

void Collisioner::EnlistAll(Character& unit) {
    std::vector<Collisioner*> found;
    unit.GetNode()->GetComponentsInChildren(found, true);
    for (Collisioner* contact : found) contact->Enlist();
}

void Collisioner::OnTriggerEnter2D(engine::Collider2D* other) {
    Character* unit = character.Get();
    if (!unit || !other) return;
    const engine::Node* otherNode = other->GetNode();
    if (!GetNode()->CompareTag(kBodyTag) || !otherNode->CompareTag(kBodyTag)) return;
    // A pooled unit may come back for the other side: its team is read as it is now.
    teamType = unit->TeamType();
    const int otherLayer = otherNode->Layer();
    const float frameTime = TimeManager::FrameTime();
    // The hero answers opponents alone. With speed_forward 2, a frame time of 0.02 and pushRate 5
    // he moves by -2 * 0.02 * 5 = -0.2 along x; another player unit of that speed moves by -0.04.
    if (unit->isLeaderPlayer) {
        if (otherLayer != EnemyLayer()) return;
        auto* controller = unit->GetNode()->GetComponent<PlayerController>();
        if (!controller) return;
        // The hero's record has no speed of its own: his walking speed pushes him.
        unit->Translate(-controller->speed_forward * frameTime * pushRate, 0.0f);
        controller->moveBan = true;
        return;
    }
    // Player units are moved toward negative x and opponents toward positive x. A body on the
    // unit's own team layer matches neither branch.
    const TarnGame::CharacterData* record = unit->CharacterData();
    if (!record) return;
    if (teamType == TeamType::Player && otherLayer == EnemyLayer())
        unit->Translate(-record->speed_forward * frameTime, 0.0f);
    else if (teamType == TeamType::Opponent && otherLayer == PlayerLayer())
        unit->Translate(record->speed_forward * frameTime, 0.0f);
}

}  // namespace TarnGame
