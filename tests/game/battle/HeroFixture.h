#pragma once
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/ArmController.h"
#include "game/battle/PlayerController.h"
#include "game/combat/AttackMovement.h"
#include "game/framework/TimeManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {

using TarnGame::ArmController;
using TarnGame::PlayerController;

// A battle with no opponents coming, the hero and his two controllers at hand,
// and input fed to the engine as the window would.
class HeroTest : public BattleTest {
protected:
    static constexpr float kDt = 1.0f / kFps;

    void OpenQuiet() {
        BattleTest::OpenQuiet();
        if (HasFatalFailure()) return;
        hero = flow->Player();
        ASSERT_NE(hero, nullptr) << AllErrors();
        walk = hero->GetNode()->GetComponent<PlayerController>();
        arm = hero->GetNode()->GetComponent<ArmController>();
        ASSERT_NE(walk, nullptr);
        ASSERT_NE(arm, nullptr);
        ASSERT_TRUE(walk->Initialized());
    }
    engine::InputModule& InputOf() { return *engine.GetModule<engine::InputModule>(); }
    void Press(engine::KeyCode key) { InputOf().Queue({engine::InputEvent::Kind::KeyDown, {}, 0, key}); }
    void Release(engine::KeyCode key) { InputOf().Queue({engine::InputEvent::Kind::KeyUp, {}, 0, key}); }
    // A click at screen pixels: pressed on the next frame, released on the one after.
    void Tap(glm::vec2 screen) {
        InputOf().Queue({engine::InputEvent::Kind::ButtonDown, screen, 0, 0});
        InputOf().Queue({engine::InputEvent::Kind::ButtonUp, screen, 0, 0});
    }
    // Runs until the bow reaches its "xing" mark (at most 3 s).
    void UntilBowReady() {
        for (int i = 0; i < 3 * kFps && !walk->StartSavePower; ++i) engine.StepFrames(1);
        ASSERT_TRUE(walk->StartSavePower);
    }
    glm::vec3 ArmOrigin() const { return arm->armUnitList[0].arm->Position(); }
    // The screen pixel of a world point.
    static glm::vec2 ScreenOf(glm::vec3 world) {
        const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    std::size_t Shots() const { return PostsOf(TarnEventType::ARCHERY_SHOOT_OUT).size(); }
    static glm::vec3 Toward(glm::vec3 from, float degrees, float distance) {
        const float r = glm::radians(degrees);
        return from + glm::vec3(std::cos(r), std::sin(r), 0.0f) * distance;
    }

    Character* hero = nullptr;
    PlayerController* walk = nullptr;
    ArmController* arm = nullptr;
};

}  // namespace battletest
