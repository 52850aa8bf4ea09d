/*
 * Turns a figure of the home scene into a selectable item. For a roster unit, Init finds the parts
 * of the item canvas and wires the three unlock buttons, and Start adds the tap box. Display and
 * hide calls carry an index, and an item ignores those meant for another. An unlock first marks
 * the unit's record, then plays the effect, and a sequence brings in the normal look and the level
 * once the effect has run its length.
 */
#include "game/screens/roster/CharacterSelectItem.h"

#include <glm/glm.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/framework/TarnEventManager.h"
#include "game/screens/home/PriceButton.h"
#include "game/services/ParticleManager.h"
#include "game/ui/LTLocalization.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {
namespace {

const glm::vec4 kAffordableText{0.49f, 0.92f, 0.45f, 1.0f};
const glm::vec4 kShortText{1.0f, 0.36f, 0.3f, 1.0f};
// Where the unlock effect plays, from the item's feet.
const glm::vec3 kUnlockEffectOffset{0.0f, -0.15f, 0.0f};
// The tall units get a taller tap box.
bool IsTall(const std::string& id) { return id == "105" || id == "117"; }

// Null when the node or the component is missing, so a canvas may lack some of these parts; the
// code that uses them checks each one.
template <class T>
T* PartOf(engine::Node* root, const char* path) {
    engine::Node* node = root->Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

// The present values serve as defaults, so a field left out of the template changes nothing. The
// type is stored as its enum number, for example 3 for Player.
void CharacterSelectItem::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    itemType = static_cast<SelectItemType>(reader.Get<std::int32_t>(fields, "itemType", static_cast<int>(itemType)));
    characterId = reader.Get<std::string>(fields, "characterId", characterId);
}

// The buttons and their groups are remapped one by one because the ref types differ; the seven
// texts share a type and fit in one loop.
void CharacterSelectItem::RemapRefs(const engine::RefRemap& remap) {
    remap(goldUnlockbtn);
    remap(goldUnlockObj);
    remap(adsUnlockbtn);
    remap(adsUnlockObj);
    remap(diamondUnlockbtn);
    remap(diamondUnlockObj);
    for (auto* text : {&levelText, &goldCost, &adsCost, &diamondCost, &goldTest, &adsTest, &diamondTest}) remap(*text);
}

CharacterData* CharacterSelectItem::Unit() const {
    if (!StrategyGameData::Instance || characterId.empty()) return nullptr;
    return StrategyGameData::Instance->characterDataConfig.Find(characterId);
}

// The item canvas must already hang under the node, because FindParts looks its parts up by path.
// Types other than Character only get their fields set. The price groups start hidden, and
// DisplayCurrentCharacterUi opens them for the selected unit.
void CharacterSelectItem::Init(SelectItemType type, std::int32_t index, std::int32_t sort, std::string id,
                               bool unlocked) {
    itemType = type;
    itemIndex = index;
    sortId = sort;
    characterId = std::move(id);
    isUnlock = unlocked;
    if (itemType != SelectItemType::Character) return;
    FindParts();
    for (engine::Text* label : {goldTest.Get(), adsTest.Get(), diamondTest.Get()})
        if (label) label->SetText(LTLocalization::GetText(kUnlockButtonKey));
    if (isUnlock) ShowLevel();
    CharacterData* unit = Unit();
    // The three price buttons share this callback, so whichever way is paid ends in the same
    // UnlockPlayer.
    auto unlock = [this] { UnlockPlayer(); };
    if (ButtonCoin* gold = goldUnlockbtn.Get()) gold->Init(unit, unlock, false);
    if (ButtonAds* ads = adsUnlockbtn.Get()) ads->Init(unit, unlock, false);
    if (ButtonDiamond* diamond = diamondUnlockbtn.Get()) diamond->Init(unit, unlock, false);
    HideOtherCharacterUi(itemIndex);
}

void CharacterSelectItem::FindParts() {
    engine::Node* root = GetNode();
    goldUnlockbtn = PartOf<ButtonCoin>(root, "Canvas/goldunlock/goldunlock");
    goldUnlockObj = root->Find("Canvas/goldunlock");
    adsUnlockbtn = PartOf<ButtonAds>(root, "Canvas/adsunlock/adsunlock");
    adsUnlockObj = root->Find("Canvas/adsunlock");
    diamondUnlockbtn = PartOf<ButtonDiamond>(root, "Canvas/diamondunlock/diamondunlock");
    diamondUnlockObj = root->Find("Canvas/diamondunlock");
    levelText = PartOf<engine::Text>(root, "Canvas/Image/level");
    goldCost = PartOf<engine::Text>(root, "Canvas/goldunlock/coinText");
    adsCost = PartOf<engine::Text>(root, "Canvas/adsunlock/coinText");
    diamondCost = PartOf<engine::Text>(root, "Canvas/diamondunlock/coinText");
    goldTest = PartOf<engine::Text>(root, "Canvas/goldunlock/goldunlock/Text");
    adsTest = PartOf<engine::Text>(root, "Canvas/adsunlock/adsunlock/Text");
    diamondTest = PartOf<engine::Text>(root, "Canvas/diamondunlock/diamondunlock/Text");
}

// Init or Read must have set itemType and characterId by now, since they decide whether there is a
// tap box and how tall it is. The other two types get none here.
void CharacterSelectItem::Start() {
    engine::Node* node = GetNode();
    if (itemType == SelectItemType::Player) {
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, 2.0f});
        box->SetOffset({0.0f, 1.0f});
    } else if (itemType == SelectItemType::Character) {
        // The model's own boxes are battle parts: the first one still there goes quiet.
        if (auto* left = node->GetComponentInChildren<engine::Collider2D>()) left->SetEnabled(false);
        // Added only after the search above; the other way round, the search could find this box
        // and switch off the item's own tap area.
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        const bool tall = IsTall(characterId);
        box->SetSize({1.0f, tall ? 2.7f : 2.0f});
        box->SetOffset({0.0f, tall ? 1.4f : 1.0f});
    }
}

