/*
 * Builds a small tree of image strips once and moves it from target to target. Show creates or
 * reparents the frame, puts it last among its siblings and lets Breathe set its size for the given
 * time. Hide only deactivates it, so the same nodes serve the next Show. Target and Visible read
 * their answer from the frame node itself, with no separate flag to keep in step.
 */
#include "engine/ui/FocusFrame.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kRim = 2.0f;
const glm::vec4 kRimColor{0.08f, 0.05f, 0.02f, 0.7f};

RectTransform* Stretch(Node* node) {
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetLocalScale(glm::vec3(1.0f));
    return rect;
}

// One border of thickness t inside `parent`'s rectangle: four edge strips.
void AddBorder(Node* parent, float t, const glm::vec4& color) {
    struct Edge {
        glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    // The side strips stop t short of the top and bottom ones, so no corner is covered twice; with
    // a translucent colour an overlap would show darker.
    const Edge edges[] = {
        {{0, 0}, {1, 0}, {0, 0}, {0, t}},    // bottom
        {{0, 1}, {1, 1}, {0, -t}, {0, 0}},   // top
        {{0, 0}, {0, 1}, {0, t}, {t, -t}},   // left
        {{1, 0}, {1, 1}, {-t, t}, {0, -t}},  // right
    };
    for (const Edge& edge : edges) {
        Node* strip = Node::Create("edge", parent);
        RectTransform* rect = Stretch(strip);
        rect->SetAnchorMin(edge.anchorMin);
        rect->SetAnchorMax(edge.anchorMax);
        rect->SetOffsetMin(edge.offsetMin);
        rect->SetOffsetMax(edge.offsetMax);
        auto* image = strip->AddComponent<Image>();
        image->SetColor(color);
        image->SetRaycastTarget(false);
    }
}

}  // namespace

Node* FocusFrame::Target() const {
    // The reference may be empty before the first Show or once the frame node is gone. Only the
    // frame's own active flag counts here, not that of its ancestors.
    const Node* frame = frame_.Get();
    return frame && frame->ActiveSelf() ? frame->Parent() : nullptr;
}

bool FocusFrame::Visible() const { return Target() != nullptr; }

void FocusFrame::Hide() {
    if (Node* frame = frame_.Get()) frame->SetActive(false);
}

void FocusFrame::Show(Node* target, double realTime) {
    if (!target) {
        Hide();
        return;
    }
    Node* frame = frame_.Get();
    if (!frame) {
        frame = Build(target);
    } else if (frame->Parent() != target) {
        // The local position and scale are reset after the move, so nothing carries over from the
        // former target; Breathe sets the offsets again below.
        frame->SetParent(target, false);
        frame->SetLocalPosition(glm::vec3(0.0f));
        frame->SetLocalScale(glm::vec3(1.0f));
    }
    // Done on every call, since siblings may have been added after the frame.
    frame->SetAsLastSibling();
    if (!frame->ActiveSelf()) frame->SetActive(true);
    Breathe(realTime);
}

Node* FocusFrame::Build(Node* parent) {
    Node* frame = Node::Create("FocusFrame", parent);
    Stretch(frame);
    // Keeps the frame from taking a place when the target arranges its children.
    frame->AddComponent<LayoutElement>()->ignoreLayout = true;
    Node* rim = Node::Create("rim", frame);
    Stretch(rim);
    // The rim is 4 + 2 * 2 = 8 thick and the bright border sits 2 inside it, which leaves 2 of
    // dark on either side.
    AddBorder(rim, kThickness + 2.0f * kRim, kRimColor);
    Node* border = Node::Create("border", frame);
    Stretch(border)->SetOffsetMin(glm::vec2(kRim));
    border->GetComponent<RectTransform>()->SetOffsetMax(glm::vec2(-kRim));
    AddBorder(border, kThickness, color_);
    frame_ = frame;
    return frame;
}

void FocusFrame::Breathe(double realTime) {
    // The phase is reduced in double precision, so the motion stays smooth at large times.
    const double phase = std::fmod(realTime * kBreathsPerSecond, 1.0);
    const float breath = 0.5f - 0.5f * static_cast<float>(std::cos(phase * 2.0 * std::numbers::pi));
    // Swings from 6 + 2 + 0 = 8 at phase 0 to 6 + 2 + 3 = 11 at phase 0.5. The rim is 8 thick, so
    // at rest its inner edge just meets the node's edge.
    const float outset = kOutset + kRim + kBreath * breath;
    auto* rect = frame_->GetComponent<RectTransform>();
    rect->SetOffsetMin(glm::vec2(-outset));
    rect->SetOffsetMax(glm::vec2(outset));
}

}  // namespace engine
