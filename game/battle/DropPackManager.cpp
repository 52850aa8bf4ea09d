/*
 * Turns a unit's drop package into currency and a show of flying pickups. CreateDropPack rolls
 * once, picks at most one item, then starts the delayed credit and throws the pickups. The two run
 * independently: the profile is paid by Credit even if no pickup could be made. The manager is
 * created on first request, and the battle totals it keeps are read through the functions set by
 * Install.
 */
#include "game/battle/DropPackManager.h"

#include <algorithm>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/GoldItem.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnEventManager.h"
#include "game/screens/battle/BattleDrops.h"
#include "game/services/AudioManager.h"
#include "game/ui/UIManager.h"

namespace TarnGame {
namespace {

// A counter's centre on screen, or nothing when the HUD lacks it.
std::optional<glm::vec3> ScreenPositionOf(engine::Node* counter) {
    if (!counter) return std::nullopt;
    const auto* rect = counter->GetComponent<engine::RectTransform>();
    glm::vec2 screen(0.0f);
    if (!rect || !engine::LocalPointToScreen(counter, rect->Rect().Center(), screen)) return std::nullopt;
    return glm::vec3(screen, -2.0f);
}

}  // namespace

DropPackManager::~DropPackManager() {
    // Only the published manager clears the pointer, so destroying another instance leaves the
    // current one reachable.
    if (instance_ == this) instance_ = nullptr;
}

DropPackManager* DropPackManager::ForBattle() {
    if (instance_) return instance_;
    FightSceneManager* battle = FightSceneManager::Instance();
    return battle ? battle->GetNode()->AddComponent<DropPackManager>() : nullptr;
}

void DropPackManager::Install() {
    // No manager yet means nothing has dropped in this battle.
    BattleDrops::gold = [] { return instance_ ? instance_->totalGold : 0; };
    BattleDrops::diamond = [] { return instance_ ? instance_->totalDiamond : 0; };
}

void DropPackManager::Awake() { instance_ = this; }

void DropPackManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

const DropItem* DropPackManager::Pick(const DropPackageData& package, float r) {
    for (const DropItem& item : package.dropItemList) {
        // The roll is reduced by each chance it passes. With chances 0.2 and 0.3, a roll of 0.35
        // fails the first, becomes 0.15 and picks the second; a roll of 0.6 ends at 0.1 and picks
        // nothing. The strict comparison keeps an item of chance 0 from being picked.
        if (r < item.chance) return &item;
        r -= item.chance;
    }
    return nullptr;
}

const glm::vec3& DropPackManager::CounterPosition(GameCashType type) const {
    return type == GameCashType::GOLD ? UI_gold_position : UI_diamond_position;
}

void DropPackManager::FindCounters() {
    // Set before the search, so the lookup happens once even when the HUD has no counters; the
    // corner positions then serve for the rest of this manager's life.
    countersFound_ = true;
    engine::Node* root = UIManager::Instance().Canvas();
    UI_diamond = root ? root->Find(kDiamondCounter) : nullptr;
    UI_gold = root ? root->Find(kGoldCounter) : nullptr;
    UI_diamond_position = ScreenPositionOf(UI_diamond.Get()).value_or(kDiamondCorner);
    UI_gold_position = ScreenPositionOf(UI_gold.Get()).value_or(kGoldCorner);
}

void DropPackManager::CreateDropPack(StrategyGameKit::Character& character, const glm::vec3& characterPosition) {
    if (!countersFound_) FindCounters();
    const StrategyGameData* data = StrategyGameData::Instance.get();
    // A unit without an NPC record has no package to roll for, so it drops nothing.
    if (!data || !character.NPCData) return;
    const DropPackageData* package = data->dropPackageConfig.Find(character.NPCData->dropPackageId);
    if (!package) return;
    chanceRemain = engine::Random::Range(0.0f, 1.0f);
    const DropItem* item = Pick(*package, chanceRemain);
    if (!item) return;
    StartSequence(Credit(*item));
    const TarnGame::CharacterData* record = character.CharacterData();
    ThrowPickups(*item, characterPosition, record ? record->selfType : CharacterType::Ground);
}

// The item is taken by value because the sequence outlives the call that started it; a reference
// could dangle during the wait.
engine::Sequence DropPackManager::Credit(DropItem item) {
    co_await engine::WaitSeconds(kCreditDelay);
    StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) co_return;
    StrategyGameProfile& profile = data->profile;
    // Profile and battle total are both raised before the event is posted, so a listener that
    // reads them gets the new amounts.
    if (item.cashType == GameCashType::DIAMOND) {
        profile.SetDiamond(profile.Diamond() + item.currency);
        totalDiamond += item.currency;
        TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_DIAMOND, this);
    } else {
        profile.SetGold(profile.Gold() + item.currency);
        totalGold += item.currency;
        TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_GOLD, this);
    }
}

void DropPackManager::ThrowPickups(const DropItem& item, const glm::vec3& p, CharacterType characterType) {
    const bool gold = item.cashType == GameCashType::GOLD;
    // The cap limits the show, not the reward: an item worth 50 gold throws 7 pickups while Credit
    // still pays 50. A negative amount throws none.
    const int count = std::clamp(item.currency, 0, kMaxPickups);
    for (int i = 0; i < count; ++i) {
        ran1 = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        ran2 = engine::Random::Range(0.0f, radius);
        engine::Node* node = ResourceManager::Instance().GetObjectFromPool(gold ? kGoldPickup : kDiamondPickup, true, 1,
                                                                           PoolObjectTypeOf<GoldItem>());
        GoldItem* pickup = node ? node->GetComponent<GoldItem>() : nullptr;
        if (!pickup) continue;
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(gold ? "diaojinbi" : "diaoluozuanshi");
        const glm::vec3 start(p.x, p.y + 1.0f, -2.0f);
        // ran1 is an angle and ran2 a distance, with the height halved, so landing points fill a
        // flat ellipse around the body. At distance 0.6, angle 0 lands 0.6 to the right and a
        // quarter turn lands 0.3 up.
        const glm::vec3 end(p.x + ran2 * std::cos(ran1), p.y + 0.5f * ran2 * std::sin(ran1), -2.0f);
        const float wait = flyTime_min + (ran2 - radius) * (flyTime_max - flyTime_min);
        pickup->Init(start, end, wait, item.cashType, characterType);
    }
}

}  // namespace TarnGame
