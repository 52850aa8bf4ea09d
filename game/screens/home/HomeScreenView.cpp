#include "game/screens/home/HomeScreenView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/services/AudioManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {

bool HomeScreenView::InFront() const {
    const ContextManager& stack = ContextManager::Instance();
    const BaseContext* top = stack.PeekOrNull();
    if (!top) return false;
    const auto shown = stack.viewDictionary.find(top);
    return shown != stack.viewDictionary.end() && shown->second.Get() == this;
}

void HomeScreenView::PlayTone(std::string_view tone) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(tone);
}

StrategyGameData& HomeScreenView::Data() {
    StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) throw engine::ContentError("the game data is not loaded");
    return *data;
}

engine::Node* HomeScreenView::PartNode(std::string_view path) const {
    engine::Node* node = GetNode()->Find(path);
    if (!node) throw engine::ContentError(GetNode()->Name() + " template: no " + std::string(path));
    return node;
}

engine::Text* HomeScreenView::Label(std::string_view path, std::string_view key) const {
    engine::Text* text = Part<engine::Text>(path);
    text->SetText(LTLocalization::GetText(key));
    return text;
}

void HomeScreenView::Connect(engine::Button* button, std::function<void()> action) {
    button->onClick.Add([this, action = std::move(action)] {
        if (!InFront()) return;
        PlayTone("UI_Click");
        action();
    });
}

}  // namespace TarnGame
