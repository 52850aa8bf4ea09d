/*
 * Shows the hero with his gear and raises it level by level. The bow page and the outfit page
 * share one flow: the worn record and the one its nextLevelId names fill two columns, and the
 * price buttons call the matching upgrade. An upgrade notes old and new figures, stores the new id
 * in the profile, refills the page and rebuilds the model, while Update counts the shown figures
 * up. The profile's gear ids are the shared state, so they must be stored before anything is
 * refilled or rebuilt.
 */
#include "game/screens/hero/PlayerInformationView.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CharacterLoader.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/hero/ModelGraphic.h"
#include "game/screens/home/MapSprites.h"
#include "game/screens/home/PriceButton.h"
#include "game/ui/ContextManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {
namespace {

// The tab looks in the interface sprite table.
constexpr std::size_t kTabIdle = 3;
constexpr std::size_t kTabSelected = 4;

constexpr const char* kWeaponTab = "box_down/Button_cutpage_check";
constexpr const char* kEquipTab = "box_down/Button_cutpage2";
constexpr const char* kWeaponPage = "box_down/main_weapon";
constexpr const char* kEquipPage = "box_down/main_equip";

// The hero's skeleton players, on the screen's top sorting layer in this order.
struct HeroPart {
    const char* path;
    int order;
};
// The numbers set the depth, not the places in the list: the cloak at 0 lies behind leg, body and
// bow.
constexpr HeroPart kHeroParts[] = {{"Model/Leg", 1}, {"Model/Leg/Body", 2}, {"Model/Bow", 3}, {"Model/Cloak", 0}};
constexpr const char* kShownLayer = "UIPartical_Up";
constexpr const char* kCoveredLayer = "UI";
constexpr const char* kPosePrepare = "attack_prepare_bow";
// The bow has to stay first, since PlayerCosplayAnimation takes the length of the pose from entry
// 0.
constexpr const char* kPoseBodies[] = {"Model/Bow", "Model/Leg/Body"};

// Cuts the fraction off instead of rounding, so 12.9 shows as "12" and a rising figure never shows
// a number it has not reached.
std::string Whole(float value) { return std::to_string(static_cast<long>(std::trunc(value))); }

// Moves `value` a share of the way to `goal`, landing on it once close.
float CountUp(float value, float goal, float share) {
    // With value 100, goal 200 and share 0.1 the calls give 110, 119, 127.1 and so on. The steps
    // shrink with the gap, so without the snap the figure would creep towards the goal for a long
    // time. The pace follows the number of calls, not the time passed.
    value += (goal - value) * share;
    return std::abs(goal - value) < PlayerInformationView::kSnap ? goal : value;
}

// A negative price means the record is not sold for that purse. A purse outside the three cases
// gives -1 as well, so SetUpButtons hides its button.
std::int32_t PriceIn(const TarnGameObject& record, Purse purse) {
    switch (purse) {
        case Purse::Gold: return record.goldNeed;
        case Purse::Diamond: return record.diamondNeed;
        case Purse::Tickets: return record.adsNeed;
    }
    return -1;
}

// A column's x in its page. A page not shown yet has not been laid out, so the
// place is read from, and written to, the column's rectangle (its anchor lies on
// the page's pivot, so its anchored x is its local x).
float ColumnX(engine::Node* column) {
    auto* rect = column->GetComponent<engine::RectTransform>();
    return rect ? rect->AnchoredPosition().x : column->LocalPosition().x;
}

void SetColumnX(engine::Node* column, float x) {
    if (auto* rect = column->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        return;
    }
    glm::vec3 at = column->LocalPosition();
    at.x = x;
    column->SetLocalPosition(at);
}

}  // namespace

// What one column of a page shows: a level of the gear, or nothing known.
struct PlayerInformationView::Column {
    // Kept even when the tables lack the record, so that the level label can still be made from
    // it.
    std::string id;
    // Empty when the record is unknown, which leaves the icon hidden.
    std::string sprite;
    // In the same order as the text paths handed to ShowColumn; a path without a value shows "-".
    std::vector<float> values;
    TarnGameObject* record = nullptr;
};

