#include "game/battle/BattleAssets.h"

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "game/battle/CharacterLoader.h"
#include "game/data/StrategyGameData.h"
#include "skeleton/SkeletonData.h"

namespace TarnGame {
namespace {

constexpr const char* kSkeletonField = "skeletonData";

// The skeleton paths a template's components name, anywhere in its tree.
void CollectSkeletons(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == kSkeletonField && item.is_string())
                out.push_back(item.get<std::string>());
            else
                CollectSkeletons(item, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectSkeletons(item, out);
    }
}

}  // namespace

void BattleAssets::HoldFor(const StrategyGameData& data, const std::string& stageId, bool endless, int lastRound) {
    Clear();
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
    std::vector<std::string> skeletons;
    CollectSkeletons(nodeTemplate->Root(), skeletons);
    held_.push_back(std::move(nodeTemplate));
    for (const std::string& skeletonPath : skeletons) {
        auto skeletonData = resources.Load<skeleton::SkeletonData>(skeletonPath);
        if (!skeletonData) continue;
        if (!skeletonData->image.empty())
            if (auto image = resources.Load<engine::Texture>(skeletonData->image)) held_.push_back(std::move(image));
        held_.push_back(std::move(skeletonData));
    }
}

}  // namespace TarnGame
