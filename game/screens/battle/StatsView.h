#pragma once
#include "engine/core/Ref.h"
#include "game/screens/battle/BattleScreenView.h"

namespace TarnGame {

// The end of an endless battle: the kills as the score, a new best score stored and
// sent to the leaderboard, the loot collected, and the way home.
class StatsView : public engine::ComponentT<StatsView, BattleScreenView> {
public:
    static constexpr const char* kHighScoreKey = "HighScore";

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void Refresh();

    engine::Ref<engine::Text> txt_title, txt_scoreTitle, txt_haha, txt_score, txt_thisReward, txt_diamondReward,
        txt_coinReward, txt_makesure;
    engine::Ref<engine::Button> btn_makeSure;
};

}  // namespace TarnGame