void PlayerInformationView::InitOnce() {
    attackText = Part<engine::Text>("information_left/attack/Text (1)");
    defenceText = Part<engine::Text>("information_left/attack (3)/Text (1)");
    hpText = Part<engine::Text>("information_left/attack (2)/Text (1)");
    Label("title/Text", "6101");
    Label("information_left/attack/Text", "6102");
    Label("information_left/attack (3)/Text", "6103");
    Label("information_left/attack (2)/Text", "6104");
    for (const char* page : {"box_down/main_weapon/", "box_down/main_equip/"}) {
        Label(std::string(page) + "equip_before/tag", "6105");
        Label(std::string(page) + "equip_after/tag", "6106");
    }
    Label("box_down/Button_cutpage_check/Text", "5");
    Label("box_down/Button_cutpage2/Text", "6");
    for (const char* row : {"box_down/main_weapon/buyweapon/", "box_down/main_equip/buyequip/"})
        for (const char* button : {"Button_gold", "Button_ads", "Button_diamond"})
            Label(std::string(row) + button + "/Text (1)", "1014");
    // The way back is the one button here without the click.
    ScreenView::Connect(Part<engine::Button>("return"), [] { ContextManager::Instance().Pop(); });
    Connect(Part<engine::Button>(kWeaponTab), [this] { ShowPage(CutPageType::Weapon); });
    Connect(Part<engine::Button>(kEquipTab), [this] { ShowPage(CutPageType::Equip); });
    // The template's x is noted before any page is filled, because a fill may move this column to
    // kTopColumnX and a later one needs the old place back. Slot 0 is the bow page, slot 1 the
    // outfit page.
    for (const char* page : {kWeaponPage, kEquipPage})
        beforeColumnX_[page == kWeaponPage ? 0 : 1] = ColumnX(PartNode(std::string(page) + "/equip_before"));
    GeneratePlayer();
}

void PlayerInformationView::OnEnter(BaseContext&) {
    GetNode()->SetActive(true);
    EnterBase();
    SetHeroCovered(false);
    ShowStats();
    // OnExit leaves cutPageType alone, so the screen opens again on the page that was shown last.
    ShowPage(cutPageType);
}

void PlayerInformationView::OnExit(BaseContext&) { GetNode()->SetActive(false); }

// The hero's parts sit on a higher sorting layer than the interface, so they have to step down
// while another screen lies over this one.
void PlayerInformationView::OnPause(BaseContext&) { SetHeroCovered(true); }

void PlayerInformationView::OnResume(BaseContext&) {
    SetHeroCovered(false);
    // The page is filled again so that columns and prices follow whatever the profile holds by
    // now.
    FillPage(cutPageType);
}

// Tabs and pages are all set from one flag, so exactly one page is active whatever was shown
// before.
void PlayerInformationView::ShowPage(CutPageType page) {
    cutPageType = page;
    const bool weapon = page == CutPageType::Weapon;
    MapSprites::Apply(*Part<engine::Image>(kWeaponTab), weapon ? kTabSelected : kTabIdle);
    MapSprites::Apply(*Part<engine::Image>(kEquipTab), weapon ? kTabIdle : kTabSelected);
    PartNode(kWeaponPage)->SetActive(weapon);
    PartNode(kEquipPage)->SetActive(!weapon);
    FillPage(page);
}

void PlayerInformationView::FillPage(CutPageType page) {
    if (page == CutPageType::Weapon)
        FillWeaponPage();
    else
        FillEquipPage();
}

// Has two looks. With a next level, both columns show and the left one stands at its template x;
// without one, the right column is hidden and the left moves to kTopColumnX. A nextLevelId of "-1"
// is the regular top level, while an id missing from the table gets the same look plus an error in
// the log.
void PlayerInformationView::FillWeaponPage() {
    StrategyGameData& data = Data();
    WeaponData* current = data.weaponConfig.Find(data.profile.WeaponId());
    WeaponData* next = current && current->nextLevelId != "-1" ? data.weaponConfig.Find(current->nextLevelId) : nullptr;
    if (!current || (current->nextLevelId != "-1" && !next))
        engine::Log::Error("hero screen: the bow \"" + (current ? current->nextLevelId : data.profile.WeaponId()) +
                           "\" is not in weaponConfig; the bow shows as at its top");
    // An unknown bow still makes a column, with its id but no values or sprite, so ShowColumn
    // prints "-" and no icon.
    auto column = [](WeaponData* bow, const std::string& id) {
        return bow ? Column{bow->id, bow->weaponSpriteName, {bow->attack}, bow} : Column{id, "", {}, nullptr};
    };
    const std::string page = kWeaponPage;
    engine::Node* before = PartNode(page + "/equip_before");
    engine::Node* after = PartNode(page + "/equip_after");
    const std::vector<const char*> values{"attack/Text"};
    SetColumnX(before, next ? beforeColumnX_[0] : kTopColumnX);
    after->SetActive(next != nullptr);
    ShowColumn(before, column(current, data.profile.WeaponId()), values, "weaponicon");
    if (next) ShowColumn(after, column(next, next->id), values, "weaponicon");
    // The buttons are priced by the level to be bought, not the one worn. At the top they get the
    // worn record and the full-level mark, and when the worn bow is unknown the record is null and
    // all three buttons hide.
    SetUpButtons(page + "/buyweapon", next ? next : current, !next, &PlayerInformationView::UpgradeWeapon);
}

