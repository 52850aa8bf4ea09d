#pragma once
#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

// Asks before the game ends: confirm quits the game, cancel goes back to the menu.
// Made once per scene and hidden when closed.
class QuitGameView : public engine::ComponentT<QuitGameView, HomeScreenView> {
public:
    ~QuitGameView() override;

    // The dialog while it is enabled, or none.
    static QuitGameView* Instance() { return instance; }

    void OnEnable() override;
    void OnDisable() override;
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Button> confirm, cancel;

private:
    static inline QuitGameView* instance = nullptr;
};

}  // namespace TarnGame
