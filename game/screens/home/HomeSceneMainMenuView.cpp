/*
 * Runs the home menu as a screen that other screens are pushed over. InitOnce finds the parts and
 * ties each button to the context it pushes; OnEnter then builds the hero and follows the entry
 * mode to a further screen. While another screen covers it the menu is inactive, and on its return
 * OnResume compares the profile's gear with the remembered ids to decide whether the hero must be
 * built again. Two game events, listened to between OnEnable and OnDisable, change the sign-in
 * button and the red point.
 */
#include "game/screens/home/HomeSceneMainMenuView.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/PlayerShootHelper.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/data/UnitIds.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TarnGameFramework.h"
#include "game/screens/home/QuitGameView.h"
#include "game/screens/home/SignView.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/services/PluginManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {
namespace {

// The hero's skeleton players: idle at home, on the background layer in this order.
struct HeroLayer {
    // Looked up from the hero's root; a path that finds nothing is skipped, so a hero without that
    // part still loads.
    const char* path;
    int order;
    // False for the bow, whose skeleton gets its sorting but no "IDLE" loop.
    bool idles;
};
// The cloak has the lowest order and the bow the highest; leg and body share order 1.
constexpr HeroLayer kHeroLayers[] = {
    {"Model/Leg", 1, true}, {TemplateNames::kHeroBody, 1, true}, {TemplateNames::kHeroBow, 3, false},
    {"Model/Cloak", 0, true}};

}  // namespace

HomeSceneMainMenuView::~HomeSceneMainMenuView() {
    // Another menu may have woken and taken the pointer before this one is destroyed, so only its
    // own entry is cleared.
    if (instance == this) instance = nullptr;
}

void HomeSceneMainMenuView::Awake() { instance = this; }

void HomeSceneMainMenuView::OnEnable() {
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.AddListener(TarnEventType::DAILYGIFT_END, TarnEventCallback::Of<&HomeSceneMainMenuView::OnDailyGiftEnd>(this));
    bus.AddListener(TarnEventType::UNLOCK_REDPOINT,
                    TarnEventCallback::Of<&HomeSceneMainMenuView::OnUnlockRedPoint>(this));
}

// Removes what OnEnable added, with callbacks made from the same methods and object. An event
// added there needs its removal here, or the bus would keep a callback into a view that is gone.
void HomeSceneMainMenuView::OnDisable() {
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.RemoveListener(TarnEventType::DAILYGIFT_END,
                       TarnEventCallback::Of<&HomeSceneMainMenuView::OnDailyGiftEnd>(this));
    bus.RemoveListener(TarnEventType::UNLOCK_REDPOINT,
                       TarnEventCallback::Of<&HomeSceneMainMenuView::OnUnlockRedPoint>(this));
}

void HomeSceneMainMenuView::InitOnce() {
    btn_setting = Part<engine::Button>("btn_setting");
    btn_signin = Part<engine::Button>("signin");
    btn_play = Part<engine::Button>("play");
    btn_activity = Part<engine::Button>("activity");
    btn_embattle = Part<engine::Button>("embattle");
    redPointObj = PartNode("embattle/redpoint");
    playText = Label("play/Text", "4");
    activityText = Label("activity/Text", "2");
    embattleText = Label("embattle/Text", "3");

    const StrategyGameProfile& profile = Data().profile;
    currentWeaponId = originalWeaponId = profile.WeaponId();
    currentEquipId = originalEquipId = profile.EquipId();
    // Covers a sign-in that ended before the menu was built; OnDailyGiftEnd covers one that ends
    // while the menu is there.
    if (SignView::Ended()) btn_signin->GetNode()->SetActive(false);

    Connect(btn_play.Get(), [] { ContextManager::Instance().Push<ChooseContext>(); });
    Connect(btn_embattle.Get(), [] { ContextManager::Instance().Push<FightCharacterSelectContext>(); });
    Connect(btn_setting.Get(), [] { ContextManager::Instance().Push<SettingContext>(); });
    Connect(btn_signin.Get(), [] { ContextManager::Instance().Push<SignContext>(); });
    Connect(btn_activity.Get(), [] { ContextManager::Instance().Push<AcitivityContext>(); });
}

void HomeSceneMainMenuView::OnEnter(BaseContext&) {
    GetNode()->SetActive(true);
    EnterBase();
    isStopRaycast = false;
    // The hero is built before any further screen is pushed, so obj is already set when the menu
    // is paused and resumed.
    GeneratePlayer();
    OpenEntryScreen();
    TarnGameFramework* framework = TarnGameFramework::Instance();
    // Pushed after the entry screen, so when both apply the prompt is the later of the two.
    if (framework && framework->AllowRateUsPopup()) ContextManager::Instance().Push<RateUsContext>();
}

// Only reads the entry mode. MapView::ChooseChapter still needs it to pick its chapter, and sets
// it to none afterwards, so clearing it here would make the map open as if no battle had come
// before.
void HomeSceneMainMenuView::OpenEntryScreen() {
    switch (HomeSceneEntry::enterHomeSceneMode) {
        case EnterHomeSceneMode::ChooseModeView:
        case EnterHomeSceneMode::HomeView_Map:
            ContextManager::Instance().Push<ChooseContext>();
            break;
        case EnterHomeSceneMode::HomeView_Character:
            ContextManager::Instance().Push<PlayerInformationContext>();
            break;
        default:
            break;
    }
}