// Works as FillWeaponPage does, on the outfit table and with two figures in each column.
void PlayerInformationView::FillEquipPage() {
    StrategyGameData& data = Data();
    EquipData* current = data.equipConfig.Find(data.profile.EquipId());
    EquipData* next = current && current->nextLevelId != "-1" ? data.equipConfig.Find(current->nextLevelId) : nullptr;
    if (!current || (current->nextLevelId != "-1" && !next))
        engine::Log::Error("hero screen: the outfit \"" + (current ? current->nextLevelId : data.profile.EquipId()) +
                           "\" is not in equipConfig; the outfit shows as at its top");
    auto column = [](EquipData* cloth, const std::string& id) {
        return cloth ? Column{cloth->id, cloth->equipSpriteName, {cloth->defence, cloth->hp}, cloth}
                     : Column{id, "", {}, nullptr};
    };
    const std::string page = kEquipPage;
    engine::Node* before = PartNode(page + "/equip_before");
    engine::Node* after = PartNode(page + "/equip_after");
    // The order must match the values in the lambda above, defence first and hp second, as
    // ShowColumn pairs them by index.
    const std::vector<const char*> values{"defense/Text", "hp/Text"};
    SetColumnX(before, next ? beforeColumnX_[1] : kTopColumnX);
    after->SetActive(next != nullptr);
    ShowColumn(before, column(current, data.profile.EquipId()), values, "equipicon");
    if (next) ShowColumn(after, column(next, next->id), values, "equipicon");
    SetUpButtons(page + "/buyequip", next ? next : current, !next, &PlayerInformationView::UpgradeEquip);
}

void PlayerInformationView::ShowColumn(engine::Node* column, const Column& shown, const std::vector<const char*>& values,
                                       const char* iconPath) const {
    const std::string& name = GetNode()->Name();
    TemplatePart<engine::Text>(name, column, "level")->SetText(GearLevelText(shown.id));
    for (std::size_t i = 0; i < values.size(); ++i)
        TemplatePart<engine::Text>(name, column, values[i])
            ->SetText(i < shown.values.size() ? Whole(shown.values[i]) : "-");
    auto* icon = TemplatePart<engine::Image>(name, column, iconPath);
    // Hidden first and shown only once a sprite has loaded, so no early return below can leave the
    // picture of the previous level standing.
    icon->GetNode()->SetActive(false);
    const ArcheryGameData* sprites = ArcheryGameData::Instance.get();
    if (!sprites || shown.sprite.empty()) return;
    const auto& arrays = sprites->UISpriteArray;
    // Bow and outfit columns both come through here, so both lists are searched. The first match
    // ends the search even if its sprite fails to load, and the warning below is kept for names
    // that neither list holds.
    for (const auto* list : {&arrays.playerWeaponSprites, &arrays.playerEquipSprites})
        for (const std::string& sprite : *list)
            if (sprite == shown.sprite) {
                if (auto loaded = engine::Resources::Get().Load<engine::Sprite>(kGearAtlas + sprite)) {
                    icon->SetSprite(std::move(loaded));
                    icon->SetNativeSize();
                    icon->GetNode()->SetActive(true);
                }
                return;
            }
    engine::Log::Warning("hero screen: the interface sprite table has no gear sprite " + shown.sprite);
}

// Runs on every fill, because an upgrade changes the record the buttons stand for. The member
// pointer lets both pages share it: each passes its own upgrade, which a button gets only while
// there is a level left to buy.
void PlayerInformationView::SetUpButtons(const std::string& row, TarnGameObject* record, bool isFullLevel,
                                         void (PlayerInformationView::*upgrade)()) {
    PriceButton* buttons[] = {Part<ButtonCoin>(row + "/Button_gold"), Part<ButtonAds>(row + "/Button_ads"),
                              Part<ButtonDiamond>(row + "/Button_diamond")};
    for (PriceButton* button : buttons) {
        // A level not sold for this purse has no button for it, at the top too.
        if (!record || PriceIn(*record, button->GetPurse()) < 0) {
            button->GetNode()->SetActive(false);
            continue;
        }
        button->GetNode()->SetActive(true);
        if (isFullLevel)
            button->Init(record, nullptr, true);
        else
            button->Init(record, [this, upgrade] { (this->*upgrade)(); }, false);
    }
}

