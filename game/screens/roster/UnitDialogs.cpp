/*
 * Fills the dialogs that unlock a unit, upgrade a unit and upgrade the headquarters. Each Build
 * finds the parts, wires the price buttons to Success and writes the values of the unit's
 * CharacterData. A purchase comes back through Success, which changes that data; the upgrade
 * dialogs then stay open, with their buttons moved on to the following growth row and their values
 * redrawn. Since the unit's level decides which row is current, rows are looked up before the
 * level is raised and the redraw comes after.
 */
#include "game/screens/roster/UnitDialogs.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/data/UnitIds.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/screens/roster/UnitGrowth.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {
namespace {

// The before and after columns of the unit upgrade dialog.
constexpr const char* kBeforeAttack = "bg/upgrade_before/attack/Text";
constexpr const char* kBeforeDefence = "bg/upgrade_before/defense/Text";
constexpr const char* kBeforeHp = "bg/upgrade_before/live/Text";
constexpr const char* kAfterAttack = "bg/upgrade_after/attack (1)/Text";
constexpr const char* kAfterDefence = "bg/upgrade_after/defense (1)/Text";
constexpr const char* kAfterHp = "bg/upgrade_after/live (1)/Text";
// The headquarters' two hit-point values.
constexpr const char* kCoreBeforeHp = "bg/upgrade_before/Live/Text";
constexpr const char* kCoreAfterHp = "bg/upgrade_after/Live/Text";
// Unit "107" raises the skeletons it summons ("999") with it.
constexpr const char* kSummoner = "107";

}  // namespace

// --- Unlock

void UnlockPlayerView::Build(BaseContext&) {
    FindParts(false, true);
    CharacterData& unit = UnitOf(UnlockPlayerContext::ID);
    CheckButton(&unit);
    SetUpButtons(&unit, [this] { Success(); }, false);
    CheckButton(&unit);
    SetValue("bg/attack/Text", unit.attack);
    SetValue("bg/defense/Text", unit.defence);
    SetValue("bg/live/Text", unit.hp);
    ShowDescription(unit);
    // The negative wait lets the model's first animation run its length before IDLE0 starts to
    // loop.
    LoadModel(unit, UnitGrowth::Skin(unit), "IDLE0", true, -1.0f);
}

void UnlockPlayerView::Success() {
    CharacterData& unit = UnitOf(UnlockPlayerContext::ID);
    unit.SetUnlock(true);
    // The item is taken from the context before Pop, because Pop closes this dialog and OnExit
    // destroys it. After that only the local pointer is used, and the unlock effect plays on the
    // uncovered row.
    UnlockPlayerContext* context = UnlockPlayerContext::Instance();
    CharacterSelectItem* item = context ? ItemOf(context->csi.Get()) : nullptr;
    ContextManager::Instance().Pop();
    if (item) item->UnlockEffectAndAnimation();
}

// --- Unit upgrade

void UpgradePlayerView::Build(BaseContext&) {
    FindParts(true, true);
    CharacterData& unit = UnitOf(UpgradePlayerContext::ID);
    if (UnitGrowth::IsTop(unit)) {
        ShowTop();
    } else {
        // The buttons take a record they may change, while UnitGrowth hands out const rows, hence
        // the cast. The record is the next row, so the prices are those of the level about to be
        // bought.
        SetUpButtons(const_cast<CharacterGrowData*>(UnitGrowth::NextRow(unit)), [this] { Success(); }, false);
        RefreshDynamicInfo();
    }
    ShowDescription(unit);
    ModelLoad();
}

void UpgradePlayerView::ShowTop() {
    CharacterData& unit = UnitOf(UpgradePlayerContext::ID);
    // The top row shows what the unit was sold for, each way greyed at its top.
    const CharacterGrowData* top = UnitGrowth::CurrentRow(unit);
    SetUpButtons(&unit, nullptr, true);
    // The cast gives both arms of the conditional one type. A unit without a current row falls
    // back on its own prices, as it does on its own values below.
    CheckButton(top ? static_cast<const TarnGameObject*>(top) : &unit);
    if (engine::Node* column = after.Get()) column->SetActive(false);
    ShowTopColumns();
    SetButtonsInteractable(false);
    SetValue(kBeforeAttack, top ? top->attack : unit.attack);
    SetValue(kBeforeDefence, top ? top->defence : unit.defence);
    SetValue(kBeforeHp, top ? top->hp : unit.hp);
    ShowLevel(unit.Level());
}

