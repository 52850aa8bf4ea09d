#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

class TarnEventArgs;

// Opens the battle's result screen when the result is posted (the victory or defeat
// screen of a main-mission stage, the statistics of an endless run) and the pause
// screen on Space, Escape, the pad's Start or B, the pad's unplugging, and when the
// window loses the focus; Escape, Start or B on the pause screen continues. A battle left
// by another road than its screens' buttons (the autopilot going on to the next
// one) still restarts the clock and forgets their contexts.
class BattleScreenOpener : public engine::ComponentT<BattleScreenOpener> {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The screen a result opens; a pause screen open in the same frame gives way to it.
    static void OpenResultScreen(bool won);
    // Opens the pause screen over the fight screen; nothing when something else is in
    // front (a result screen, a dialog, the pause screen itself) or the battle has no
    // screens. True when the battle is paused after the call.
    static bool PauseBattle();
    // Registers the screens' views and has every battle add this component.
    static void Install();

private:
    void OnWin(engine::Object* sender, const TarnEventArgs& args);
    void OnFail(engine::Object* sender, const TarnEventArgs& args);
};

}  // namespace TarnGame