// Writes the figures at once, without counting; a gear id missing from its table shows "-".
void PlayerInformationView::ShowStats() {
    StrategyGameData& data = Data();
    const WeaponData* bow = data.weaponConfig.Find(data.profile.WeaponId());
    const EquipData* cloth = data.equipConfig.Find(data.profile.EquipId());
    attackText->SetText(bow ? Whole(bow->attack) : "-");
    defenceText->SetText(cloth ? Whole(cloth->defence) : "-");
    hpText->SetText(cloth ? Whole(cloth->hp) : "-");
}

// Get is used without a check because this is handed to a button only when FillWeaponPage has
// found both records. Going from attack 120 to 150 floats "+30" and starts the count at 120. A
// second upgrade during a count starts from the full value of the level just left. It takes no
// payment itself.
void PlayerInformationView::UpgradeWeapon() {
    StrategyGameData& data = Data();
    const WeaponData& current = data.weaponConfig.Get(data.profile.WeaponId());
    const WeaponData& next = data.weaponConfig.Get(current.nextLevelId);
    currentAttackValue = current.attack;
    nextAttackValue = next.attack;
    FloatGain(attackText.Get(), next.attack - current.attack);
    isUpgradeWeapon = true;
    // Must come before the two calls below, as both read the worn bow from the profile.
    data.profile.SetWeaponId(next.id);
    FillWeaponPage();
    RebuildPlayer();
}

// One purchase raises two figures, so two gains float up and Update counts both under a single
// flag.
void PlayerInformationView::UpgradeEquip() {
    StrategyGameData& data = Data();
    const EquipData& current = data.equipConfig.Get(data.profile.EquipId());
    const EquipData& next = data.equipConfig.Get(current.nextLevelId);
    currentDefenceValue = current.defence;
    nextDefenceValue = next.defence;
    currentHpValue = current.hp;
    nextHpValue = next.hp;
    FloatGain(defenceText.Get(), next.defence - current.defence);
    FloatGain(hpText.Get(), next.hp - current.hp);
    isUpgradeEquip = true;
    data.profile.SetEquipId(next.id);
    FillEquipPage();
    RebuildPlayer();
}

void PlayerInformationView::FloatGain(engine::Text* stat, float gain) {
    engine::Node* text = engine::Instantiate(kGainTemplate, stat->GetNode());
    if (!text) throw engine::ContentError("hero screen: no template \"" + std::string(kGainTemplate) + "\"");
    text->SetLocalScale(glm::vec3(1.0f));
    text->SetLocalPosition({0.0f, 5.0f, 0.0f});
    if (auto* label = text->GetComponentInChildren<engine::Text>()) label->SetText("+" + Whole(gain));
    // The text can be gone before the tween ends, for instance along with the figure above it, so
    // the end of the tween asks the Ref first.
    engine::Ref<engine::Node> alive = text;
    engine::Tweens::LocalMoveY(text, 5.0f + kGainRise, kGainSeconds).OnComplete([alive] {
        if (engine::Node* node = alive.Get()) engine::Node::Destroy(node);
    });
}

// Until the first upgrade of a kind its flag is false and the texts from ShowStats stand.
// Afterwards the figure moves a step with each call and then rests on its goal.
void PlayerInformationView::Update() {
    if (isUpgradeWeapon) {
        currentAttackValue = CountUp(currentAttackValue, nextAttackValue, kAttackLerp);
        attackText->SetText(Whole(currentAttackValue));
    }
    if (isUpgradeEquip) {
        currentDefenceValue = CountUp(currentDefenceValue, nextDefenceValue, kDefenceLerp);
        currentHpValue = CountUp(currentHpValue, nextHpValue, kHpLerp);
        defenceText->SetText(Whole(currentDefenceValue));
        hpText->SetText(Whole(currentHpValue));
    }
}

// Replaces the whole model instead of changing its clothes in place. A pose still running is
// stopped before the new one starts, or two sequences would set animations on the same new hero.
void PlayerInformationView::RebuildPlayer() {
    if (engine::Node* old = player.Get()) engine::Node::Destroy(old);
    GeneratePlayer();
    if (pose_) StopSequence(pose_);
    pose_ = StartSequence(PlayerCosplayAnimation(0.0f));
}

