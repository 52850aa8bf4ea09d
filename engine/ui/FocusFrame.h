#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A frame drawn around a UI node to show that the keyboard or the pad has it: a
// bright border with a dark rim, breathing a little outwards and back on real time
// (so a paused game still shows it move). The frame is a child of the node it
// frames, so it follows the node wherever it moves or scales; it takes no pointer
// input and no place in a layout.
class FocusFrame {
public:
    static constexpr float kThickness = 4.0f;
    static constexpr float kOutset = 6.0f;   // gap between the node's edge and the frame
    static constexpr float kBreath = 3.0f;   // how far the frame breathes out
    static constexpr float kBreathsPerSecond = 1.2f;

    explicit FocusFrame(glm::vec4 color = {1.0f, 0.83f, 0.32f, 1.0f}) : color_(color) {}

    // Frames `target` (none hides the frame); call every frame it shows, with the
    // real time, for its breath.
    void Show(Node* target, double realTime);
    void Hide();
    Node* Target() const;
    bool Visible() const;

private:
    Node* Build(Node* parent);
    void Breathe(double realTime);

    glm::vec4 color_;
    Ref<Node> frame_;
};

}  // namespace engine
