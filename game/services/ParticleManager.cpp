/*
 * Turns an effect kind into a playing node. Both PlayEffect overloads look the kind up in a table
 * built from TarnGameData, then either instantiate a kept effect or take a pooled one, which
 * arranges its own return. The table is built once, by Start or by an earlier lookup.
 */
#include "game/services/ParticleManager.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnGameData.h"
#include "game/services/ParticlePoolObject.h"

namespace TarnGame {
namespace {

// Writes the whole scale instead of negating x, so facing Left twice still gives x = -1.
void Face(engine::Node* node, Direction direction) {
    if (direction == Direction::Left) node->SetLocalScale({-1.0f, 1.0f, 1.0f});
    if (direction == Direction::Right) node->SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

ParticleManager::~ParticleManager() {
    if (instance_ == this) instance_ = nullptr;
}

void ParticleManager::Awake() { instance_ = this; }

void ParticleManager::Start() {
    if (!built_) BuildDictionary();
}

void ParticleManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ParticleManager::BuildDictionary() {
    // Set before the data is looked up, so a build without TarnGameData counts as done and leaves
    // the table empty.
    built_ = true;
    particleDictionary.clear();
    const TarnGameData* data = TarnGameData::Instance();
    if (!data) return;
    for (const ParticleObject& record : data->particleObjectArray) {
        if (!particleDictionary.emplace(record.particleType, record).second)
            engine::Log::Error("TarnGameData.particleObjectArray: particle type " +
                               std::string(ParticleTypeExtensions::AsString(record.particleType)) +
                               " appears more than once; the first record is used");
    }
}

const ParticleObject* ParticleManager::Find(ParticleType type) {
    // A caller in the manager's first frame comes before its Start.
    if (!built_) BuildDictionary();
    const auto found = particleDictionary.find(type);
    // The pointer refers into the map itself: adding other entries leaves it valid, but clearing
    // the table does not.
    return found == particleDictionary.end() ? nullptr : &found->second;
}

ParticlePoolObject* ParticleManager::TakeFromPool(const ParticleObject& record) {
    engine::Node* node = ResourceManager::Instance().GetObjectFromPool(record.path, true, kPoolSize,
                                                                        PoolObjectTypeOf<ParticlePoolObject>(), false);
    if (!node) return nullptr;
    auto* effect = node->GetComponent<ParticlePoolObject>();
    if (!effect) {
        engine::Log::Error("effect " + record.path + " is pooled without a ParticlePoolObject");
        // The node has already left the pool, so it is handed back here. The null result then
        // reads to the callers like a pool that gave nothing.
        ResourceManager::Instance().ReturnObjectToPool(node);
    }
    return effect;
}

engine::Node* ParticleManager::PlayKeptEffect(const ParticleObject& record, const glm::vec3& position,
                                              engine::Node* parent) {
    engine::Node* node = engine::Instantiate(record.path);
    if (!node) return nullptr;
    // The parent comes first because the local scale is relative to it. The position is written
    // last, so neither earlier step can shift the effect from where it was asked for.
    node->SetParent(parent, true);
    node->SetLocalScale(glm::vec3(1.0f));
    node->SetPosition(position);
    PlayParticleTree(node);
    return node;
}

engine::Node* ParticleManager::PlayEffect(ParticleType type, const glm::vec3& position, engine::Node* parent,
                                          Direction direction) {
    const ParticleObject* record = Find(type);
    if (!record) return nullptr;
    engine::Node* node = nullptr;
    if (record->notDestroy) {
        node = PlayKeptEffect(*record, position, parent);
    } else if (ParticlePoolObject* effect = TakeFromPool(*record)) {
        effect->Play(position, parent);
        node = effect->GetNode();
    }
    // Facing has to follow playing: both branches reset the scale to 1, which would undo a mirror
    // applied earlier.
    if (node) Face(node, direction);
    return node;
}

engine::Node* ParticleManager::PlayEffect(ParticleType type, const glm::quat& rotation, const glm::vec3& position,
                                          engine::Node* parent, Direction) {
    const ParticleObject* record = Find(type);
    if (!record) return nullptr;
    if (record->notDestroy) {
        engine::Node* node = PlayKeptEffect(*record, position, parent);
        // Applied after PlayKeptEffect has set the parent, so the parent's own rotation does not
        // add to the requested one.
        if (node) node->SetRotation(rotation);
        return node;
    }
    ParticlePoolObject* effect = TakeFromPool(*record);
    if (!effect) return nullptr;
    // Passing false makes Play apply the given rotation; with true it would leave the node's
    // rotation alone.
    effect->Play(position, rotation, parent, false);
    return effect->GetNode();
}

}  // namespace TarnGame