void PlayerInformationView::GeneratePlayer() {
    engine::Node* hero = engine::Instantiate(kHeroTemplate, GetNode());
    if (!hero) throw engine::ContentError("hero screen: no hero template \"" + std::string(kHeroTemplate) + "\"");
    // A gear id the tables lack leaves the hero in his template's clothes rather than no screen.
    const StrategyGameData& data = Data();
    if (data.weaponConfig.Find(data.profile.WeaponId()) && data.equipConfig.Find(data.profile.EquipId()))
        CharacterLoader::DressHero(hero);
    hero->SetLocalScale(glm::vec3(kHeroScale));
    const glm::vec3 at = hero->LocalPosition();
    // Only x and y come from the screen's settings; z stays as the template has it.
    hero->SetLocalPosition({heroPosition.x, heroPosition.y, at.z});
    for (const HeroPart& part : kHeroParts)
        if (engine::Node* node = hero->Find(part.path))
            if (auto* skeleton = node->GetComponent<skeleton::SkeletonAnimation>()) skeleton->SetAnimation("IDLE", true);
    StripBattleParts(*hero);
    hero->AddComponent<ModelGraphic>()->Adopt();
    player = hero;
    // The new hero starts covered only when this screen is active, alreadyInit is set and
    // something else is in front. That keeps a hero rebuilt under another screen from showing
    // through it; the first one, made in InitOnce, is placed by OnEnter in any case.
    SetHeroCovered(!InFront() && GetNode()->ActiveInHierarchy() && alreadyInit);
}

// Covered parts all share order -1 on the lower layer, and uncovering gives each its own order
// from kHeroParts back. A part or renderer the template lacks is passed over.
void PlayerInformationView::SetHeroCovered(bool covered) {
    engine::Node* hero = player.Get();
    if (!hero) return;
    for (const HeroPart& part : kHeroParts) {
        engine::Node* node = hero->Find(part.path);
        auto* renderer = node ? node->GetComponent<engine::Renderer>() : nullptr;
        if (!renderer) continue;
        renderer->SetSortingLayerName(covered ? kCoveredLayer : kShownLayer);
        renderer->SetSortingOrder(covered ? -1 : part.order);
    }
}

// Plays the bow-drawing pose once on bow and body, then returns both to the looping idle; leg and
// cloak idle throughout. The hero is fetched again after each wait, because he may have been
// destroyed or replaced meanwhile.
engine::Sequence PlayerInformationView::PlayerCosplayAnimation(float delay) {
    co_await engine::WaitSeconds(delay);
    engine::Node* hero = player.Get();
    if (!hero) co_return;
    float length = 0.0f;
    for (const char* path : kPoseBodies)
        if (engine::Node* node = hero->Find(path))
            if (auto* skeleton = node->GetComponent<skeleton::SkeletonAnimation>()) {
                skeleton->SetAnimation(kPosePrepare, false);
                // Compares pointers, not text, which works because `path` is taken from this very
                // array. Without a bow skeleton the length stays 0 and the idle comes back after a
                // zero wait.
                if (path == kPoseBodies[0]) length = skeleton->CurrentDuration();
            }
    co_await engine::WaitSeconds(length);
    hero = player.Get();
    if (!hero) co_return;
    for (const char* path : kPoseBodies)
        if (engine::Node* node = hero->Find(path))
            if (auto* skeleton = node->GetComponent<skeleton::SkeletonAnimation>()) skeleton->SetAnimation("IDLE", true);
}

// Each removal is a pair of node path and component type name, and an empty path means the hero's
// root. A pair of the wrong size throws, while a path the hero lacks is skipped. The type name
// must match exactly, so naming a base class removes nothing derived from it.
void PlayerInformationView::StripBattleParts(engine::Node& hero) const {
    for (const std::vector<std::string>& removal : heroRemovals) {
        if (removal.size() != 2) throw engine::ContentError("hero screen: a hero removal is not a path and a type");
        engine::Node* part = removal[0].empty() ? &hero : hero.Find(removal[0]);
        if (!part) continue;
        for (const auto& component : part->Components())
            if (component->TypeName() == removal[1]) engine::Component::Destroy(component.get());
    }
    // The field's health bars have no place on a screen.
    if (engine::Node* canvas = hero.Find("Canvas")) canvas->SetActive(false);
}

void PlayerInformationView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    HomeScreenView::Read(fields, reader);
    // The present list is passed as the fallback for a template without this field.
    heroRemovals = reader.Get(fields, "heroRemovals", heroRemovals);
    // Anything but an array of exactly two entries is ignored and the preset position stays.
    if (auto it = fields.find("heroPosition"); it != fields.end() && it->is_array() && it->size() == 2)
        heroPosition = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// `player` is remapped along with the texts, as RebuildPlayer and SetHeroCovered reach the model
// only through it.
void PlayerInformationView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    remap(attackText);
    remap(defenceText);
    remap(hpText);
    remap(player);
}

}  // namespace TarnGame
