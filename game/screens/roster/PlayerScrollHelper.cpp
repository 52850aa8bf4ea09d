/*
 * Lays the roster's units out as an endless row and moves it by whole slots under swipes and taps.
 * LoadObjects builds one figure per displayed unit, and a unit's index in itemList is also its
 * place in the ring. The figures hang under this node, so MoveBy slides the node, Wrap carries
 * figures from one end to the other, and Snap works out which one now stands in the middle. While
 * moveComplete is false, neither Hold nor Tap starts another move. Update does this per frame:
 * wrap, read the pointer, then scale by distance from the centre.
 */
#include "game/screens/roster/PlayerScrollHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/UiModule.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/screens/home/HomeSceneMainMenuView.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/screens/roster/UnitGrowth.h"
#include "game/services/BgModelMove.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {
namespace {

// Float noise at a tween's end must not cost a whole slot.
float Slots(float x, float space) { return x / space + (x < 0.0f ? -1e-4f : 1e-4f); }

skeleton::SkeletonAnimation* SkeletonOf(engine::Node& model) {
    engine::Node* node = model.Find(std::string("Model/") + TemplateNames::kSkeleton);
    return node ? node->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
}

}  // namespace

// Cleared only if it still points here, so a newer helper that has taken over stays registered.
PlayerScrollHelper::~PlayerScrollHelper() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayerScrollHelper::Awake() { instance_ = this; }

void PlayerScrollHelper::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    modelRemovals = reader.Get(fields, "modelRemovals", modelRemovals);
}

void PlayerScrollHelper::RemapRefs(const engine::RefRemap& remap) {
    remap(itemList);
    remap(itemUnlockList);
    remap(itemLockList);
    remap(lastSelectItem);
}

// Speed in pixels per second, divided by kPixelsPerSecondPerStep and cut to a whole number, gives
// the steps: 2.5 times that constant makes 2, within the limit of kMaxSteps. A slow swipe still
// moves one slot.
int PlayerScrollHelper::SwipeSteps(float pixels, float seconds, bool rightward) {
    const float speed = std::abs(pixels) / std::max(std::abs(seconds), 1e-6f);
    // The time floor above avoids a division by zero, and this cap keeps the float within int
    // range, since converting a larger one is undefined.
    const int whole = speed >= 1e9f ? kMaxSteps * kPixelsPerSecondPerStep : static_cast<int>(speed);
    const int steps = std::clamp(whole / kPixelsPerSecondPerStep, 1, kMaxSteps);
    return rightward ? steps : -steps;
}

// The row moves left as the index grows, hence -x. With 5 units, x = -2 spaces gives 2, and x = +1
// space gives slot -1, which wraps to 4. The second modulo is needed because % keeps the sign.
std::int32_t PlayerScrollHelper::SnapIndex(float x, float space, std::int32_t count) {
    if (count <= 0) return 0;
    const auto slot = static_cast<std::int32_t>(std::trunc(Slots(-x, space)));
    return ((slot % count) + count) % count;
}

// Puts index 0 in the middle and the second half of the ring to its left. For n = 5, indices 0 to
// 4 stand at 0, 1, 2, -2, -1 spaces; for n = 4, at 0, 1, -2, -1.
float PlayerScrollHelper::SlotX(std::int32_t a, std::int32_t n, float space) {
    return static_cast<float>(a < n - n / 2 ? a : a - n) * space;
}

// The figures must exist before one can be selected. An empty roster passes through, because Item
// returns null for an index outside the list.
void PlayerScrollHelper::Start() {
    LoadObjects();
    if (!itemList.empty()) currentSelectIndex = itemList.front().Get()->ItemIndex();
    UnlockOrUpgrade();
    if (CharacterSelectItem* first = Item(currentSelectIndex)) first->CountAnimationStop(0.0f);
}

