#pragma once
#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

// The mode choice: the campaign's map, endless mode with the best score, and the
// leaderboard. Coming back from a campaign battle, it opens the map at once.
class ChooseView : public engine::ComponentT<ChooseView, HomeScreenView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    static constexpr const char* kHighScoreKey = "HighScore";

    engine::Ref<engine::Button> buttonReturn, buttonQuick, buttonEndless, buttonLeaderboard;
    engine::Ref<engine::Text> leaderboardText, qucikMode, EndlessMode, highScore, high, endReward, norReward;

private:
    void Quick();
    void Endless();
};

}  // namespace TarnGame
