/*
 * Turns touches, keys and pad input into walking orders and summon presses, and shows the battle's
 * energy, drops, kills and speed. OnEnter takes the stored line-up and builds the summon bar from
 * it; OnResume does so again after the line-up editor, which can be opened only while the bar is
 * empty. Update polls input, kills and speed each frame, in an order that matters for the zones,
 * while energy and drops are redrawn by events heard between OnEnable and OnDisable. Other screens
 * go on top through the context stack, and InFront tells whether keys and pad are meant for this
 * view. The time scale is global, so it is brought back to normal on entering and on disabling.
 */
#include "game/screens/battle/FightView.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Keys.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TimeManager.h"
#include "game/screens/battle/BattleDrops.h"
#include "game/screens/battle/BattleScreenOpener.h"
#include "game/screens/battle/BattleScreenView.h"
#include "game/screens/battle/CombatPlayerItem.h"
#include "game/services/AudioManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/TemplatePart.h"

namespace TarnGame {
namespace {

constexpr const char* kButtonTemplate = "View/Common/combat_player";
constexpr const char* kKillsKey = "16";

// Throws on a missing node, naming its path, so the refs InitOnce fills this way can be used later
// without a null check.
engine::Node* Child(engine::Node* root, const char* path) {
    engine::Node* node = root->Find(path);
    if (!node) throw engine::ContentError(std::string("FightView template: no ") + path);
    return node;
}

void SetNumber(engine::Text* label, long value) {
    if (!label) return;
    // The longest 64-bit long takes 19 digits, a sign and the terminator, 21 characters in all, so
    // 24 is enough.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    label->SetText(text);
}

// Whether a screen point falls in the round zone drawn by `zone`'s rectangle.
bool InZone(const engine::Node* zone, glm::vec2 screen) {
    const auto* rect = zone ? zone->GetComponent<engine::RectTransform>() : nullptr;
    glm::vec2 local;
    if (!rect || !engine::ScreenPointToLocal(zone, screen, local)) return false;
    const engine::UiRect r = rect->Rect();
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    // The circle is the largest one that fits the rectangle. A zone of 200 by 120 has radius 60,
    // so a touch 70 to the side of its centre misses although it is inside the rectangle.
    const float radius = std::min(r.max.x - r.min.x, r.max.y - r.min.y) * 0.5f;
    const glm::vec2 d = local - centre;
    // Comparing squares saves the square root; a touch exactly on the edge counts.
    return d.x * d.x + d.y * d.y <= radius * radius;
}

// The table is built on the first call and then reused. Index i holds the key named i + 1, so
// index 0 is "1" and index 7 is "8", in line with the positions PressButton takes.
const std::array<engine::KeyCode, FightView::kMaxButtons>& SummonKeys() {
    static const std::array<engine::KeyCode, FightView::kMaxButtons> keys = [] {
        std::array<engine::KeyCode, FightView::kMaxButtons> named{};
        for (std::size_t i = 0; i < named.size(); ++i) named[i] = engine::KeyFromName(std::to_string(i + 1));
        return named;
    }();
    return keys;
}

}  // namespace

void FightView::InitOnce() {
    engine::Node* root = GetNode();
    pauseBtn = TemplatePart<engine::Button>("FightView", root, "Button_stop");
    speedBtn = TemplatePart<engine::Button>("FightView", root, "Button_speed");
    speedText = TemplatePart<engine::Text>("FightView", root, "Button_speed/Text");
    moveLeftBtn = Child(root, "left_move");
    moveRightBtn = Child(root, "right_move");
    normalObj = Child(root, "normal");
    endlessObj = Child(root, "endless");
    energyText = TemplatePart<engine::Text>("FightView", root, "normal/box_energy/Text");
    endlessEnergyText = TemplatePart<engine::Text>("FightView", root, "endless/box_energy/Text");
    endlessGoldText = TemplatePart<engine::Text>("FightView", root, "endless/box_gold/Text");
    endlessDiamondText = TemplatePart<engine::Text>("FightView", root, "endless/box_diamond/Text");
    endlessKillEnemyCount = TemplatePart<engine::Text>("FightView", root, "endless/killEnemyCount");
    // ReadZones tests touches against these children, not against left_move and right_move
    // themselves.
    leftMoveCollider = Child(root, "left_move/Collider");
    rightMoveCollider = Child(root, "right_move/Collider");
    parentTran = Child(root, "box_combat");
    pauseBtn->onClick.Add([] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone("UI_Click");
        ContextManager::Instance().Push<PauseContext>();
    });
    speedBtn->onClick.Add([this] { ToggleSpeed(); });
    lineUpBtn = TemplatePart<engine::Button>("FightView", root, "Button_lineup");
    lineUpBtn->onClick.Add([this] { OpenLineUp(); });
}