// Levels count from 0 in the data and from 1 on screen, so level 0 reads "LV:1". The badge around
// the text is switched on too, because the roster turns it off when it builds the item.
void CharacterSelectItem::ShowLevel() {
    const CharacterData* unit = Unit();
    engine::Text* text = levelText.Get();
    if (!unit || !text) return;
    if (engine::Node* badge = text->GetNode()->Parent()) badge->SetActive(true);
    text->GetNode()->SetActive(true);
    text->SetText("LV:" + std::to_string(unit->Level() + 1));
}

// Writes the given level to the label and adds nothing to the unit. It is zero-based as well: 4
// reads "LV:5".
void CharacterSelectItem::AddPlayerLevel(std::int32_t level) {
    if (engine::Text* text = levelText.Get()) text->SetText("LV:" + std::to_string(level + 1));
}

void CharacterSelectItem::PlayIdle(const char* name, bool loop) const {
    engine::Node* skeleton = GetNode()->Find(std::string("Model/") + TemplateNames::kSkeleton);
    if (auto* player = skeleton ? skeleton->GetComponent<skeleton::SkeletonAnimation>() : nullptr)
        player->SetAnimation(name, loop);
}

// A flourish started earlier is stopped first, so two sequences don't switch the same skeleton's
// animations against each other.
void CharacterSelectItem::CountAnimationStop(float time) {
    if (flourish_ != 0) StopSequence(flourish_);
    flourish_ = StartSequence(Flourish(time));
}

engine::Sequence CharacterSelectItem::Flourish(float wait) {
    co_await engine::WaitSeconds{wait};
    PlayIdle("IDLE1", false);
    engine::Node* skeleton = GetNode()->Find(std::string("Model/") + TemplateNames::kSkeleton);
    auto* player = skeleton ? skeleton->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
    // CurrentDuration is read after IDLE1 has been started, so the wait lasts as long as the
    // flourish. Without a skeleton the wait is zero.
    co_await engine::WaitSeconds{player ? player->CurrentDuration() : 0.0f};
    PlayIdle("IDLE0", true);
}

