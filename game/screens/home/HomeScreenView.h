#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "game/ui/BaseView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TarnGame {

class StrategyGameData;

// What the screens on the way into a battle share: parts found by path (a template
// without one is a content error naming it), labels by text key, buttons that click
// with the interface tone and only while their screen is in front.
class HomeScreenView : public BaseView {
public:
    bool InFront() const;
    static void PlayTone(std::string_view tone);
    // The game data; a content error when it is not loaded.
    static StrategyGameData& Data();

protected:
    template <class T>
    T* Part(std::string_view path) const {
        engine::Node* node = GetNode()->Find(path);
        T* part = node ? node->GetComponent<T>() : nullptr;
        if (!part) throw engine::ContentError(GetNode()->Name() + " template: no " + std::string(path));
        return part;
    }
    engine::Node* PartNode(std::string_view path) const;
    engine::Text* Label(std::string_view path, std::string_view key) const;
    // Plays "UI_Click", then runs `action`, on a click while this view is in front.
    void Connect(engine::Button* button, std::function<void()> action);
};

}  // namespace TarnGame