void FightView::OnEnter(BaseContext& context) {
    BaseView::OnEnter(context);
    // Has to come before BuildButtons, which makes its buttons from the list filled here.
    TakeLineUp();
    const bool endless = StrategyGameData::InEndlessMode();
    normalObj->SetActive(!endless);
    endlessObj->SetActive(endless);
    BuildButtons();
    // Every battle starts at normal speed.
    if (engine::Time::TimeScale() > 1.0f) engine::Time::SetTimeScale(1.0f);
    // Energy and drops need this first drawing, because afterwards they change on the screen only
    // when an event arrives.
    ShowEnergy();
    ShowDrops();
    ShowKills();
    ShowSpeed();
}

// Without game data both lists end up empty, which leads BuildButtons to show the line-up button.
void FightView::TakeLineUp() {
    const StrategyGameData* data = StrategyGameData::Instance.get();
    fightCandidateList = data ? data->fightCandidateConfig.FightCandidateList() : std::vector<std::string>{};
    // An id the unit table lacks gets no button (the validator names it at start-up).
    combatPlayerList.clear();
    // The bar list is the line-up in reverse: a stored A, B, C becomes C, B, A, so position 0
    // stands for the last unit of the line-up.
    for (auto id = fightCandidateList.rbegin(); id != fightCandidateList.rend(); ++id) {
        if (data && data->characterDataConfig.characterDataDictionary.count(*id)) {
            combatPlayerList.push_back(*id);
        } else {
            engine::Log::Error("FightView: the line-up names the unit \"" + *id + "\", which the unit table lacks");
        }
    }
}

void FightView::OnResume(BaseContext& context) {
    BaseView::OnResume(context);
    // Return from any other screen, such as pause, ends here and leaves the bar as it is. Only the
    // flag set in OpenLineUp leads on to a rebuild and to starting the time that OpenLineUp
    // stopped.
    if (!editingLineUp_) return;
    editingLineUp_ = false;
    TakeLineUp();
    BuildButtons();
    BattleScreenView::StartTime();
}

void FightView::OpenLineUp() {
    if (!buttons_.empty() || editingLineUp_) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone("UI_Click");
    // The flag and the stopped time follow only a successful push. If they came first, a failed
    // push would leave the battle stopped with no editor whose closing could start it again.
    if (!ContextManager::Instance().Push<FightCharacterSelectContext>()) return;
    editingLineUp_ = true;
    BattleScreenView::StopTime();
}

void FightView::BuildButtons() {
    // The walk by rising index relies on Destroy not shrinking the child list while the loop runs;
    // otherwise it would skip children.
    for (std::size_t i = 0; i < parentTran->ChildCount(); ++i) engine::Node::Destroy(parentTran->GetChild(i));
    buttons_.clear();
    // Entries past the eighth get no button. As the list is reversed, ten units would lose the
    // first two of the stored line-up.
    const std::size_t count = std::min(combatPlayerList.size(), kMaxButtons);
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* node = engine::Instantiate(kButtonTemplate, parentTran.Get());
        auto* item = node ? node->GetComponent<CombatPlayerItem>() : nullptr;
        if (!item) throw engine::ContentError(std::string(kButtonTemplate) + ": no CombatPlayerItem");
        node->SetLocalScale(glm::vec3(1.0f));
        // The item is given its position from 0, but its hint counts from 1: the button at
        // position 0 shows 1, the key that presses it.
        item->Init(static_cast<std::int32_t>(i));
        item->SetKeyHint(static_cast<int>(i) + 1);
        buttons_.emplace_back(item);
    }
    // The line-up button shows exactly when the bar has no buttons, the same condition OpenLineUp
    // checks.
    lineUpBtn->GetNode()->SetActive(buttons_.empty());
}

