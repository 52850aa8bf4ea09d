/*
 * Shows the result of an endless run with the clock stopped. InitOnce looks up the widgets and
 * then calls Refresh, which reads the loot and the score from the battle's managers and updates
 * the stored best score. The only button leads to the home scene.
 */
#include "game/screens/battle/StatsView.h"

#include "engine/platform/Preferences.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/DropPackManager.h"
#include "game/battle/FightSceneManager.h"
#include "game/services/PluginManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {

void StatsView::InitOnce() {
    StopTime();
    txt_title = Label("bg/img_title/txt_title", "1026");
    txt_scoreTitle = Label("bg/txt_scoretitle", "1027");
    txt_haha = Part<engine::Text>("bg/txt_scoretitle/txt_haha");
    txt_score = Part<engine::Text>("bg/txt_scoretitle/txt_score");
    txt_thisReward = Label("bg/img_reward/txt_title", "1028");
    txt_diamondReward = Part<engine::Text>("bg/img_reward/img_diamond/Text");
    txt_coinReward = Part<engine::Text>("bg/img_reward/img_coin/Text");
    btn_makeSure = Part<engine::Button>("bg/btn_makesure");
    txt_makesure = Label("bg/btn_makesure/Text", "1018");
    PlayTone("shengli");
    Connect(btn_makeSure.Get(), [] {
        PlayTone("UI_Click");
        Leave(SceneType::HOMESCENE);
    });
    // Comes last because Refresh writes to the texts without checking them.
    Refresh();
}

// Absent managers count as zero loot and zero score. Refresh also has a lasting effect: after a
// new best is stored, a second call finds the score equal to it and clears the record text again.
void StatsView::Refresh() {
    const DropPackManager* drops = DropPackManager::Instance();
    txt_diamondReward->SetText(std::to_string(drops ? drops->totalDiamond : 0));
    txt_coinReward->SetText(std::to_string(drops ? drops->totalGold : 0));
    const FightSceneManager* battle = FightSceneManager::Instance();
    const std::int32_t score = battle ? battle->EndlessTotalFuck() : 0;
    // Seeding with 0 means a first run that scores 0 is no record.
    if (!engine::Preferences::HasKey(kHighScoreKey)) engine::Preferences::SetInt(kHighScoreKey, 0);
    txt_haha->SetText("");
    // Only a strictly higher score counts: with 40 stored, 41 is saved and submitted, while
    // another 40 is neither.
    if (engine::Preferences::GetInt(kHighScoreKey) < score) {
        engine::Preferences::SetInt(kHighScoreKey, score);
        if (PluginManager* plugins = PluginManager::Instance()) plugins->SubmitScore(score);
        txt_haha->SetText(LTLocalization::GetText("1029"));
    }
    txt_score->SetText(std::to_string(score));
}

void StatsView::OnEnter(BaseContext& context) {
    BaseView::OnEnter(context);
    StopTime();
    GetNode()->SetActive(true);
}

// The clock this screen stopped runs again once it is left, and the view is destroyed, not kept.
void StatsView::OnExit(BaseContext&) {
    StartTime();
    DestroySelf();
}

// Covers the eight texts and the button; a Ref added to the class belongs here as well.
void StatsView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(txt_title);
    remap(txt_scoreTitle);
    remap(txt_haha);
    remap(txt_score);
    remap(txt_thisReward);
    remap(txt_diamondReward);
    remap(txt_coinReward);
    remap(txt_makesure);
    remap(btn_makeSure);
}

}  // namespace TarnGame