void HomeSceneMainMenuView::OnPause(BaseContext&) {
    GetNode()->SetActive(false);
    isStopRaycast = true;
    // Leaving the menu counts the hint as seen: in this class only OnUnlockRedPoint shows the
    // point again.
    if (engine::Node* point = redPointObj.Get()) point->SetActive(false);
}

void HomeSceneMainMenuView::OnResume(BaseContext&) {
    GetNode()->SetActive(true);
    isStopRaycast = false;
    const StrategyGameProfile& profile = Data().profile;
    currentWeaponId = profile.WeaponId();
    currentEquipId = profile.EquipId();
    if (currentWeaponId == originalWeaponId && currentEquipId == originalEquipId) return;
    // GeneratePlayer overwrites obj without looking at it, so the former hero has to go first or
    // two would stand in the scene.
    if (engine::Node* old = obj.Get()) engine::Node::Destroy(old);
    GeneratePlayer();
}

void HomeSceneMainMenuView::Update() {
    // The front check leaves the back key to whichever screen covers the menu.
    if (InFront() && engine::Input::GetBackKeyDown()) Back();
}

void HomeSceneMainMenuView::Back() {
    PlayTone("UI_Click");
    // A quit dialog that is already there is not pushed a second time. The interstitial request
    // below is made in either case.
    if (!QuitGameView::Instance()) ContextManager::Instance().Push<QuitGameContext>();
    if (PluginManager* plugins = PluginManager::Instance()) plugins->RequestInterstitial(AdsPosition::GameEnd);
}

// Creates a battle hero from the template and turns him into a standing figure: dressed, placed,
// sorted behind the interface parts by layer, then freed of the components that only a battle
// needs. A missing template throws, while missing parts are passed over.
void HomeSceneMainMenuView::GeneratePlayer() {
    engine::Node* hero = engine::Instantiate(kHeroTemplate);
    if (!hero) throw engine::ContentError("home menu: no hero template \"" + std::string(kHeroTemplate) + "\"");
    CharacterLoader::DressHero(hero);
    hero->SetPosition(kHeroPosition);
    hero->SetLocalScale(glm::vec3(kHeroScale));
    for (const HeroLayer& layer : kHeroLayers) {
        engine::Node* part = hero->Find(layer.path);
        if (!part) continue;
        if (auto* player = part->GetComponent<skeleton::SkeletonAnimation>(); player && layer.idles)
            player->SetAnimation("IDLE", true);
        if (auto* renderer = part->GetComponent<engine::Renderer>()) {
            renderer->SetSortingLayerName(kHeroSortingLayer);
            renderer->SetSortingOrder(layer.order);
        }
    }
    for (const char* hidden : {TemplateNames::kShadow, TemplateNames::kUnitCanvas})
        if (engine::Node* part = hero->Find(hidden)) part->SetActive(false);
    auto* character = hero->GetComponent<StrategyGameKit::Character>();
    hero->AddComponent<PlayerShootHelper>()->Init(character, false);
    // Comes after the shooting helper has been given the Character and before the tap component is
    // added, so that a removal entry can't match the tap component.
    StripBattleParts(*hero);
    // A tap on the hero opens his gear.
    hero->AddComponent<CharacterSelectItem>()->Init(SelectItemType::Player, 0, 0, UnitIds::kHero, true);
    // Kept so that OnResume can destroy this hero when the gear changes.
    obj = hero;
}

void HomeSceneMainMenuView::StripBattleParts(engine::Node& hero) const {
    for (const std::vector<std::string>& removal : heroRemovals) {
        // Each entry must be exactly a path and a type. A malformed one throws, whereas a
        // well-formed one whose path is not in the hero is ignored below.
        if (removal.size() != 2) throw engine::ContentError("home menu: a hero removal is not a path and a type");
        engine::Node* part = removal[0].empty() ? &hero : hero.Find(removal[0]);
        if (!part) continue;
        // Destroyed at the end of the frame: the archer above still took his Character.
        for (const auto& component : part->Components())
            if (component->TypeName() == removal[1]) engine::Component::Destroy(component.get());
    }
}

void HomeSceneMainMenuView::OnDailyGiftEnd(engine::Object*, const TarnEventArgs&) {
    if (engine::Button* signin = btn_signin.Get()) signin->GetNode()->SetActive(false);
}

void HomeSceneMainMenuView::OnUnlockRedPoint(engine::Object*, const TarnEventArgs&) {
    if (engine::Node* point = redPointObj.Get()) point->SetActive(true);
}

void HomeSceneMainMenuView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    HomeScreenView::Read(fields, reader);
    // The current list is passed as the fallback for a template that lacks the field.
    heroRemovals = reader.Get(fields, "heroRemovals", heroRemovals);
}

// Hands over each Ref this class holds, after those of the base view. A Ref member added to the
// class needs its place here too.
void HomeSceneMainMenuView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    for (auto* ref : {&btn_setting, &btn_signin, &btn_play, &btn_activity, &btn_embattle}) remap(*ref);
    for (auto* ref : {&playText, &activityText, &embattleText}) remap(*ref);
    remap(obj);
    remap(redPointObj);
}

}  // namespace TarnGame