// Each listener added here needs its match in OnDisable, with the same event and method, or the
// bus would keep a callback to a view that is disabled. Gold and diamonds share one handler, which
// redraws both counters.
void FightView::OnEnable() {
    instance_ = this;
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.AddListener(TarnEventType::GAME_WIN, TarnEventCallback::Of<&FightView::OnGameWin>(this));
    bus.AddListener(TarnEventType::BASE_IS_BEING_ATTACK, TarnEventCallback::Of<&FightView::OnBaseAttacked>(this));
    bus.AddListener(TarnEventType::GAME_FAIL, TarnEventCallback::Of<&FightView::OnGameFail>(this));
    bus.AddListener(TarnEventType::CHANGE_DIAMOND, TarnEventCallback::Of<&FightView::OnChangeDrops>(this));
    bus.AddListener(TarnEventType::CHANGE_GOLD, TarnEventCallback::Of<&FightView::OnChangeDrops>(this));
    bus.AddListener(TarnEventType::CHARACTER_DEAD, TarnEventCallback::Of<&FightView::OnCharacterDead>(this));
    bus.AddListener(TarnEventType::CHANGE_ENERGY, TarnEventCallback::Of<&FightView::OnChangeEnergy>(this));
}

void FightView::OnDisable() {
    // Cleared only if it still points here, so a second view enabled before this one is disabled
    // keeps its registration.
    if (instance_ == this) instance_ = nullptr;
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.RemoveListener(TarnEventType::GAME_WIN, TarnEventCallback::Of<&FightView::OnGameWin>(this));
    bus.RemoveListener(TarnEventType::BASE_IS_BEING_ATTACK, TarnEventCallback::Of<&FightView::OnBaseAttacked>(this));
    bus.RemoveListener(TarnEventType::GAME_FAIL, TarnEventCallback::Of<&FightView::OnGameFail>(this));
    bus.RemoveListener(TarnEventType::CHANGE_DIAMOND, TarnEventCallback::Of<&FightView::OnChangeDrops>(this));
    bus.RemoveListener(TarnEventType::CHANGE_GOLD, TarnEventCallback::Of<&FightView::OnChangeDrops>(this));
    bus.RemoveListener(TarnEventType::CHARACTER_DEAD, TarnEventCallback::Of<&FightView::OnCharacterDead>(this));
    bus.RemoveListener(TarnEventType::CHANGE_ENERGY, TarnEventCallback::Of<&FightView::OnChangeEnergy>(this));
    // The speed is the battle's own: what follows it runs at normal speed.
    if (engine::Time::TimeScale() > 1.0f) engine::Time::SetTimeScale(1.0f);
}

// ReadZones must run before DriveHero, which acts on the flags it sets. ShowSpeed runs each frame
// to pick up changes of the time scale made outside this view.
void FightView::Update() {
    ShowKills();
    ReadZones();
    DriveHero();
    ReadSummonKeys();
    pad_.Update(*this, InFront());
    ShowSpeed();
}

bool FightView::InFront() const { return ContextManager::Instance().PeekStackTopView() == "FightView"; }

// Both flags are worked out afresh each frame, so a finger that slides off its zone stops counting
// at once. With several touches both can be true.
void FightView::ReadZones() {
    hasFingerOnLeftButton = false;
    hasFingerOnRightButton = false;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (InZone(leftMoveCollider.Get(), touch.position)) hasFingerOnLeftButton = true;
        if (InZone(rightMoveCollider.Get(), touch.position)) hasFingerOnRightButton = true;
    }
    // The pad's stick and d-pad hold the zones down.
    const int walk = InFront() ? PadBattleControls::WalkDirection() : 0;
    // Negative means left and positive right. Zero, also used while another screen is in front,
    // leaves the result of the touches alone.
    if (walk < 0) hasFingerOnLeftButton = true;
    if (walk > 0) hasFingerOnRightButton = true;
}

void FightView::DriveHero() {
    // Once the hero has fallen his controller is gone, and so are the zones' orders.
    const FightSceneManager* flow = FightSceneManager::Instance();
    StrategyGameKit::Character* hero = flow ? flow->Player() : nullptr;
    auto* controller = hero ? hero->GetNode()->GetComponent<PlayerController>() : nullptr;
    // Leaves before zonesHeld_ is updated, so no order reaches a controller that is missing, going
    // away or not yet set up.
    if (!controller || controller->IsDestroying() || !controller->Initialized()) return;
    // Left wins when both zones are held.
    if (hasFingerOnLeftButton) {
        controller->LeftMove(0);
    } else if (hasFingerOnRightButton) {
        controller->RightMove(0);
    } else if (zonesHeld_) {
        // Only on the release: the walking keys play their own steps meanwhile.
        controller->RightMove(1);
    }
    // Remembered for the next frame, so that a release is acted on once. Left held gives
    // LeftMove(0) and sets this to true; the next frame with nothing held gives RightMove(1),
    // whichever side was held, and sets it to false; the frame after that gives no order.
    zonesHeld_ = hasFingerOnLeftButton || hasFingerOnRightButton;
}

