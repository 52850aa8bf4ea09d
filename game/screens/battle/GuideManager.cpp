/*
 * Runs the first-battle lessons as a small state machine over sceneStepFlagList. Update asks
 * NextStep for the first unset flag, tests that step's condition and calls the matching Scene
 * method, which sets its own flag or schedules it. The game is stopped between Scene1 and Scene2
 * and again between Scene3 and Scene4, so OnDestroy can tell from the step alone whether the clock
 * must be restarted. Awake has to read the lessons before Start, because Start removes the
 * component when no stage was found.
 */
#include "game/screens/battle/GuideManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ArmController.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/battle/BattleScreenView.h"
#include "game/screens/battle/CombatPlayerItem.h"
#include "game/screens/battle/FightView.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {
namespace {

using StrategyGameKit::Character;

// Wait between the guided shot and the end of its step, during which further taps are ignored.
constexpr float kClearMarkDelay = 0.1f;
constexpr float kGuidedFlight = 3.0f;
// Offset from the opponent's position: the hand hangs above him and to the left.
const glm::vec3 kFingerOffset{-1.1f, 1.8f, 0.0f};
constexpr float kTipLift = 3.0f;

void Pause(bool paused) {
    if (paused) {
        BattleScreenView::StopTime();
    } else {
        BattleScreenView::StartTime();
    }
}

// Null when there is no fight view or it has no such child; callers check for both at once.
engine::Node* GuideMask() {
    FightView* hud = FightView::Instance();
    return hud ? hud->GetNode()->Find("GuideMask") : nullptr;
}

// The screen rectangle (logical pixels, bottom-left origin) of a UI node.
bool ScreenRect(const engine::Node* node, glm::vec2& low, glm::vec2& high) {
    // The outputs are written only on success, so callers must not read them after false.
    const auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::UiRect r = rect->Rect();
    glm::vec2 a, b;
    if (!engine::LocalPointToScreen(node, r.min, a) || !engine::LocalPointToScreen(node, r.max, b)) return false;
    // Sorting the corners per axis keeps low below high even if the conversion swaps them.
    low = glm::min(a, b);
    high = glm::max(a, b);
    return true;
}

// Puts a UI node's pivot at a screen point under `parent`.
void PlaceAt(engine::Node* node, engine::Node* parent, glm::vec2 screen) {
    // The local point is measured from the parent's own origin, while an anchor of (0, 0) counts
    // from the parent's lower left corner, so the rectangle's minimum is subtracted. With a parent
    // minimum of (-640, -360), local (0, 0) becomes the anchored position (640, 360).
    glm::vec2 local;
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect || !engine::ScreenPointToLocal(parent, screen, local)) return;
    const auto* parentRect = parent->GetComponent<engine::RectTransform>();
    const glm::vec2 origin = parentRect ? parentRect->Rect().min : glm::vec2(0.0f);
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(0.0f));
    rect->SetAnchoredPosition(local - origin);
}

// Does nothing when the tip, its "Text" child or the label is absent, so callers may pass a null
// tip.
void SetTip(engine::Node* tip, const std::string& key) {
    if (engine::Node* text = tip ? tip->Find("Text") : nullptr)
        if (auto* label = text->GetComponent<engine::Text>()) label->SetText(LTLocalization::GetText(key));
}

}  // namespace

// Calling this twice on one node yields the same component, so lesson progress isn't restarted.
GuideManager* GuideManager::AddTo(engine::Node& manager) {
    if (auto* existing = manager.GetComponent<GuideManager>()) return existing;
    return manager.AddComponent<GuideManager>();
}

void GuideManager::Awake() { ReadLessons(); }

void GuideManager::Start() {
    // The driver's four flags, one per step.
    sceneStepFlagList.assign(static_cast<std::size_t>(stepCount), false);
    if (stage.empty()) engine::Component::Destroy(this);  // no lessons to give
}