// Does nothing for another item's index, an unknown unit or one already unlocked. The colours
// reflect the purse at the time of the call, so a changed balance shows only after another call.
void CharacterSelectItem::DisplayCurrentCharacterUi(std::int32_t index) {
    const CharacterData* unit = Unit();
    if (index != itemIndex || !unit || unit->Unlock() || !StrategyGameData::Instance) return;
    const StrategyGameProfile& purse = StrategyGameData::Instance->profile;
    struct Way {
        engine::Node* group;
        engine::Text* label;
        engine::Text* cost;
        std::int32_t price, balance;
    };
    const Way ways[] = {{goldUnlockObj.Get(), goldTest.Get(), goldCost.Get(), unit->goldNeed, purse.Gold()},
                        {adsUnlockObj.Get(), adsTest.Get(), adsCost.Get(), unit->adsNeed, purse.AdsCount()},
                        {diamondUnlockObj.Get(), diamondTest.Get(), diamondCost.Get(), unit->diamondNeed,
                         purse.Diamond()}};
    for (const Way& way : ways) {
        if (!way.group) continue;
        // A negative price means the unit can't be unlocked this way, and its group is hidden. A
        // price equal to the balance counts as affordable: 500 against 500 is green, 500 against
        // 499 is red.
        way.group->SetActive(way.price >= 0);
        if (way.price < 0) continue;
        const glm::vec4& color = way.balance < way.price ? kShortText : kAffordableText;
        if (way.label) way.label->SetColor(color);
        if (way.cost) way.cost->SetColor(color);
    }
}

// Despite its name, it hides this item's own price groups, and only when the index is its own.
void CharacterSelectItem::HideOtherCharacterUi(std::int32_t index) {
    if (index != itemIndex) return;
    for (engine::Node* group : {goldUnlockObj.Get(), adsUnlockObj.Get(), diamondUnlockObj.Get()})
        if (group) group->SetActive(false);
}

// The record is marked before the effect starts, so a DisplayCurrentCharacterUi call during the
// effect finds the unit unlocked and leaves the prices hidden.
void CharacterSelectItem::UnlockPlayer() {
    if (CharacterData* unit = Unit()) unit->SetUnlock(true);
    isUnlock = true;
    UnlockEffectAndAnimation();
}

void CharacterSelectItem::UnlockEffectAndAnimation() {
    isUnlock = true;
    // Cleared first, so that without an effect UnlockSequence waits zero seconds and not the
    // length of an earlier one.
    ParticleSystemTime = 0.0f;
    if (ParticleManager* particles = ParticleManager::Instance()) {
        engine::Node* effect = particles->PlayEffect(ParticleType::HomeSceneUnlockCharacter,
                                                     GetNode()->Position() + kUnlockEffectOffset, nullptr,
                                                     Direction::Right);
        if (auto* system = effect ? effect->GetComponentInChildren<engine::ParticleSystem>() : nullptr)
            ParticleSystemTime = system->Duration();
    }
    // The sequence's id isn't kept, so CountAnimationStop can't cut the unlock short. The prices
    // below vanish at once, while the level waits for the effect to end.
    StartSequence(UnlockSequence());
    HideOtherCharacterUi(itemIndex);
}

// The shade set on a locked model is lifted by bringing the fill phase to 0, together with the
// change to IDLE0. The red-point event goes out last, when the figure already looks unlocked.
engine::Sequence CharacterSelectItem::UnlockSequence() {
    co_await engine::WaitSeconds{ParticleSystemTime};
    PlayIdle("IDLE0", true);
    engine::Node* skeleton = GetNode()->Find(std::string("Model/") + TemplateNames::kSkeleton);
    if (auto* player = skeleton ? skeleton->GetComponent<skeleton::SkeletonAnimation>() : nullptr)
        player->SetFillPhase(0.0f);
    ShowLevel();
    TarnEventManager::Instance().PostNotification(TarnEventType::UNLOCK_REDPOINT, this);
}

}  // namespace TarnGame