void FightView::ReadSummonKeys() {
    // A screen in front (pause, result, editor) keeps the keys.
    if (!InFront()) return;
    const auto& keys = SummonKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (engine::Input::GetKeyDown(keys[i])) PressButton(i);
}

bool FightView::PressButton(std::size_t position) {
    // Keys without a button end here: with five buttons, key 6 asks for position 5 and gets false.
    if (position >= buttons_.size()) return false;
    CombatPlayerItem* item = buttons_[position].Get();
    if (!item) return false;
    item->Press();
    return true;
}

void FightView::ToggleSpeed() {
    // A clock at 0 has been stopped on purpose, and setting a scale here would start it again
    // behind the screen that stopped it.
    if (TimeManager::Paused() || engine::Time::TimeScale() == 0.0f) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone("UI_Click");
    // Anything above 1 goes back to 1, and the rest goes to 2, so repeated presses alternate
    // between the two.
    engine::Time::SetTimeScale(engine::Time::TimeScale() > 1.0f ? 1.0f : kFastTimeScale);
    ShowSpeed();
}

void FightView::ShowSpeed() {
    const float scale = engine::Time::TimeScale();
    // A stopped clock shows the speed it will come back at.
    if (scale == 0.0f || scale == shownScale_) return;
    // The field starts at -1, which no running clock shows, so the first call with a running clock
    // always writes the label.
    shownScale_ = scale;
    if (engine::Text* label = speedText.Get()) label->SetText(scale > 1.0f ? "x2" : "x1");
}

// Writes to the counter of the panel that OnEnter made active for the current mode, and shows 0
// while there is no fight manager.
void FightView::ShowEnergy() {
    const FightSceneManager* flow = FightSceneManager::Instance();
    SetNumber(StrategyGameData::InEndlessMode() ? endlessEnergyText.Get() : energyText.Get(), flow ? flow->CurrentMp() : 0);
}

// The two sources may be unset, in which case the counter shows 0. The labels are written in
// normal mode too, where their panel is inactive.
void FightView::ShowDrops() {
    SetNumber(endlessGoldText.Get(), BattleDrops::gold ? BattleDrops::gold() : 0);
    SetNumber(endlessDiamondText.Get(), BattleDrops::diamond ? BattleDrops::diamond() : 0);
}

void FightView::ShowKills() {
    const FightSceneManager* flow = FightSceneManager::Instance();
    const int kills = flow ? flow->EndlessTotalFuck() : 0;
    // As shownKills_ starts at -1, a battle with 0 kills still gets its label written on the first
    // call.
    if (kills == shownKills_) return;
    shownKills_ = kills;
    if (engine::Text* label = endlessKillEnemyCount.Get())
        label->SetText(LTLocalization::GetText(kKillsKey) + ":   " + std::to_string(kills));
}

// Reposts the death as an energy change instead of calling ShowEnergy, so other listeners to that
// event hear of it as well; this view's own label follows through OnChangeEnergy.
void FightView::OnCharacterDead(engine::Object*, const TarnEventArgs&) {
    TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_ENERGY, this);
}

void FightView::OnChangeEnergy(engine::Object*, const TarnEventArgs&) { ShowEnergy(); }

void FightView::OnChangeDrops(engine::Object*, const TarnEventArgs&) { ShowDrops(); }

// The opener picks the screen (none for an endless win) and closes a pause screen
// first; the one that hears the result second finds it open and does nothing.
void FightView::OnGameWin(engine::Object*, const TarnEventArgs&) { BattleScreenOpener::OpenResultScreen(true); }

void FightView::OnGameFail(engine::Object*, const TarnEventArgs&) { BattleScreenOpener::OpenResultScreen(false); }

// The HUD has nothing to show for it; listening keeps the post from reading as unheard.
void FightView::OnBaseAttacked(engine::Object*, const TarnEventArgs&) {}

// Covers the refs InitOnce fills from the template; the summon buttons in buttons_ are not among
// them, as BuildButtons makes those at run time.
void FightView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(pauseBtn);
    remap(speedBtn);
    remap(speedText);
    remap(lineUpBtn);
    remap(moveLeftBtn);
    remap(moveRightBtn);
    remap(normalObj);
    remap(endlessObj);
    remap(energyText);
    remap(endlessEnergyText);
    remap(endlessGoldText);
    remap(endlessDiamondText);
    remap(endlessKillEnemyCount);
    remap(leftMoveCollider);
    remap(rightMoveCollider);
    remap(parentTran);
}

}  // namespace TarnGame
