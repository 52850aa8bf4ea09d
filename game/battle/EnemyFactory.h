#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/battle/CharacterLoader.h"

namespace TarnGame {

class CharacterData;

// Brings a unit back as an opponent after a delay: the variant of the same
// archetype one level up enters at the given point.
class EnemyFactory : public engine::ComponentT<EnemyFactory> {
public:
    EnemyFactory() = default;
    // A copy is not published.
    EnemyFactory(const EnemyFactory& other) : engine::ComponentT<EnemyFactory>(other) {}
    ~EnemyFactory() override;

    static EnemyFactory* Instance() { return instance_; }

    void CreateEnemy(const BornConfig& bornConfig, std::shared_ptr<CharacterData> characterData, std::int32_t level);
    // Waits global value "115" seconds, then creates the opponent.
    engine::Sequence Create(BornConfig bornConfig, std::shared_ptr<CharacterData> characterData, std::int32_t level);
    // The variant id of archetype `characterId` at `level` + 1, in at least two digits.
    static std::string VariantId(const std::string& characterId, std::int32_t level);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline EnemyFactory* instance_ = nullptr;
};

}  // namespace TarnGame
