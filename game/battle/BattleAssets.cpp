#include "game/battle/BattleAssets.h"

#include <algorithm>

#include "game/battle/CharacterLoader.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/combat/Projectile.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnGameData.h"

namespace TarnGame {
namespace {

constexpr const char* kProjectileFolder = "Prefab/Projectile/";

}  // namespace

void BattleAssets::HoldFor(const StrategyGameData& data, const std::string& stageId, bool endless, int lastRound) {
    Clear();
    HoldEffects(data);
    for (const std::string& id : data.fightCandidateConfig.FightCandidateList()) HoldUnit(data, id);
    for (const auto& [id, stage] : data.stageDataConfig.stageDataDictionary) {
        if (endless ? !stage->IsEndless() : id != stageId) continue;
        for (const auto* list : {&stage->opponentunitList_Init, &stage->opponentunitList_Loop})
            for (const OpponentUnit& entry : *list) {
                if (!endless) {
                    HoldOpponent(data, entry.opponentId);
                    continue;
                }
                // Endless waves name the first round's variant; later rounds count up from it.
                try {
                    const int first = std::stoi(entry.opponentId);
                    for (int round = 0; round <= lastRound; ++round) HoldOpponent(data, std::to_string(first + round));
                } catch (const std::exception&) {
                    // A malformed id is reported by the wave that spawns it.
                }
            }
    }
}

// Shots and effects are few and small: all of them are held, so that no attack of
// any unit reads its missile or its burst on the first launch, nor splits its
// script of hit boxes and shots.
void BattleAssets::HoldEffects(const StrategyGameData& data) {
    for (const auto& [id, attack] : data.attackDataConfig.attackDataDictionary)
        if (attack) StrategyGameKit::SharedSegments(attack->segments);
    for (const auto& [id, projectile] : data.attackDataConfig.projectileDataDictionary)
        if (projectile && !projectile->resourcePath.empty()) {
            const std::string path = kProjectileFolder + projectile->resourcePath;
            held_.Template(path);
            if (std::find(missilePools_.begin(), missilePools_.end(), path) == missilePools_.end())
                missilePools_.push_back(path);
        }
    if (const TarnGameData* effects = TarnGameData::Instance())
        for (const ParticleObject& record : effects->particleObjectArray)
            if (!record.path.empty()) held_.Template(record.path);
    // The sprites a shot swaps in while it flies and once it lands.
    if (ArcheryGameData::Instance)
        for (const std::string& name : ArcheryGameData::Instance->UISpriteArray.halfWeaponSprites)
            held_.Sprite(ArcheryGameData::kSpriteAtlas + name);
}

void BattleAssets::MakePools() const {
    ResourceManager& pools = ResourceManager::Instance();
    for (const std::string& path : unitPools_)
        pools.InitPool(path, CharacterLoader::kUnitPoolSize, PoolInflationType::INCREMENT,
                       PoolObjectTypeOf<StrategyGameKit::Character>());
    for (const std::string& path : missilePools_)
        pools.InitPool(path, 1, PoolInflationType::INCREMENT, PoolObjectTypeOf<StrategyGameKit::Projectile>());
}

void BattleAssets::Clear() {
    held_.Clear();
    unitPools_.clear();
    missilePools_.clear();
}

void BattleAssets::HoldOpponent(const StrategyGameData& data, const std::string& variantId) {
    const auto variant = data.npcConfig.npcDataDictionary.find(variantId);
    if (variant != data.npcConfig.npcDataDictionary.end()) HoldUnit(data, variant->second->characterId);
}

void BattleAssets::HoldUnit(const StrategyGameData& data, std::string_view characterId) {
    const auto& units = data.characterDataConfig.characterDataDictionary;
    const auto unit = units.find(characterId);
    if (unit == units.end()) return;
    const std::string path = CharacterLoader::kUnitTemplateFolder + unit->second->resourceFileName;
    held_.Template(path);
    if (std::find(unitPools_.begin(), unitPools_.end(), path) == unitPools_.end()) unitPools_.push_back(path);
}

}  // namespace TarnGame