void UpgradePlayerView::RefreshDynamicInfo() {
    CharacterData& unit = UnitOf(UpgradePlayerContext::ID);
    const CharacterGrowData* next = UnitGrowth::NextRow(unit);
    const CharacterGrowData* current = UnitGrowth::CurrentRow(unit);
    CheckButton(next);
    // At level 0 no growth row has been bought yet, so the before column shows the unit's own
    // values; from level 1 on it shows the row the unit has reached.
    const bool own = unit.Level() == 0 || !current;
    const CharacterGrowData* shown = unit.Level() >= UnitGrowth::kTopLevel ? next : current;
    SetValue(kBeforeAttack, own || !shown ? unit.attack : shown->attack);
    SetValue(kBeforeDefence, own || !shown ? unit.defence : shown->defence);
    SetValue(kBeforeHp, own || !shown ? unit.hp : shown->hp);
    // Without a next row the after column keeps the texts it had.
    if (next) {
        SetValue(kAfterAttack, next->attack);
        SetValue(kAfterDefence, next->defence);
        SetValue(kAfterHp, next->hp);
    }
    ShowLevel(unit.Level());
}

// Applies the row just paid for and prepares the dialog for the following purchase. Both rows are
// fetched while the unit still has its old level; fetched after SetLevel, they would be one step
// too far.
void UpgradePlayerView::Success() {
    CharacterData& unit = UnitOf(UpgradePlayerContext::ID);
    const CharacterGrowData* next = UnitGrowth::NextRow(unit);
    if (!next || UnitGrowth::IsTop(unit)) return;
    const std::int32_t level = unit.Level() + 1;
    CharacterGrowData* afterNext = const_cast<CharacterGrowData*>(UnitGrowth::RowAfterNext(unit));
    // The unit is finished at the top level or when its list has no row after the bought one,
    // whichever comes first. Otherwise the buttons get the row after next: buying level 2 leaves
    // them holding the row for level 3.
    if (level >= UnitGrowth::kTopLevel || !afterNext) {
        SetUpButtons(&unit, nullptr, true);
        ShowTopColumns();
        SetButtonsInteractable(false);
    } else {
        SetUpButtons(afterNext, [this] { Success(); }, false);
    }
    unit.attack = next->attack;
    unit.defence = next->defence;
    unit.hp = next->hp;
    unit.SetLevel(level);
    // Only the level is passed on here; the new attack, defence and hit points are not copied to
    // the summoned unit. A config without that unit is passed over.
    if (unit.Id == kSummoner)
        if (CharacterData* summoned = Data().characterDataConfig.Find(UnitIds::kSkeleton)) summoned->SetLevel(level);
    // The unit's data is written by now, so the callback that rebuilds the item's model finds the
    // new level. The upgrade counts even when there is no context or item to tell.
    UpgradePlayerContext* context = UpgradePlayerContext::Instance();
    if (CharacterSelectItem* item = context ? ItemOf(context->csi.Get()) : nullptr) {
        item->AddPlayerLevel(level);
        if (context->characterUpgradeEvent) context->characterUpgradeEvent(item);
    }
    // The level has been raised above, so this test sees the new one and CurrentRow is the row
    // just bought.
    if (UnitGrowth::IsTop(unit)) {
        const CharacterGrowData* top = UnitGrowth::CurrentRow(unit);
        CheckButton(top);
        SetValue(kBeforeAttack, top ? top->attack : unit.attack);
        SetValue(kBeforeDefence, top ? top->defence : unit.defence);
        SetValue(kBeforeHp, top ? top->hp : unit.hp);
        ShowLevel(unit.Level());
    } else {
        RefreshDynamicInfo();
    }
    ShowDescription(unit);
    ModelLoad();
}

