/*
 * Runs the screen that follows a won stage. InitOnce binds the widgets and copies the stage id
 * from the game data, and award and progress are later looked up by that copy, so it has to run
 * before OnEnter. OnEnter stops time and books gold and story step inside one profile change, and
 * OnExit starts time again. The advert path comes back later through DoubleReward, while Quit
 * leads out to the home scene.
 */
#include "game/screens/battle/WinView.h"

#include <charconv>

#include "engine/platform/Preferences.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/services/PluginManager.h"

namespace TarnGame {
namespace {

constexpr const char* kClearedKey = "ClearanceStage";
constexpr const char* kLastStage = "-1";

// The whole text has to be one number: "12" gives 12, while "12a" stops short of the end and gives
// nothing, as do an empty text and a value too large for long long.
std::optional<long long> AsInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Gives 0 when the game data is absent or the stage id is unknown, so callers can add the result
// unchecked.
std::int32_t WinView::GoldAward() const {
    const StrategyGameData* data = StrategyGameData::Instance.get();
    const StageData* stage = data ? data->stageDataConfig.Find(currentStageId) : nullptr;
    // A negative award is a content fault the validator names; it never takes gold away.
    return stage && stage->goldAward > 0 ? stage->goldAward : 0;
}

void WinView::InitOnce() {
    doubleRewardBtn = Part<engine::Button>("WinViewBG/ButtonWatchADs");
    confirmBtn = Part<engine::Button>("WinViewBG/ButtonQuit");
    PlayTone("shengli");
    titleText = Label("WinViewBG/box_title/title", "22");
    describeText = Label("WinViewBG/bg/Description", "1026");
    coinNumberText = Part<engine::Text>("WinViewBG/bg/CoinNum");
    doubleRewardText = Label("WinViewBG/ButtonWatchADs/Text", "18");
    confirmText = Label("WinViewBG/ButtonQuit/Text", "1018");
    engine::Ref<WinView> self(this);
    // The advert may end after this view has gone, so the callbacks hold a Ref and test it before
    // paying, not a bare `this`.
    Connect(doubleRewardBtn.Get(), [self] {
        PluginManager* plugins = PluginManager::Instance();
        if (!plugins) return;
        plugins->ShowRewardAds([self] {
            if (WinView* view = self.Get()) view->DoubleReward();
        });
    });
    Connect(confirmBtn.Get(), [this] { Quit(); });

    StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) throw engine::ContentError("WinView: the game data is not loaded");
    currentStageId = data->currentStageId;
    ShowGold(GoldAward());
}

void WinView::OnEnter(BaseContext& context) {
    BaseView::OnEnter(context);
    StopTime();
    // The award and the progress are one saved change: a kill between two writes
    // would keep the gold and leave the stage to be won (and paid) again.
    StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) return;
    // `paid_` keeps a second entry from adding the award again. MoveProgress needs no such flag,
    // because it acts only while the stored progress still equals this stage.
    data->profile.Change([this, data] {
        if (!paid_) data->profile.SetGold(data->profile.Gold() + GoldAward());
        paid_ = true;
        MoveProgress();
    });
}

void WinView::OnExit(BaseContext&) { StartTime(); }

// Ids are compared as numbers, and a text that is not one changes nothing. With progress "12",
// winning "12" stores that stage's nextStageId, while winning "9" again leaves the story where it
// is. A nextStageId of "-1" keeps the progress and sets the cleared flag instead.
void WinView::MoveProgress() const {
    StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) return;
    StrategyGameProfile& profile = data->profile;
    const auto progress = AsInteger(profile.MainMissionProgress());
    const auto won = AsInteger(currentStageId);
    if (!progress || !won || *progress != *won) return;
    const StageData* stage = data->stageDataConfig.Find(currentStageId);
    if (stage && stage->nextStageId != kLastStage) {
        profile.SetMainMissionProgress(stage->nextStageId);
        return;
    }
    profile.SetMainMissionProgress(profile.MainMissionProgress());
    engine::Preferences::SetInt(kClearedKey, 1);
}

void WinView::ShowGold(std::int32_t amount) { coinNumberText->SetText("+" + std::to_string(amount)); }

// The flag is set before any payment, so a repeated callback does nothing. For an award of 50 the
// text shows +100 but only 50 is added, as OnEnter has booked the first 50.
void WinView::DoubleReward() {
    if (doubled_) return;
    doubled_ = true;
    PlayTone("UI_Click");
    const std::int32_t award = GoldAward();
    ShowGold(2 * award);
    if (StrategyGameData* data = StrategyGameData::Instance.get()) data->profile.SetGold(data->profile.Gold() + award);
    doubleRewardBtn->SetInteractable(false);
}

void WinView::Quit() {
    PlayTone("UI_Click");
    Leave(SceneType::HOMESCENE, EnterHomeSceneMode::HomeView_Map);
}

// The base remaps its own Refs first; a Ref field added to this view belongs in this list too.
void WinView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(doubleRewardBtn);
    remap(confirmBtn);
    remap(titleText);
    remap(describeText);
    remap(coinNumberText);
    remap(doubleRewardText);
    remap(confirmText);
}

}  // namespace TarnGame
