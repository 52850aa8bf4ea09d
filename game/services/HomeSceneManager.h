#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

// Sets up the home scene each time it loads: its background, the roster strip, a
// fresh context stack with the main menu, and the home music while it runs. Who
// loads the home scene says which screen it reopens (HomeSceneEntry).
class HomeSceneManager : public engine::ComponentT<HomeSceneManager> {
public:
    static constexpr const char* kBackground = "Prefab/HomeScene/bg";
    static constexpr const char* kPlayerScroll = "Prefab/HomeScene/PlayerScroll";
    static constexpr const char* kMusic = "homebg";

    ~HomeSceneManager() override;

    static HomeSceneManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline HomeSceneManager* instance = nullptr;
};

}  // namespace TarnGame