void PlayerScrollHelper::LoadObjects() {
    if (!StrategyGameData::Instance) throw engine::ContentError("roster: the game data is not loaded");
    characterDataList.clear();
    for (const auto& unit : StrategyGameData::Instance->characterDataConfig.characterDataList)
        characterDataList.push_back(unit.get());
    std::vector<CharacterData*> unlocked, locked;
    for (CharacterData* unit : characterDataList)
        if (unit->isMianViewDisplay) (unit->Unlock() ? unlocked : locked).push_back(unit);
    // A stable sort keeps units with equal sort ids in the order of the data.
    auto bySort = [](const CharacterData* a, const CharacterData* b) { return a->MainViewSortId < b->MainViewSortId; };
    std::stable_sort(unlocked.begin(), unlocked.end(), bySort);
    std::stable_sort(locked.begin(), locked.end(), bySort);

    const auto n = static_cast<std::int32_t>(unlocked.size() + locked.size());
    const float s = itemHorizontalSpace;
    itemList.clear();
    itemUnlockList.clear();
    itemLockList.clear();
    std::int32_t a = 0;
    // Unlocked units come first, so the first of them stands in the middle at the start. `a` runs
    // on across both groups, because Item uses it as the position in itemList.
    for (auto* group : {&unlocked, &locked}) {
        for (CharacterData* unit : *group) {
            CharacterSelectItem* item = MakeItem(*unit, group == &unlocked, {SlotX(a, n, s), 0.0f, 0.0f});
            // Init comes after MakeItem has attached the item canvas, where it looks for the
            // buttons and texts.
            item->Init(SelectItemType::Character, a, unit->MainViewSortId, unit->Id, unit->Unlock());
            (group == &unlocked ? itemUnlockList : itemLockList).emplace_back(item);
            itemList.emplace_back(item);
            ++a;
        }
    }
    // These limits are the outermost slots of SlotX: -2 and 2 spaces for n = 5, -2 and 1 for n =
    // 4. Wrap moves a figure only once it is beyond them.
    minShift = -s * static_cast<float>(n / 2);
    maxShift = s * static_cast<float>((n - 1) / 2);
}

// Builds the figure but not its identity: the caller still has to call Init on the returned item.
// Throws when the model or the item canvas can't be instantiated.
CharacterSelectItem* PlayerScrollHelper::MakeItem(CharacterData& unit, bool unlocked, const glm::vec3& localPosition) {
    const std::string path = kModelFolder + unit.resourceFileName;
    engine::Node* model = engine::Instantiate(path, GetNode());
    if (!model) throw engine::ContentError("roster: no unit model \"" + path + "\"");
    model->SetName(unit.resourceFileName);
    model->SetLocalPosition(localPosition);
    if (skeleton::SkeletonAnimation* skin = SkeletonOf(*model)) {
        // The skin is set before the slots are reset, so the reset pose takes its parts from the
        // new skin.
        skin->SetSkin(UnitGrowth::Skin(unit));
        skin->SetSlotsToSetupPose();
        skin->SetAnimation(unlocked ? "IDLE0" : "IDLE2", true);
        // A unit still to unlock stands in shadow.
        if (!unlocked) {
            skin->SetFillColor(CharacterSelectItem::kLockedShade);
            skin->SetFillPhase(CharacterSelectItem::kLockedShadePhase);
        }
    }
    StripBattleParts(*model);
    // The battle's health bar gives way to the roster's level and prices.
    if (engine::Node* battleCanvas = model->Find(TemplateNames::kUnitCanvas)) {
        // Renamed before it is destroyed, so that a search for kUnitCanvas can't land on it
        // instead of the canvas added below.
        battleCanvas->SetName("BattleCanvas");
        engine::Node::Destroy(battleCanvas);
    }
    if (engine::Node* shadow = model->Find(TemplateNames::kShadow)) shadow->SetActive(true);
    engine::Node* canvas = engine::Instantiate(kItemCanvas, model);
    if (!canvas) throw engine::ContentError("roster: no item template \"" + std::string(kItemCanvas) + "\"");
    canvas->SetName(TemplateNames::kUnitCanvas);
    // The level badge stays off for a locked unit; ShowLevel switches it on.
    if (engine::Node* badge = canvas->Find("Image")) badge->SetActive(false);
    return model->AddComponent<CharacterSelectItem>();
}

// Each removal is a path and a component type name, with an empty path for the model's root. A
// path this model lacks is skipped, so one list can serve models with different parts.
void PlayerScrollHelper::StripBattleParts(engine::Node& model) const {
    for (const std::vector<std::string>& removal : modelRemovals) {
        if (removal.size() != 2) throw engine::ContentError("roster: a model removal is not a path and a type");
        engine::Node* part = removal[0].empty() ? &model : model.Find(removal[0]);
        if (!part) continue;
        for (const auto& component : part->Components())
            if (component->TypeName() == removal[1]) engine::Component::Destroy(component.get());
    }
    // The colliders go as well: Release looks for a CharacterSelectItem on the node that was hit,
    // so a battle collider on a child could swallow the tap. The item adds its own box in Start.
    std::vector<engine::Collider2D*> colliders;
    model.GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) engine::Component::Destroy(collider);
}

// Null for an index outside the list as well as for a figure that is gone, so callers have to
// check.
CharacterSelectItem* PlayerScrollHelper::Item(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= itemList.size()) return nullptr;
    return itemList[static_cast<std::size_t>(index)].Get();
}

void PlayerScrollHelper::UnlockOrUpgrade() {
    if (CharacterSelectItem* item = Item(currentSelectIndex)) item->DisplayCurrentCharacterUi(currentSelectIndex);
}

