#include "game/battle/BattleAssets.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "game/battle/CharacterLoader.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnGameData.h"
#include "skeleton/SkeletonData.h"

namespace TarnGame {
namespace {

constexpr const char* kSkeletonField = "skeletonData";
constexpr const char* kSpriteField = "sprite";
constexpr const char* kProjectileFolder = "Prefab/Projectile/";

// The paths a template's components name in `field`, anywhere in its tree.
void CollectField(const nlohmann::json& value, std::string_view field, std::vector<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == field && item.is_string())
                out.push_back(item.get<std::string>());
            else
                CollectField(item, field, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectField(item, field, out);
    }
}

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
// any unit reads its missile or its burst on the first launch.
void BattleAssets::HoldEffects(const StrategyGameData& data) {
    for (const auto& [id, projectile] : data.attackDataConfig.projectileDataDictionary)
        if (projectile && !projectile->resourcePath.empty()) HoldTemplate(kProjectileFolder + projectile->resourcePath);
    if (const TarnGameData* effects = TarnGameData::Instance())
        for (const ParticleObject& record : effects->particleObjectArray)
            if (!record.path.empty()) HoldTemplate(record.path);
    // The sprites a shot swaps in while it flies and once it lands.
    if (ArcheryGameData::Instance)
        for (const std::string& name : ArcheryGameData::Instance->UISpriteArray.halfWeaponSprites)
            HoldSprite(ArcheryGameData::kSpriteAtlas + name);
}

void BattleAssets::HoldSprite(const std::string& path) {
    try {
        if (auto sprite = engine::Resources::Get().Load<engine::Sprite>(path)) held_.push_back(std::move(sprite));
    } catch (const std::exception&) {
        // A sprite that can't be read is reported where it is shown.
    }
}

void BattleAssets::Clear() {
    templates_.clear();
    held_.clear();
}

void BattleAssets::HoldOpponent(const StrategyGameData& data, const std::string& variantId) {
    const auto variant = data.npcConfig.npcDataDictionary.find(variantId);
    if (variant != data.npcConfig.npcDataDictionary.end()) HoldUnit(data, variant->second->characterId);
}

void BattleAssets::HoldUnit(const StrategyGameData& data, std::string_view characterId) {
    const auto& units = data.characterDataConfig.characterDataDictionary;
    const auto unit = units.find(characterId);
    if (unit != units.end()) HoldTemplate(CharacterLoader::kUnitTemplateFolder + unit->second->resourceFileName);
}

void BattleAssets::HoldTemplate(const std::string& path) {
    if (!templates_.insert(path).second) return;
    engine::Resources& resources = engine::Resources::Get();
    auto nodeTemplate = resources.Load<engine::NodeTemplate>(path);
    if (!nodeTemplate) return;  // the spawn reports it
    std::vector<std::string> skeletons, sprites;
    CollectField(nodeTemplate->Root(), kSkeletonField, skeletons);
    CollectField(nodeTemplate->Root(), kSpriteField, sprites);
    held_.push_back(std::move(nodeTemplate));
    for (const std::string& sprite : sprites) HoldSprite(sprite);
    for (const std::string& skeletonPath : skeletons) {
        auto skeletonData = resources.Load<skeleton::SkeletonData>(skeletonPath);
        if (!skeletonData) continue;
        if (!skeletonData->image.empty())
            if (auto image = resources.Load<engine::Texture>(skeletonData->image)) held_.push_back(std::move(image));
        held_.push_back(std::move(skeletonData));
    }
}

}  // namespace TarnGame
