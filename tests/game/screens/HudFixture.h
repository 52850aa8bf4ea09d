#pragma once
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/TimeManager.h"
#include "engine/core/Time.h"
#include "game/screens/battle/CombatPlayerItem.h"
#include "game/screens/battle/FightView.h"
#include "game/screens/battle/GuideManager.h"
#include "game/ui/ContextManager.h"
#include "tests/game/battle/HeroFixture.h"

namespace battletest {

using TarnGame::CombatPlayerItem;
using TarnGame::ContextManager;
using TarnGame::FightView;

// A battle with its fight screen up, and the player's pointer aimed at the
// screen's nodes by where they are drawn.
class HudTest : public HeroTest {
protected:
    // The screens' table of UI types, as the framework loads it at start-up.
    HudTest() : uiData_(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")) {
        if (uiData_) uiData_->Init();
    }

    static FightView* Hud() { return FightView::Instance(); }
    static std::string TopView() { return ContextManager::Instance().PeekStackTopView(); }

    // The centre of a UI node's rectangle in screen pixels.
    static glm::vec2 CentreOf(const engine::Node* node) {
        const auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        glm::vec2 screen(-1.0f);
        if (rect) {
            const engine::UiRect r = rect->Rect();
            engine::LocalPointToScreen(node, (r.min + r.max) * 0.5f, screen);
        }
        return screen;
    }
    // A tap on a node, and the two frames that see its press and its release.
    void TapOn(const engine::Node* node) {
        Tap(CentreOf(node));
        engine.StepFrames(2);
    }
    void Hold(glm::vec2 at) { InputOf().Queue({engine::InputEvent::Kind::ButtonDown, at, 0, 0}); }
    void Lift(glm::vec2 at) { InputOf().Queue({engine::InputEvent::Kind::ButtonUp, at, 0, 0}); }
    void PressKey(const char* name) {
        Press(engine::KeyFromName(name));
        Release(engine::KeyFromName(name));
        engine.StepFrames(2);
    }

    // The unit ids of the summon bar, left to right.
    static std::vector<std::string> BarIds() {
        std::vector<std::string> ids;
        for (const auto& button : Hud()->Buttons()) ids.push_back(button->characterData->Id);
        return ids;
    }
    // A battle whose first-battle lessons have been taken already.
    void OpenTaught(const std::string& stage = "1001") {
        engine::Preferences::SetString(TarnGame::GuideManager::kGuideOverKey, "1");
        Open(stage);
    }

private:
    std::shared_ptr<TarnGame::TarnScriptableObject> uiData_;
};

}  // namespace battletest