void PlayerScrollHelper::Update() {
    // While the menu blocks input, wrapping and scaling pause along with the pointer.
    if (const HomeSceneMainMenuView* menu = HomeSceneMainMenuView::Instance(); menu && menu->isStopRaycast) return;
    // Wrapping comes before the pointer, so a tap measures its distance from figures already in
    // their places.
    Wrap();
    const glm::vec2 screen = engine::Input::MousePosition();
    const auto now = static_cast<float>(engine::Time::UnscaledTime());
    if (engine::Input::GetMouseButtonDown(0)) Press(screen, now);
    if (engine::Input::GetMouseButton(0)) Hold(screen, now);
    if (engine::Input::GetMouseButtonUp(0)) Release(screen, now);
    ScaleByDistance();
}

// A figure past one end is set one space beyond its ring neighbour at the other end. With 5 units
// and the row moved one slot left, index 3 goes from -2 to -3 spaces, past the limit, and lands
// one space right of index 2, at 2. Measuring from the neighbour keeps the spacing even while the
// row is sliding.
void PlayerScrollHelper::Wrap() {
    const std::size_t n = itemList.size();
    const float s = itemHorizontalSpace;
    auto x = [this](std::size_t i) {
        const CharacterSelectItem* item = itemList[i].Get();
        return item ? item->GetNode()->Position().x : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        CharacterSelectItem* item = itemList[i].Get();
        if (!item) continue;
        engine::Node* node = item->GetNode();
        const glm::vec3 p = node->Position();
        if (p.x < minShift)
            node->SetPosition({x((i + n - 1) % n) + s, p.y, p.z});
        else if (p.x > maxShift)
            node->SetPosition({x((i + 1) % n) - s, p.y, p.z});
    }
}

void PlayerScrollHelper::Press(glm::vec2 screen, float now) {
    // A press on a button (a price under a unit, the menu) is the button's, not a swipe.
    pressedOverUi_ = engine::UiModule::PointerOverUi();
    pressed_ = true;
    lastPosition = mouseDownPos = glm::vec3(screen, 0.0f);
    lastTime = mouseDownTime = now;
}

// The row moves while the button is still down, once the pointer is more than minMoveGap from
// lastPosition. Holding on can start further moves, one after another, as each has to finish
// first.
void PlayerScrollHelper::Hold(glm::vec2 screen, float now) {
    if (!pressed_ || pressedOverUi_ || !moveComplete) return;
    const float g = std::abs(screen.x - lastPosition.x);
    if (g <= minMoveGap) return;
    const int d = SwipeSteps(g, now - lastTime, screen.x > lastPosition.x);
    // Only the time restarts here; lastPosition is reset by Snap when the slide ends.
    lastTime = now;
    MoveBy(d, true);
}

void PlayerScrollHelper::Release(glm::vec2 screen, float now) {
    if (!pressed_) return;
    pressed_ = false;
    // Despite its name, isSlide only says that the press lasted longer than kTapHoldSeconds.
    // isClick compares horizontal travel alone, so moving up or down doesn't spoil a tap.
    slideTime = std::abs(now - mouseDownTime);
    isSlide = slideTime > kTapHoldSeconds;
    isClick = std::abs(screen.x - mouseDownPos.x) <= kTapTravelPixels;
    if (pressedOverUi_) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec2 world(camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f)));
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world);
    // A release over empty space or over a collider without an item clears the last selection.
    lastSelectItem = hit ? hit->GetNode()->GetComponent<CharacterSelectItem>() : nullptr;
    CharacterSelectItem* item = lastSelectItem.Get();
    if (item && !isSlide && isClick) Tap(*item);
}

void PlayerScrollHelper::Tap(CharacterSelectItem& item) {
    ContextManager& stack = ContextManager::Instance();
    switch (item.itemType) {
        case SelectItemType::Character: {
            // A tap on the middle unit opens its upgrade or unlock dialog; a tap on another unit
            // only brings that one to the middle.
            if (item.ItemIndex() == currentSelectIndex) {
                const CharacterData* unit = item.Unit();
                if (unit && unit->Unlock())
                    stack.Push<UpgradePlayerContext>(&item, item.CharacterId(),
                                                     [this](engine::Component* tapped) { TeamCosplay(tapped); });
                else
                    stack.Push<UnlockPlayerContext>(&item, item.CharacterId());
                return;
            }
            if (!moveComplete) return;
            const CharacterSelectItem* selected = Item(currentSelectIndex);
            if (!selected) return;
            // The figures share a parent, so the difference of local positions doesn't depend on
            // how far the row has moved. An item two slots to the right gives -2, which slides the
            // row two slots left.
            const float gap = selected->GetNode()->LocalPosition().x - item.GetNode()->LocalPosition().x;
            const auto o = static_cast<int>(std::trunc(Slots(gap, itemHorizontalSpace)));
            if (o != 0) MoveBy(o, false);
            return;
        }
        case SelectItemType::Dabenying: stack.Push<UpgradeCoreContext>(); return;
        case SelectItemType::Tower:
        case SelectItemType::Player: stack.Push<PlayerInformationContext>(); return;
    }
}

