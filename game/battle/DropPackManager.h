#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/RewardData.h"

namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

class GoldItem;

// The loot of an endless battle: a dying opponent's package may give gold or
// diamonds, credited to the profile 1.5 s later, with up to seven pickups that fly
// to the HUD's counters. It keeps the battle's totals for the HUD and the statistics.
class DropPackManager : public engine::ComponentT<DropPackManager> {
public:
    static constexpr float radius = 0.6f;
    static constexpr float flyTime_min = 1.0f;
    static constexpr float flyTime_max = 1.3f;
    static constexpr float kCreditDelay = 1.5f;
    static constexpr int kMaxPickups = 7;
    static constexpr const char* kGoldPickup = "Prefab/Particle/prefab/ui/Gold_rotation";
    static constexpr const char* kDiamondPickup = "Prefab/Particle/prefab/ui/Diamond_rotation";
    // Where the counters are looked for under the UI root.
    static constexpr const char* kDiamondCounter = "FightView/endless/box_diamond";
    static constexpr const char* kGoldCounter = "FightView/endless/box_gold";
    // Without a HUD the pickups fly to the top-left corner, where the counters sit
    // (screen pixels from the bottom left, z as the pickups' depth).
    static constexpr glm::vec3 kGoldCorner{150.0f, 672.0f, -2.0f};
    static constexpr glm::vec3 kDiamondCorner{330.0f, 672.0f, -2.0f};

    DropPackManager() = default;
    DropPackManager(const DropPackManager& other) : engine::ComponentT<DropPackManager>(other) {}
    ~DropPackManager() override;

    static DropPackManager* Instance() { return instance_; }
    // The running battle's manager, added to the battle manager's node on first use.
    static DropPackManager* ForBattle();
    // Lets the HUD's endless counters read the running battle's totals.
    static void Install();

    void Awake() override;
    void OnDestroy() override;

    void CreateDropPack(StrategyGameKit::Character& character, const glm::vec3& characterPosition);
    // The package's item that a roll r in [0, 1) picks: its chances are consecutive
    // slices of [0, 1); none when r falls past them.
    static const DropItem* Pick(const DropPackageData& package, float r);
    // Screen position of a counter, as stored at the first drop.
    const glm::vec3& CounterPosition(GameCashType type) const;

    float chanceRemain = 0.0f;
    float ran1 = 0.0f, ran2 = 0.0f;
    std::int32_t totalGold = 0, totalDiamond = 0;
    glm::vec3 UI_diamond_position{0.0f}, UI_gold_position{0.0f};
    engine::Ref<engine::Node> UI_diamond, UI_gold;

private:
    void FindCounters();
    void ThrowPickups(const DropItem& item, const glm::vec3& p, CharacterType characterType);
    engine::Sequence Credit(DropItem item);

    bool countersFound_ = false;
    static inline DropPackManager* instance_ = nullptr;
};

}  // namespace TarnGame
