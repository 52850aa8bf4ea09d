#pragma once
#include <functional>
#include <string_view>

#include "game/ui/BaseView.h"
#include "game/ui/TemplatePart.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace TarnGame {

// What the game's screens share: parts found by path in their template (a template
// without one is a content error naming it), labels by text key, and buttons that
// answer only while their screen is in front, so a covered screen's buttons do nothing.
class ScreenView : public BaseView {
public:
    // Whether this view's context is the top of the stack.
    bool InFront() const;
    static void PlayTone(std::string_view tone);

protected:
    template <class T>
    T* Part(std::string_view path) const {
        return TemplatePart<T>(NodeName(), GetNode(), path);
    }
    engine::Node* PartNode(std::string_view path) const;
    // The label at `path`, showing the text of `key`.
    engine::Text* Label(std::string_view path, std::string_view key) const;
    // Runs `action` on a click while this view is in front.
    void Connect(engine::Button* button, std::function<void()> action);

private:
    const std::string& NodeName() const;
};

}  // namespace TarnGame