// Positive steps move the row right. Callers must have checked moveComplete, because the target is
// counted from the node's present position and a start in mid-slide would end between slots. The
// prices of the last selected unit go before the row moves.
void PlayerScrollHelper::MoveBy(int steps, bool swipe) {
    moveComplete = false;
    if (BgModelMove* background = BgModelMove::Instance()) background->ModelMove(-steps);
    if (CharacterSelectItem* selected = Item(lastSelectIndex)) selected->HideOtherCharacterUi(lastSelectIndex);
    engine::Node* node = GetNode();
    // The tween may outlive this helper, so its callback holds a ref and does nothing once the
    // helper is gone.
    engine::Ref<PlayerScrollHelper> self(this);
    engine::Tweens::MoveX(node, node->Position().x + itemHorizontalSpace * static_cast<float>(steps), moveDuration)
        .OnComplete([self, swipe] {
            if (PlayerScrollHelper* scroll = self.Get()) scroll->Snap(swipe);
        });
}

void PlayerScrollHelper::Snap(bool swipe) {
    moveComplete = true;
    engine::Node* node = GetNode();
    const glm::vec3 p = node->Position();
    const float s = itemHorizontalSpace;
    // Rounds off what the tween left over: with a space of 2, x = -3.9999 becomes slot -2 and so
    // exactly -4. SnapIndex then reads the index from the corrected position.
    node->SetPosition({s * std::trunc(Slots(p.x, s)), p.y, 0.0f});
    const auto n = static_cast<std::int32_t>(itemList.size());
    currentSelectIndex = lastSelectIndex = SnapIndex(node->Position().x, s, n);
    UnlockOrUpgrade();
    // A locked unit keeps its IDLE2 pose, because the flourish would end in IDLE0.
    if (CharacterSelectItem* item = Item(currentSelectIndex); item && item->isUnlock) item->CountAnimationStop(1.0f);
    // The swipe is measured afresh from where the pointer is now, so travel during the slide
    // doesn't count towards the next move.
    if (swipe) lastPosition = glm::vec3(engine::Input::MousePosition(), 0.0f);
}

// Size falls evenly from scaleFractor in the middle to zero at maxScaleDistance; figures further
// out keep their last values. The height stays at lowPositionY up to 5% of that distance and
// reaches 0 at 55%. Halfway out, a figure has half the scale and a tenth of lowPositionY.
void PlayerScrollHelper::ScaleByDistance() {
    for (const auto& ref : itemList) {
        CharacterSelectItem* item = ref.Get();
        if (!item) continue;
        engine::Node* node = item->GetNode();
        const float c = std::abs(node->Position().x);
        if (c >= maxScaleDistance) continue;
        node->SetLocalScale(glm::vec3(scaleFractor * std::clamp(1.0f - c / maxScaleDistance, 0.0f, 1.0f)));
        node->SetLocalPosition(
            {node->LocalPosition().x, lowPositionY * std::clamp(1.1f - 2.0f * c / maxScaleDistance, 0.0f, 1.0f), 0.0f});
    }
}

// Builds the unit's figure anew, so that it takes the skin UnitGrowth now gives it, and puts it in
// the old one's slot. A component that isn't an item, or an item that no longer holds its slot, is
// ignored.
void PlayerScrollHelper::TeamCosplay(engine::Component* changed) {
    auto* old = dynamic_cast<CharacterSelectItem*>(changed);
    if (!old) return;
    CharacterData* unit = old->Unit();
    const std::int32_t index = old->ItemIndex();
    if (!unit || !Item(index) || Item(index) != old) return;
    // Place, scale and sort id are copied before the old node is destroyed, so that nothing has to
    // be read from it afterwards.
    const glm::vec3 place = old->GetNode()->LocalPosition();
    const glm::vec3 scale = old->GetNode()->LocalScale();
    const std::int32_t sort = old->sortId;
    engine::Node::Destroy(old->GetNode());
    CharacterSelectItem* item = MakeItem(*unit, true, place);
    item->GetNode()->SetLocalScale(scale);
    item->Init(SelectItemType::Character, index, sort, unit->Id, true);
    // The index is unchanged, so the ring order and the current selection stay valid.
    itemList[static_cast<std::size_t>(index)] = item;
    // The open upgrade dialog goes on with the new figure.
    if (UpgradePlayerContext* context = UpgradePlayerContext::Instance()) context->csi = item;
}

}  // namespace TarnGame
