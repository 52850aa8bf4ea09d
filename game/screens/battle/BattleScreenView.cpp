#include "game/screens/battle/BattleScreenView.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/TimeManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SMSceneManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {

bool BattleScreenView::InFront() const {
    const ContextManager& stack = ContextManager::Instance();
    const BaseContext* top = stack.PeekOrNull();
    if (!top) return false;
    const auto shown = stack.viewDictionary.find(top);
    return shown != stack.viewDictionary.end() && shown->second.Get() == this;
}

void BattleScreenView::StopTime() {
    // A second screen over a stopped clock keeps the speed the first one saw.
    if (engine::Time::TimeScale() > 0.0f) resumeScale_ = engine::Time::TimeScale();
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->Pause(true);
    } else {
        engine::Time::SetTimeScale(0.0f);
    }
}

void BattleScreenView::StartTime(bool normalSpeed) {
    if (normalSpeed) resumeScale_ = 1.0f;
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->UnPause(resumeScale_);
    } else {
        engine::Time::SetTimeScale(resumeScale_);
    }
}

void BattleScreenView::PlayTone(std::string_view tone) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(tone);
}

void BattleScreenView::Leave(SceneType scene, std::optional<EnterHomeSceneMode> mode) {
    StartTime(true);
    SMSceneManager* scenes = SMSceneManager::Instance();
    if (!scenes) {
        engine::Log::Error("the battle can't be left: the scene manager is not running");
        return;
    }
    scenes->LoadScreen(scene);
    if (mode) HomeSceneEntry::enterHomeSceneMode = *mode;
}

engine::Text* BattleScreenView::Label(std::string_view path, std::string_view key) const {
    engine::Text* text = Part<engine::Text>(path);
    text->SetText(LTLocalization::GetText(key));
    return text;
}

void BattleScreenView::Connect(engine::Button* button, std::function<void()> action) {
    button->onClick.Add([this, action = std::move(action)] {
        if (InFront()) action();
    });
}

}  // namespace TarnGame
