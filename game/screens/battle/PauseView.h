#pragma once
#include "engine/core/Ref.h"
#include "game/screens/battle/BattleScreenView.h"

namespace TarnGame {

// The pause screen: the clock stands still while it is open; music and sound
// switches, continue and close, and the way out (in endless mode after a question,
// since leaving ends the run and shows its statistics).
class PauseView : public engine::ComponentT<PauseView, BattleScreenView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void Close();
    void Quit();

    engine::Ref<engine::Button> music, sound, exit, close, Continue;
    engine::Ref<engine::Text> musicText, soundText, quitGame, title, resume;

private:
    void RefreshMusic();
    void RefreshSound();
};

// Pops the pause screen (and whatever was opened on top of it), if it is open.
void ClosePauseScreen();
// Ends an endless run from its pause screen: the statistics screen replaces it.
void EndEndlessRun();

}  // namespace TarnGame
