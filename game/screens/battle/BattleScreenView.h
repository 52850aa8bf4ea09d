#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/services/SceneType.h"
#include "game/ui/BaseView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TarnGame {

// What the pause and result screens share: their parts found by path, buttons that
// answer only while their screen is in front, the clock they stop while shown, and
// the way out of the battle.
class BattleScreenView : public BaseView {
public:
    // Whether this view's context is the top of the stack.
    bool InFront() const;

    // Stops the clock, remembering the battle's speed (the HUD's fast speed too).
    static void StopTime();
    // Restarts it at the remembered speed, or at the normal one when the battle is
    // being left (the next battle starts at normal speed).
    static void StartTime(bool normalSpeed = false);
    static void PlayTone(std::string_view tone);
    // Restarts the clock and asks for the scene of `scene`; the home scene is told
    // which screen to open (`mode`), a battle is not.
    static void Leave(SceneType scene, std::optional<EnterHomeSceneMode> mode = std::nullopt);

private:
    static inline float resumeScale_ = 1.0f;

protected:
    template <class T>
    T* Part(std::string_view path) const {
        engine::Node* node = GetNode()->Find(path);
        T* part = node ? node->GetComponent<T>() : nullptr;
        if (!part) throw engine::ContentError(GetNode()->Name() + " template: no " + std::string(path));
        return part;
    }
    // The label at `path`, showing the text of `key`.
    engine::Text* Label(std::string_view path, std::string_view key) const;
    // Runs `action` on a click while this view is in front; a covered screen's
    // buttons do nothing.
    void Connect(engine::Button* button, std::function<void()> action);
};

}  // namespace TarnGame