// The order of entries in the asset doesn't set the order of the lessons; each entry only fills in
// the settings for its kind. Absent numbers keep the member defaults, and an unknown kind is
// logged and passed over. The result is false without an asset or a stage name.
bool GuideManager::ReadLessons() {
    auto lessons = engine::Resources::Get().Load<engine::JsonAsset>(kLessons);
    if (!lessons) return false;
    const nlohmann::json& root = lessons->Root();
    stage = root.value("stage", "");
    for (const nlohmann::json& step : root.value("steps", nlohmann::json::array())) {
        const std::string kind = step.value("kind", "");
        if (kind == "shoot") {
            shootTip = step.value("tip", "");
            minOpponents = step.value("minOpponents", minOpponents);
            within = step.value("within", within);
        } else if (kind == "summon") {
            summonTip = step.value("tip", "");
        } else {
            engine::Log::Error(std::string(kLessons) + ": unknown lesson \"" + kind + "\"");
        }
    }
    return !stage.empty();
}

// Counts the leading set flags: {true, false, false, false} gives 1, four set flags give 4, and an
// empty list gives 0.
std::size_t GuideManager::NextStep() const {
    std::size_t step = 0;
    while (step < sceneStepFlagList.size() && sceneStepFlagList[step]) ++step;
    return step;
}

