/*
 * Keeps enough spare missiles in the pools for the units on the field. Born records, per missile
 * pool, how many shots one unit of a kind fires from it, and TopUp turns those records and the
 * number of units in use into a reserve. The records grow until Clear empties them.
 */
#include "game/battle/MissileRoom.h"

#include <algorithm>

#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ResourceManager.h"

namespace TarnGame {
namespace {

constexpr const char* kMissileFolder = "Prefab/Projectile/";

}  // namespace

void MissileRoom::Born(const StrategyGameKit::Character& unit, const Pool* kind) {
    const StrategyGameKit::AttackMovement* attacks = unit.Attacks();
    if (!attacks || !StrategyGameData::Instance) return;
    const auto& missiles = StrategyGameData::Instance->attackDataConfig.projectileDataDictionary;
    // A kind's shots are counted at its first birth; later births only top up.
    const bool counted = std::any_of(shooters_.begin(), shooters_.end(), [&](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
                           [&](const Shooter& shooter) { return shooter.kind == kind; });
    });
    static std::string path;  // one buffer for every birth's pool names
    for (const StrategyGameKit::RuntimeAttackData& runtime : attacks->attacksDataList) {
        const StrategyGameKit::AttackData* attack = runtime.attackData.get();
        if (!attack || attack->propType != StrategyGameKit::PropType::Projectile) continue;
        for (const std::string& id : *StrategyGameKit::SharedSegments(attack->segments)) {
            const auto missile = missiles.find(id);
            if (missile == missiles.end() || !missile->second) continue;
            path.assign(kMissileFolder).append(missile->second->resourcePath);
            auto entry = shooters_.find(path);
            if (entry == shooters_.end()) entry = shooters_.emplace(path, std::vector<Shooter>{}).first;
            // Decided once before the loops, so a kind's first birth counts all its shots, though
            // the first of them already adds the kind to the records.
            if (!counted) {
                auto shooter = std::find_if(entry->second.begin(), entry->second.end(),
                                            [&](const Shooter& s) { return s.kind == kind; });
                if (shooter == entry->second.end()) shooter = entry->second.insert(entry->second.end(), {kind, 0});
                // A segment listed twice, or two attacks sharing a pool, add up here.
                ++shooter->shots;
            }
            TopUp(entry->first, entry->second);
        }
    }
}

void MissileRoom::TopUp(const std::string& missilePool, const std::vector<Shooter>& shooters) const {
    Pool* pool = ResourceManager::Instance().FindPool(missilePool);
    if (!pool) return;
    std::int32_t wanted = 0;
    // A null kind stands for a single unit. A kind with 3 units in use and 2 shots needs 3 * 2 * 2
    // = 12 missiles; a hero with 1 shot adds 1 * 1 * 2, so 14 are reserved.
    for (const Shooter& shooter : shooters) wanted += (shooter.kind ? shooter.kind->ObjectsInUse() : 1) * shooter.shots * kMissilesPerShot;
    pool->Reserve(wanted);
}

}  // namespace TarnGame
