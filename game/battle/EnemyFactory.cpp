/*
 * Brings a unit back as an opponent after the configured delay. CreateEnemy only starts the
 * sequence; the records are looked up and the loader is called once the wait is over.
 */
#include "game/battle/EnemyFactory.h"

#include "engine/core/ContentError.h"
#include "engine/platform/Log.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame {

EnemyFactory::~EnemyFactory() {
    if (instance_ == this) instance_ = nullptr;
}

void EnemyFactory::Awake() { instance_ = this; }

void EnemyFactory::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::string EnemyFactory::VariantId(const std::string& characterId, std::int32_t level) {
    // The number is padded to two digits: level 8 gives the suffix 09, level 9 gives 10.
    const std::int32_t next = level + 1;
    return characterId + (next < 10 ? "0" : "") + std::to_string(next);
}

void EnemyFactory::CreateEnemy(const BornConfig& bornConfig, std::shared_ptr<CharacterData> characterData,
                               std::int32_t level) {
    StartSequence(Create(bornConfig, std::move(characterData), level));
}

// Parameters are held by value because the caller's objects may be gone when the wait ends.
engine::Sequence EnemyFactory::Create(BornConfig bornConfig, std::shared_ptr<CharacterData> characterData,
                                      std::int32_t level) {
    // This shared pointer keeps the config tables alive across the wait, and with them the
    // iterators used below.
    const std::shared_ptr<StrategyGameData> data = StrategyGameData::Instance;
    if (!data || !characterData) co_return;
    co_await engine::WaitSeconds(data->globalDataConfig.EndlessReturnDelay());
    const auto& units = data->characterDataConfig.characterDataDictionary;
    auto unit = units.find(characterData->Id);
    if (unit == units.end()) co_return;
    const std::string variantId = VariantId(characterData->Id, level);
    auto variant = data->npcConfig.npcDataDictionary.find(variantId);
    if (variant == data->npcConfig.npcDataDictionary.end()) {
        engine::Log::Error("EnemyFactory: npcConfig has no opponent variant \"" + variantId + "\"");
        co_return;
    }
    // The loader is asked for only now, since the battle may have ended during the delay.
    if (CharacterLoader* loader = CharacterLoader::Instance())
        loader->GenerateOneUnit(unit->second, StrategyGameKit::TeamType::Opponent, &bornConfig, variant->second);
}

}  // namespace TarnGame