// Reacts only to the start of a press, so a finger already held down when the game stops doesn't
// dismiss the tip.
bool GuideManager::Pressed() const {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

void GuideManager::Update() {
    // Until Start has sized the list there are no flags to index, and the steps below write up to
    // index 3.
    if (sceneStepFlagList.size() < 4) return;
    switch (NextStep()) {
        case 0:
            if (ShootLessonDue()) Scene1();
            break;
        case 1:
            // The second step's flag is set a moment after the shot; without waitingClearMark_
            // another tap in that gap would loose a second guided arrow.
            if (!waitingClearMark_ && Pressed()) Scene2();
            break;
        case 2:
            // This check can itself set the last two flags, in which case the next Update goes
            // straight to GuideOver.
            if (SummonLessonDue()) Scene3();
            break;
        // A missing flow also ends the lesson, since no summon could then be noticed and the game
        // would stay stopped.
        case 3:
            // A summon is the one thing that spends energy while the game stands still:
            // a tap on the button and its key both end the lesson.
            if (const FightSceneManager* flow = FightSceneManager::Instance(); !flow || flow->CurrentMp() < askedAt_)
                Scene4();
            break;
        default:
            GuideOver();
            break;
    }
}

// Polled each frame during step 0. It has a side effect on success: it stores the opponent and the
// hero that Scene1 and Scene2 work with.
bool GuideManager::ShootLessonDue() {
    const StrategyGameData* data = StrategyGameData::Instance.get();
    const FightSceneManager* flow = FightSceneManager::Instance();
    const CharacterLoader* loader = CharacterLoader::Instance();
    if (!data || !flow || !loader || flow->GameEnd()) return false;
    if (data->currentGameMode != GameMode::MainMission || data->currentStageId != stage) {
        // Another stage: the component stays and does nothing, as the battle expects.
        return false;
    }
    // The lessons point at the fight screen: without one there is nothing to show.
    Character* hero = flow->Player();
    if (!FightView::Instance() || !hero || loader->OpponentTeamList.size() < minOpponents) return false;
    // The opponent pointed at is the second list entry, so two entries are needed, which is the
    // default of minOpponents.
    Character* first = loader->OpponentTeamList[1].Get();
    if (!first || first->IsDead) return false;
    // Depth is left out of the distance. The limit is exclusive: with within at 8, a distance of
    // 8.0 is still too far and 7.9 starts the lesson.
    if (glm::distance(glm::vec2(first->GetNode()->Position()), glm::vec2(hero->GetNode()->Position())) >= within)
        return false;
    enemy100 = first;
    player = hero;
    return true;
}

void GuideManager::Scene1() {
    Character* enemy = enemy100.Get();
    // Returning before the pause and before the flag leaves step 0 current, so the next frame
    // tries again with the clock still running.
    if (!enemy) return;
    Pause(true);
    if (engine::Node* hand = engine::Instantiate(kFingerTemplate, enemy->GetNode())) {
        // The hand is a child of the opponent's node, but its position is computed from the
        // opponent's position plus the offset.
        hand->SetPosition(enemy->GetNode()->Position() + kFingerOffset);
        hand->SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
        finger = hand;
    }
    FightView* hud = FightView::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (hud && camera) {
        if (engine::Node* tip = engine::Instantiate(kTipTemplate, hud->GetNode())) {
            SetTip(tip, shootTip);
            const glm::vec3 above = enemy->GetNode()->Position() + glm::vec3(0.0f, kTipLift, 0.0f);
            // The tip lives in the HUD, so the world point above the opponent is projected to the
            // screen first; the depth component is dropped.
            PlaceAt(tip, hud->GetNode(), glm::vec2(camera->WorldToScreenPoint(above)));
            guideTip = tip;
        }
    }
    // Set even if the hand or the tip could not be created: the game is stopped by now, and only
    // step 1 lets a tap start it again.
    sceneStepFlagList[0] = true;
}

// Restarts the clock, marks the opponent's hurt box, looses the arrow and clears the pointers. The
// step's flag isn't set here but by the second scheduled callback.
void GuideManager::Scene2() {
    Pause(false);
    Character* enemy = enemy100.Get();
    Character* hero = player.Get();
    auto* hurtBox = enemy ? enemy->GetNode()->GetComponentInChildren<StrategyGameKit::CharacterHurtBox>() : nullptr;
    // The mark goes on before the shot, so the arrow never flies at an unmarked opponent.
    if (hurtBox) hurtBox->isGuiding = true;
    if (auto* arm = hero ? hero->GetNode()->GetComponent<ArmController>() : nullptr; arm && enemy && !enemy->IsDead)
        arm->GuideShoot(*enemy);
    if (engine::Node* tip = guideTip.Get()) engine::Node::Destroy(tip);
    if (engine::Node* hand = finger.Get()) engine::Node::Destroy(hand);
    waitingClearMark_ = true;
    // The callback holds a Ref instead of a raw pointer because the opponent may be gone before
    // the flight time is up.
    engine::Ref<StrategyGameKit::CharacterHurtBox> marked = hurtBox;
    guidedBox_ = hurtBox;
    // The mark outlives the lesson's step: the hit it is for spends it, however long
    // the arrow flies; one that misses leaves it until the flight is surely over.
    Schedule("ClearGuideMark", kGuidedFlight, [marked] {
        if (auto* box = marked.Get()) box->isGuiding = false;
    });
    Schedule("GuideShotDone", kClearMarkDelay, [this] {
        waitingClearMark_ = false;
        sceneStepFlagList[1] = true;
        // With no summon button to teach, the last two steps are marked done together and the
        // guide finishes on the next Update.
        const FightView* hud = FightView::Instance();
        if (!hud || hud->Buttons().empty()) sceneStepFlagList[2] = sceneStepFlagList[3] = true;
    });
}

// True once the summon lesson can begin. The tests go from permanent to passing: missing parts
// skip the lesson for good, while a flying arrow or too little energy merely makes Update ask
// again next frame.
bool GuideManager::SummonLessonDue() {
    const FightView* hud = FightView::Instance();
    const FightSceneManager* flow = FightSceneManager::Instance();
    CombatPlayerItem* first = hud && !hud->Buttons().empty() ? hud->Buttons().front().Get() : nullptr;
    if (!GuideMask() || !first || !flow || flow->GameEnd()) {
        // Nothing to point at: the lesson is skipped rather than left hanging.
        sceneStepFlagList[2] = sceneStepFlagList[3] = true;
        return false;
    }
    // Not while the guided arrow is in the air: the lesson would freeze it there.
    if (const auto* box = guidedBox_.Get(); box && box->isGuiding) return false;
    // The game only stops for a summon the player can pay for.
    return first->Affordable();
}

// Takes the mask and the first button without checks, so it may only run right after
// SummonLessonDue returned true in the same Update.
void GuideManager::Scene3() {
    const FightView* hud = FightView::Instance();
    engine::Node* mask = GuideMask();
    CombatPlayerItem* first = hud->Buttons().front().Get();
    const FightSceneManager* flow = FightSceneManager::Instance();
    // Taken before the game stops, as the level Update compares with. If it is 5 and a summon
    // costs 3, the level falls to 2 and Scene4 follows.
    askedAt_ = flow ? flow->CurrentMp() : 0;
    highlighted = first->GetNode();
    mask->SetActive(true);
    // As last sibling the mask comes after the other HUD children, including the summon bar.
    mask->SetAsLastSibling();
    PlaceDim(mask, first->GetNode());
    Pause(true);
    sceneStepFlagList[2] = true;
}

// Leaves a hole around the target by laying four panes about it. For a target from (600, 20) to
// (700, 120), the top pane is 1280 by 600, the bottom 1280 by 20, the left 600 by 100 and the
// right 580 by 100. If the target has no screen rectangle, nothing is moved.
void GuideManager::PlaceDim(engine::Node* mask, engine::Node* target) {
    glm::vec2 low, high;
    if (!ScreenRect(target, low, high)) return;
    const glm::vec2 screen(1280.0f, 720.0f);
    struct Pane {
        const char* name;
        glm::vec2 from, to;
    };
    const Pane panes[] = {{"Panes/Top", {0.0f, high.y}, screen},
                          {"Panes/Bottom", {0.0f, 0.0f}, {screen.x, low.y}},
                          {"Panes/Left", {0.0f, low.y}, {low.x, high.y}},
                          {"Panes/Right", {high.x, low.y}, {screen.x, high.y}}};
    for (const Pane& pane : panes) {
        engine::Node* node = mask->Find(pane.name);
        auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // The pane's lower left corner is given as its pivot position. PlaceAt also makes both
        // anchors equal, which is why the size delta below is the pane's full size.
        PlaceAt(node, node->Parent(), pane.from);
        // A target reaching past the screen edge would give a negative size; it becomes zero
        // instead.
        rect->SetSizeDelta(glm::max(pane.to - pane.from, glm::vec2(0.0f)));
    }
    if (engine::Node* hand = mask->Find("Finger")) {
        PlaceAt(hand, mask, {(low.x + high.x) * 0.5f + 10.0f, high.y + 96.0f});
        hand->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    if (engine::Node* tip = mask->Find("Tip")) {
        SetTip(tip, summonTip);
        // Centres the tip over the target but keeps it on the screen: a target centred at 650
        // gives 470, one centred at 100 gives -80, which is raised to 8.
        const float x = std::clamp((low.x + high.x) * 0.5f - 180.0f, 8.0f, screen.x - 368.0f);
        PlaceAt(tip, mask, {x, high.y + 110.0f});
    }
}

// Must undo everything Scene3 did before the flag moves the guide on to its end.
void GuideManager::Scene4() {
    if (engine::Node* mask = GuideMask()) mask->SetActive(false);
    highlighted.Reset();
    Pause(false);
    sceneStepFlagList[3] = true;
}

// Reached only with all four flags set, so a battle left halfway doesn't record the lessons as
// learned.
void GuideManager::GuideOver() {
    engine::Preferences::SetString(kGuideOverKey, "1");
    engine::Component::Destroy(this);
}

void GuideManager::OnDestroy() {
    // A battle left mid-lesson leaves nothing stopped or dimmed behind.
    if (guideTip) engine::Node::Destroy(guideTip.Get());
    if (finger) engine::Node::Destroy(finger.Get());
    if (engine::Node* mask = GuideMask()) mask->SetActive(false);
    // Steps 1 and 3 are the two that wait with the game stopped; at other steps the clock is left
    // alone, since something else may have stopped it.
    const std::size_t step = NextStep();
    if (step == 1 || step == 3) Pause(false);
}

// Every Ref member is handed over here, the private one included; a new Ref field has to be added
// to the list too.
void GuideManager::RemapRefs(const engine::RefRemap& remap) {
    remap(enemy100);
    remap(player);
    remap(finger);
    remap(guideTip);
    remap(highlighted);
    remap(guidedBox_);
}

}  // namespace TarnGame
