#include "app/bot/Shopper.h"

#include <cmath>
#include <limits>

#include "app/bot/BotPolicy.h"
#include "app/bot/ScreenHand.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/battle/FightCharacterSelectItem.h"
#include "game/screens/battle/FightCharacterSelectView.h"
#include "game/screens/home/PriceButton.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/screens/roster/PlayerScrollHelper.h"

namespace app {

using TarnGame::CharacterSelectItem;
using TarnGame::SelectItemType;

namespace {

constexpr std::size_t kLineUpRoom = 8;

long GoldOnHand() {
    const auto& data = TarnGame::StrategyGameData::Instance;
    return data ? data->profile.Gold() : 0;
}

long DiamondsOnHand() {
    const auto& data = TarnGame::StrategyGameData::Instance;
    return data ? data->profile.Diamond() : 0;
}

// A price button under `part` that can be pressed, and the price it shows.
struct Offer {
    engine::Node* button = nullptr;
    long price = -1;
};

template <class Button>
Offer OfferUnder(engine::Node& part) {
    std::vector<Button*> buttons;
    part.GetComponentsInChildren(buttons);
    Button* button = buttons.empty() ? nullptr : buttons.front();
    const engine::Text* label = button ? button->priceText.Get() : nullptr;
    if (!label || !label->IsActiveAndEnabled() || !ScreenHand::Tappable(*button->GetNode())) return {};
    const std::optional<long> price = ScreenHand::NumberIn(label->GetText());
    return price ? Offer{button->GetNode(), *price} : Offer{};
}

// What a figure of the home scene sells: a unit's level or its unlock, the keep's
// level; the hero sells two things, his bow and his outfit (the hit points he stands on
// the wall with), each on its page of his screen.
std::vector<std::string> TargetsOf(const CharacterSelectItem& item) {
    switch (item.itemType) {
        case SelectItemType::Character: return {"unit " + item.CharacterId()};
        case SelectItemType::Dabenying: return {"keep"};
        default: return {"bow", "outfit"};
    }
}

std::string TargetOf(const CharacterSelectItem& item) { return TargetsOf(item).front(); }

bool Locked(const CharacterSelectItem& item) {
    return item.itemType == SelectItemType::Character && !item.isUnlock;
}

// The tappable figures of the home scene: the roster's units, the keep and the hero.
std::vector<CharacterSelectItem*> HomeFigures() {
    std::vector<CharacterSelectItem*> figures;
    const engine::Scene& scene = engine::Engine::Current().Scenes().Active();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren(figures);
    return figures;
}

// How strong a unit looks to a player: its level (the roster shows it), then its
// energy cost (the editor shows it), dearer units being the stronger ones.
float UnitStrength(const std::string& id) {
    const auto& data = TarnGame::StrategyGameData::Instance;
    if (!data) return 0.0f;
    const auto& units = data->characterDataConfig.characterDataDictionary;
    const auto found = units.find(id);
    if (found == units.end()) return 0.0f;
    return static_cast<float>(found->second->Level()) * 1000.0f + found->second->mpConsume;
}

}  // namespace

void Shopper::NewVisit(bool heroFell) {
    if (heroFell) armourFirst_ = true;
    done_ = false;
    giftLooked_ = false;
    looked_.clear();
}

Move Shopper::Step(const std::string& top) {
    if (top == "HomeSceneMainMenuView") return OnHomeMenu();
    if (top == "SignView") return OnCalendar();
    if (top == "FightCharacterSelectView") return OnLineUp();
    if (top == "UpgradePlayerView" || top == "UnlockPlayerView" || top == "UpgradeCoreView") return OnDialog(top);
    if (top == "PlayerInformationView") return OnHero();
    return Move::Nothing;
}

Move Shopper::OnHomeMenu() {
    if (pending_) NotePurchase();
    closeNext_ = false;
    if (!giftLooked_) {
        giftLooked_ = true;
        if (ScreenHand::Tap("HomeSceneMainMenuView/signin")) return Move::Tapped;
    }
    if (!lineUpLooked_) {
        lineUpLooked_ = true;
        if (ScreenHand::Tap("HomeSceneMainMenuView/embattle")) return Move::Tapped;
    }
    if (CharacterSelectItem* target = NextTarget()) return Visit(*target);
    done_ = true;
    return Move::Nothing;
}

Move Shopper::OnCalendar() {
    if (!closeNext_) {
        closeNext_ = true;
        for (int day = 1; day <= 7; ++day) {
            if (!ScreenHand::Tap("SignView/box/day" + std::to_string(day))) continue;
            ++gifts_;
            engine::Log::Info("bot: daily gift day " + std::to_string(day));
            return Move::Tapped;
        }
    }
    closeNext_ = false;
    return ScreenHand::Tap("SignView/Button_close") ? Move::Tapped : Move::Waiting;
}

// The best owned units go in the row: while it has room the strongest one left out
// is added; when it is full and a left-out unit is stronger than the weakest in it,
// that one is taken out first. Then the choice is confirmed.
Move Shopper::OnLineUp() {
    engine::Node* node = ScreenHand::Shown("FightCharacterSelectView");
    const auto* editor = node ? node->GetComponent<TarnGame::FightCharacterSelectView>() : nullptr;
    if (!editor) return Move::Waiting;
    const TarnGame::FightCharacterSelectItem* best = nullptr;
    for (const auto& [id, ref] : editor->selectItemDictionary) {
        const TarnGame::FightCharacterSelectItem* item = ref.Get();
        if (item && item->Status() == TarnGame::FightCharacterSelectItemStatus::UnSelected &&
            (!best || UnitStrength(id) > UnitStrength(best->characterId)))
            best = item;
    }
    const TarnGame::FightCharacterSelectItem* weakest = nullptr;
    for (const auto& ref : editor->candidateItemList) {
        const TarnGame::FightCharacterSelectItem* item = ref.Get();
        if (item && (!weakest || UnitStrength(item->characterId) < UnitStrength(weakest->characterId))) weakest = item;
    }
    const TarnGame::FightCharacterSelectItem* press = nullptr;
    if (best && editor->candidateItemList.size() < kLineUpRoom) press = best;
    else if (best && weakest && UnitStrength(best->characterId) > UnitStrength(weakest->characterId)) press = weakest;
    const engine::Button* button = press ? press->clickButton.Get() : nullptr;
    if (button && ScreenHand::Tap(*button->GetNode())) return Move::Tapped;
    return ScreenHand::Tap("FightCharacterSelectView/bg/Button") ? Move::Tapped : Move::Waiting;
}

Move Shopper::OnDialog(const std::string& view) {
    if (pending_) NotePurchase();
    engine::Node* node = ScreenHand::Shown(view);
    if (!node) return Move::Waiting;
    if (!closeNext_ && Buy(*node)) {
        closeNext_ = true;
        return Move::Tapped;
    }
    closeNext_ = false;
    return ScreenHand::Tap(view + "/bg/Button_close") ? Move::Tapped : Move::Waiting;
}

// The hero screen: the page of what is bought (the bow's or the outfit's), its gold
// button, and back.
Move Shopper::OnHero() {
    if (pending_) NotePurchase();
    const bool outfit = target_ == "outfit";
    if (!heroTabPressed_) {
        heroTabPressed_ = true;
        if (ScreenHand::Tap(outfit ? "PlayerInformationView/box_down/Button_cutpage2"
                                   : "PlayerInformationView/box_down/Button_cutpage_check"))
            return Move::Tapped;
    }
    if (!closeNext_) {
        closeNext_ = true;
        engine::Node* page = ScreenHand::Shown(outfit ? "PlayerInformationView/box_down/main_equip"
                                                      : "PlayerInformationView/box_down/main_weapon");
        if (!page) {
            closeNext_ = false;
            return Move::Waiting;
        }
        if (Buy(*page)) return Move::Tapped;
    }
    closeNext_ = false;
    return ScreenHand::Tap("PlayerInformationView/return") ? Move::Tapped : Move::Waiting;
}

bool Shopper::GoldCovers(const std::string& target) const {
    const auto found = prices_.find(target);
    return found != prices_.end() && found->second.gold >= 0 && found->second.gold <= GoldOnHand() - policy_.goldReserve;
}

bool Shopper::DiamondsCover(const std::string& target) const {
    const auto found = prices_.find(target);
    return found != prices_.end() && found->second.diamonds >= 0 &&
           found->second.diamonds <= DiamondsOnHand() - policy_.diamondReserve;
}

CharacterSelectItem* Shopper::NextTarget() {
    const TarnGame::PlayerScrollHelper* roster = TarnGame::PlayerScrollHelper::Instance();
    if (!roster) return nullptr;
    // Everything on offer: each owned figure with what it sells.
    std::vector<std::pair<CharacterSelectItem*, std::string>> offers;
    for (CharacterSelectItem* item : HomeFigures())
        if (!Locked(*item) && item->GetNode()->ActiveInHierarchy())
            for (const std::string& target : TargetsOf(*item)) offers.emplace_back(item, target);
    // The hero fell in a lost battle: the outfit's next level comes first when the gold
    // covers it. Saving for it instead starves the army, and a thin line is what lets
    // the opponents reach him.
    if (armourFirst_)
        for (const auto& [item, target] : offers)
            if (target == "outfit" && !looked_.count(target) && GoldCovers(target)) {
                nextTarget_ = target;
                return item;
            }
    // The next unit to unlock: the first locked one of the roster, as it is ordered.
    for (const auto& ref : roster->itemList) {
        CharacterSelectItem* item = ref.Get();
        if (!item || !Locked(*item)) continue;
        const std::string target = TargetOf(*item);
        if (looked_.count(target)) break;
        const auto price = prices_.find(target);
        const bool goldCovers = price != prices_.end() && price->second.gold >= 0 && price->second.gold <= GoldOnHand();
        if (price == prices_.end() || goldCovers || DiamondsCover(target)) {
            nextTarget_ = target;
            return item;
        }
        break;
    }
    for (const auto& [item, target] : offers)
        if (!prices_.count(target) && !looked_.count(target)) {
            nextTarget_ = target;
            return item;
        }
    for (const bool diamonds : {false, true}) {
        const std::pair<CharacterSelectItem*, std::string>* cheapest = nullptr;
        long best = std::numeric_limits<long>::max();
        for (const auto& offer : offers) {
            const std::string& target = offer.second;
            if (looked_.count(target) || !(diamonds ? DiamondsCover(target) : GoldCovers(target))) continue;
            const long price = diamonds ? prices_[target].diamonds : prices_[target].gold;
            if (price >= best) continue;
            best = price;
            cheapest = &offer;
        }
        if (cheapest) {
            nextTarget_ = cheapest->second;
            return cheapest->first;
        }
    }
    return nullptr;
}

// A unit is opened from the middle of the roster; one elsewhere is first brought
// there by tapping the figure nearest to it on its side that the screen shows.
Move Shopper::Visit(CharacterSelectItem& item) {
    const std::string target = nextTarget_;
    const TarnGame::PlayerScrollHelper* roster = TarnGame::PlayerScrollHelper::Instance();
    engine::Node* figure = item.GetNode();
    if (item.itemType == SelectItemType::Character && roster) {
        if (!roster->moveComplete) return Move::Waiting;
        if (item.ItemIndex() != roster->CurrentSelectIndex()) {
            const float x = figure->Position().x;
            CharacterSelectItem* step = nullptr;
            for (const auto& ref : roster->itemList) {
                CharacterSelectItem* other = ref.Get();
                if (!other) continue;
                const float ox = other->GetNode()->Position().x;
                if (other->ItemIndex() == roster->CurrentSelectIndex() || (ox > 0.0f) != (x > 0.0f)) continue;
                if (std::abs(ox) > std::abs(x) + 0.01f || !ScreenHand::Tappable(*other->GetNode())) continue;
                if (!step || std::abs(ox) > std::abs(step->GetNode()->Position().x)) step = other;
            }
            if (step && ScreenHand::Tap(*step->GetNode())) return Move::Tapped;
            looked_.insert(target);  // out of reach: not this visit
            return Move::Waiting;
        }
    }
    if (!ScreenHand::Tap(*figure)) {
        looked_.insert(target);
        return Move::Waiting;
    }
    target_ = target;
    looked_.insert(target);
    heroTabPressed_ = false;
    closeNext_ = false;
    return Move::Tapped;
}

bool Shopper::Buy(engine::Node& part) {
    const Offer gold = OfferUnder<TarnGame::ButtonCoin>(part);
    const Offer diamonds = OfferUnder<TarnGame::ButtonDiamond>(part);
    prices_[target_] = {gold.price, diamonds.price};
    // Unlocking a unit may take the last coin; a level leaves the reserve.
    const bool unlock = target_.rfind("unit ", 0) == 0 && ScreenHand::Shown("UnlockPlayerView");
    const std::string what = target_ + (unlock ? " unlock" : " level");
    if (gold.button && gold.price <= GoldOnHand() - (unlock ? 0 : policy_.goldReserve))
        pending_ = Pending{what, false, gold.price, GoldOnHand()};
    else if (diamonds.button && diamonds.price <= DiamondsOnHand() - policy_.diamondReserve)
        pending_ = Pending{what, true, diamonds.price, DiamondsOnHand()};
    else
        return false;
    ScreenHand::TapAt(*ScreenHand::ScreenPointOf(*(pending_->diamonds ? diamonds.button : gold.button)));
    prices_.erase(target_);
    looked_.erase(target_);
    if (target_ == "outfit") armourFirst_ = false;
    // A new unit, or a stronger one, may earn a place in the line-up.
    if (target_.rfind("unit ", 0) == 0) lineUpLooked_ = false;
    return true;
}

void Shopper::NotePurchase() {
    const Pending bought = *pending_;
    pending_.reset();
    const long paid = bought.before - (bought.diamonds ? DiamondsOnHand() : GoldOnHand());
    if (paid <= 0) return;
    const char* purse = bought.diamonds ? "diamonds" : "gold";
    purchases_.push_back({{"what", bought.what}, {"purse", purse}, {"price", bought.price}, {"paid", paid},
                          {"gold", GoldOnHand()}, {"diamonds", DiamondsOnHand()}});
    engine::Log::Info("bot: bought " + bought.what + " for " + std::to_string(paid) + " " + purse);
}

nlohmann::json Shopper::State() const {
    nlohmann::json prices = nlohmann::json::object();
    for (const auto& [target, seen] : prices_) prices[target] = {{"gold", seen.gold}, {"diamonds", seen.diamonds}};
    return {{"purchases", purchases_}, {"gifts", gifts_}, {"prices", std::move(prices)}};
}

}  // namespace app
