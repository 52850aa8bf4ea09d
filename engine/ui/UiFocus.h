#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/FocusFrame.h"

namespace engine {

class InputModule;
class Node;
class UiModule;

// Walking the UI without a pointer. The arrow keys, the pad's d-pad and a flick of
// its left stick move a focus over the interactable buttons (and the hot spots:
// enabled colliders on the UI, which a click taps) under the scope node
// (the screen in front; none means the keys are not the UI's), to the nearest one
// in that direction; Enter or A clicks the focused button the way a scripted click
// does (its listeners, sounds and guards run), and the back key or B clicks the
// back target, when there is one. The focus shows nothing until the first
// direction press (or Enter or A, which then only show it), and hides again as soon as the mouse is used; while it shows, a
// screen that opens gets its focus on its nearest button to the middle.
// A key or button the focus acts on is taken from the frame, so the screen under
// it doesn't act on it as well.
class UiFocus {
public:
    // The game says which node holds the screen in front, and which button is its
    // way back; both may give nothing.
    static inline std::function<Node*()> scope;
    static inline std::function<Node*()> backTarget;

    static constexpr float kStickPress = 0.6f;    // a stick this far over is a direction press...
    static constexpr float kStickRelease = 0.35f; // ...and must come back this near before the next

    explicit UiFocus(UiModule& ui) : ui_(ui) {}

    void Step(InputModule& input, glm::vec2 pointerDelta);

    // The node the frame shows on, if it shows.
    Node* Focused() const { return frame_.Target(); }
    const FocusFrame& Frame() const { return frame_; }

    // The interactable buttons and hot spots under `root`, with their screen centres.
    struct Candidate {
        Node* node;
        glm::vec2 centre;
    };
    static std::vector<Candidate> Candidates(Node* root);
    // The candidate nearest `from` in direction `direction` (a unit step on the
    // screen, y up); nothing when none lies that way.
    static std::optional<Candidate> Nearest(const std::vector<Candidate>& candidates, glm::vec2 from,
                                            glm::vec2 direction);

private:
    std::optional<glm::vec2> ReadDirection(InputModule& input);
    std::optional<glm::vec2> StickFlick(const InputModule& input);
    bool ReadActivate(InputModule& input);
    bool ReadBack(InputModule& input);
    void Move(Node* root, std::optional<glm::vec2> direction);
    void Click(Node* node);

    UiModule& ui_;
    Ref<Node> focused_;
    bool shown_ = false;
    bool stickHeld_ = false;
    int tapFrames_ = 0;  // frames in which the pointer is the focus's own tap
    FocusFrame frame_;
};

}  // namespace engine
