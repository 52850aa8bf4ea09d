#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace app {

// The bot's eyes on the UI and its hand on the input: it finds what the screen shows
// and gives the input a player would give, into the engine's input queue (the queue
// the window and input scripts feed). Nothing here calls game code to act.
class ScreenHand {
public:
    // The UI node at `path` ("WinView/WinViewBG/ButtonQuit"), when it is shown.
    static engine::Node* Shown(std::string_view path);
    // Where a finger would press `node`: the centre of its rect, or of its collider (a
    // map hot spot) on screen; nothing when it is not on screen.
    static std::optional<glm::vec2> ScreenPointOf(const engine::Node& node);
    // Whether a tap at the node's point would reach it: it is shown, interactable, and
    // the top-most UI under the point is the node or one of its children (nothing covers it).
    static bool Tappable(engine::Node& node);

    // A press and release at a screen point (released on the next frame).
    static void TapAt(glm::vec2 screen);
    // Taps the node when a tap can reach it; false (nothing done) otherwise.
    static bool Tap(engine::Node& node);
    static bool Tap(std::string_view path);
    // A key pressed this frame and released the next.
    static void Key(std::string_view name);
    // A key held down, or let go.
    static void Hold(std::string_view name, bool down);

    // The number a label shows ("1,520" or "x35" read as 1520 and 35); nothing when it shows none.
    static std::optional<long> NumberIn(std::string_view text);
    // The text of the label at `path`, when it is shown.
    static std::optional<std::string> LabelAt(std::string_view path);
};

}  // namespace app
