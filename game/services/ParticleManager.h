#pragma once
#include <map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "game/framework/Direction.h"
#include "game/framework/ParticleObject.h"

namespace TarnGame {

// One of the framework's global services, added by start-up: plays one-shot
// particle effects by kind. Each kind's template path is also the name of its
// object pool; a pooled effect goes back to its pool by itself, a notDestroy one
// is a new instance that stays.
class ParticleManager : public engine::ComponentT<ParticleManager> {
public:
    // How many objects a kind's pool is made with on its first play.
    static constexpr std::int32_t kPoolSize = 2;

    ParticleManager() = default;
    // A copy has no table of its own until it starts.
    ParticleManager(const ParticleManager& other) : engine::ComponentT<ParticleManager>(other) {}
    ~ParticleManager() override;

    static ParticleManager* Instance() { return instance_; }

    // The effect's node, or nothing when the kind has no record (or no template).
    // Left mirrors the effect (local scale x = -1), Right restores it; other
    // directions leave the scale as playing set it.
    engine::Node* PlayEffect(ParticleType type, const glm::vec3& position, engine::Node* parent,
                             Direction direction = Direction::None);
    // As above, turned to the given world rotation; the direction is not applied.
    engine::Node* PlayEffect(ParticleType type, const glm::quat& rotation, const glm::vec3& position, engine::Node* parent,
                             Direction direction = Direction::None);

    const ParticleObject* Find(ParticleType type);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::map<ParticleType, ParticleObject> particleDictionary;

private:
    void BuildDictionary();
    engine::Node* PlayKeptEffect(const ParticleObject& record, const glm::vec3& position, engine::Node* parent);
    class ParticlePoolObject* TakeFromPool(const ParticleObject& record);

    static inline ParticleManager* instance_ = nullptr;
    bool built_ = false;
};

}  // namespace TarnGame