// The fixed wait of one second replaces the first animation's length; IDLE1 then plays once. The
// skin is asked for anew at each call, so this follows the change of level in Success.
void UpgradePlayerView::ModelLoad() {
    const CharacterData& unit = UnitOf(UpgradePlayerContext::ID);
    LoadModel(unit, UnitGrowth::Skin(unit), "IDLE1", false, 1.0f);
}

// --- Headquarters

void UpgradeCoreView::Build(BaseContext&) {
    FindParts(true, false);
    CharacterData& core = UnitOf(UnitIds::kBase);
    if (UnitGrowth::IsTop(core)) {
        ShowTop();
    } else {
        SetUpButtons(const_cast<CharacterGrowData*>(UnitGrowth::NextRow(core)), [this] { Success(); }, false);
        ShowValues();
    }
    if (engine::Text* text = describe.Get()) text->SetText(LTLocalization::GetText(kDescriptionKey));
    // Has to come last: it overwrites the hit points ShowValues wrote, and supplies those that
    // ShowTop leaves out.
    ShowHpFromGrowList();
}

void UpgradeCoreView::ShowTop() {
    CharacterData& core = UnitOf(UnitIds::kBase);
    const CharacterGrowData* top = UnitGrowth::CurrentRow(core);
    SetUpButtons(&core, nullptr, true);
    CheckButton(top ? static_cast<const TarnGameObject*>(top) : &core);
    SetButtonsInteractable(false);
    ShowTopColumns();
    ShowLevel(core.Level());
}

void UpgradeCoreView::ShowValues() {
    CharacterData& core = UnitOf(UnitIds::kBase);
    const CharacterGrowData* next = UnitGrowth::NextRow(core);
    const CharacterGrowData* current = UnitGrowth::CurrentRow(core);
    CheckButton(next);
    const CharacterGrowData* shown = core.Level() >= UnitGrowth::kTopLevel ? next : current;
    SetValue(kCoreBeforeHp, core.Level() == 0 || !shown ? core.hp : shown->hp);
    if (next) SetValue(kCoreAfterHp, next->hp);
    ShowLevel(core.Level());
}

void UpgradeCoreView::ShowHpFromGrowList() {
    const CharacterData& core = UnitOf(UnitIds::kBase);
    // A negative level counts as 0, so the cast to an unsigned type cannot turn it into a huge
    // index.
    const auto level = static_cast<std::size_t>(std::max(core.Level(), 0));
    const auto& rows = core.growList;
    // Row 0 holds the values of level 1. With five rows, level 2 shows rows[1] before and rows[2]
    // after; level 5 shows rows[4] and an empty after text. Level 0, or a level beyond the list,
    // shows the headquarters' own hit points.
    SetValue(kCoreBeforeHp, level == 0 || level > rows.size() ? core.hp : rows[level - 1].hp);
    if (level >= rows.size() || UnitGrowth::IsTop(core))
        SetValueText(kCoreAfterHp, "");
    else
        SetValue(kCoreAfterHp, rows[level].hp);
}

void UpgradeCoreView::Success() {
    engine::Log::Info("Success");
    CharacterData& core = UnitOf(UnitIds::kBase);
    const CharacterGrowData* next = UnitGrowth::NextRow(core);
    if (!next || UnitGrowth::IsTop(core)) return;
    const std::int32_t level = core.Level() + 1;
    CharacterGrowData* afterNext = const_cast<CharacterGrowData*>(UnitGrowth::RowAfterNext(core));
    // Kept in a local so that the redraw below takes the same branch as the button setup, although
    // the level changes in between.
    const bool reachesTop = level >= UnitGrowth::kTopLevel || !afterNext;
    if (reachesTop)
        SetUpButtons(&core, nullptr, true);
    else
        SetUpButtons(afterNext, [this] { Success(); }, false);
    // Of the bought row the headquarters takes the hit points alone, not attack or defence.
    core.hp = next->hp;
    core.SetLevel(level);
    if (reachesTop) {
        ShowTop();
        SetValue(kCoreBeforeHp, core.hp);
    } else {
        ShowValues();
    }
    ShowHpFromGrowList();
}

}  // namespace TarnGame
