#include "engine/ui/UiFocus.h"

#include <cmath>
#include <limits>

#include <SDL2/SDL_keycode.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

struct DirectionInput {
    KeyCode key;
    PadButton button;
    glm::vec2 direction;
};

const DirectionInput kDirections[] = {
    {SDLK_LEFT, PadButton::DpadLeft, {-1.0f, 0.0f}},
    {SDLK_RIGHT, PadButton::DpadRight, {1.0f, 0.0f}},
    {SDLK_UP, PadButton::DpadUp, {0.0f, 1.0f}},
    {SDLK_DOWN, PadButton::DpadDown, {0.0f, -1.0f}},
};

constexpr KeyCode kActivateKeys[] = {SDLK_RETURN, SDLK_KP_ENTER};

// Off-line candidates count this many times their sideways distance: a button
// straight ahead wins over a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;

// A button that can be clicked, or a hot spot (a collider on the UI) that can be tapped.
bool Clickable(const Node* node) {
    if (const auto* button = node->GetComponent<Button>()) return button->IsInteractable();
    const auto* collider = node->GetComponent<Collider2D>();
    return collider && collider->IsActiveAndEnabled();
}

bool Focusable(const Node* node, const Node* root) {
    return node && node->ActiveInHierarchy() && node->IsChildOf(root) && Clickable(node);
}

void Collect(Node* node, std::vector<Node*>& out) {
    if (!node->ActiveInHierarchy()) return;
    if (node->GetComponent<RectTransform>() && Clickable(node)) out.push_back(node);
    for (std::size_t i = 0; i < node->ChildCount(); ++i) Collect(node->GetChild(i), out);
}

}  // namespace

std::vector<UiFocus::Candidate> UiFocus::Candidates(Node* root) {
    std::vector<Node*> nodes;
    Collect(root, nodes);
    std::vector<Candidate> candidates;
    for (Node* node : nodes) {
        const auto* rect = node->GetComponent<RectTransform>();
        glm::vec2 centre;
        if (!LocalPointToScreen(node, rect->Rect().Center(), centre)) continue;
        // Scrolled or slid off the screen: out of reach until it comes back.
        const glm::vec2 screen = UiModule::ScreenSizeOrDefault();
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) continue;
        candidates.push_back({node, centre});
    }
    return candidates;
}

std::optional<UiFocus::Candidate> UiFocus::Nearest(const std::vector<Candidate>& candidates, glm::vec2 from,
                                                   glm::vec2 direction) {
    std::optional<Candidate> best;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        const glm::vec2 v = candidate.centre - from;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along < 1.0f) continue;
        const float sideways = std::abs(v.x * direction.y - v.y * direction.x);
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void UiFocus::Step(InputModule& input, glm::vec2 pointerDelta) {
    // A hot spot the focus tapped moves the pointer there, presses and releases it
    // over the next two frames: that is not the mouse.
    const bool ours = tapFrames_ > 0;
    if (tapFrames_ > 0) --tapFrames_;
    const bool mouseUsed = pointerDelta != glm::vec2(0.0f) || input.GetMouseButtonDown(0) ||
                           input.GetMouseButtonDown(1) || input.GetMouseButtonDown(2);
    if (mouseUsed && !ours) shown_ = false;
    Node* root = scope ? scope() : nullptr;
    if (!root) {
        frame_.Hide();
        return;
    }
    const std::optional<glm::vec2> direction = ReadDirection(input);
    // Enter or A while nothing shows brings the focus out, on the button nearest the
    // middle, without clicking: the player sees what the next press will do.
    const bool wasShown = shown_;
    const bool activate = ReadActivate(input);
    if (direction || activate) shown_ = true;
    if (shown_ && (direction || !Focusable(focused_.Get(), root))) Move(root, direction);
    if (wasShown && activate) {
        // The click may close the screen and with it the button: hold it by reference.
        Ref<Node> pressed = focused_;
        if (Node* node = pressed.Get()) Click(node);
    }
    if (ReadBack(input))
        if (Node* back = backTarget ? backTarget() : nullptr) Click(back);
    Node* shownOn = shown_ ? focused_.Get() : nullptr;
    if (shownOn && !Focusable(shownOn, root)) shownOn = nullptr;
    frame_.Show(shownOn, Engine::Current().Timing().UnscaledTime());
}

void UiFocus::Click(Node* node) {
    if (!node->GetComponent<Button>()) tapFrames_ = 2;
    ui_.Click(node);
}

void UiFocus::Move(Node* root, std::optional<glm::vec2> direction) {
    const std::vector<Candidate> candidates = Candidates(root);
    Node* current = focused_.Get();
    if (direction && Focusable(current, root)) {
        const auto* rect = current->GetComponent<RectTransform>();
        glm::vec2 from;
        if (rect && LocalPointToScreen(current, rect->Rect().Center(), from))
            if (std::optional<Candidate> next = Nearest(candidates, from, *direction)) focused_ = next->node;
        return;
    }
    // Nothing focused on this screen yet: the button nearest the middle.
    const glm::vec2 middle = UiModule::ScreenSizeOrDefault() * 0.5f;
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates) {
        const glm::vec2 d = candidate.centre - middle;
        if (!best || d.x * d.x + d.y * d.y < glm::dot(best->centre - middle, best->centre - middle)) best = &candidate;
    }
    focused_ = best ? best->node : nullptr;
}

std::optional<glm::vec2> UiFocus::ReadDirection(InputModule& input) {
    for (const DirectionInput& d : kDirections) {
        if (input.GetKeyDown(d.key)) {
            input.ConsumeKeyDown(d.key);
            return d.direction;
        }
        if (input.GetPadButtonDown(d.button)) {
            input.ConsumePadButtonDown(d.button);
            return d.direction;
        }
    }
    return StickFlick(input);
}

std::optional<glm::vec2> UiFocus::StickFlick(const InputModule& input) {
    const glm::vec2 stick{input.GetPadAxis(PadAxis::LeftX), input.GetPadAxis(PadAxis::LeftY)};
    const float reach = std::max(std::abs(stick.x), std::abs(stick.y));
    if (stickHeld_) {
        if (reach < kStickRelease) stickHeld_ = false;
        return std::nullopt;
    }
    if (reach < kStickPress) return std::nullopt;
    stickHeld_ = true;
    if (std::abs(stick.x) >= std::abs(stick.y)) return glm::vec2(stick.x > 0.0f ? 1.0f : -1.0f, 0.0f);
    return glm::vec2(0.0f, stick.y > 0.0f ? 1.0f : -1.0f);
}

bool UiFocus::ReadActivate(InputModule& input) {
    for (KeyCode key : kActivateKeys)
        if (input.GetKeyDown(key)) {
            input.ConsumeKeyDown(key);
            return true;
        }
    if (!input.GetPadButtonDown(PadButton::A)) return false;
    input.ConsumePadButtonDown(PadButton::A);
    return true;
}

bool UiFocus::ReadBack(InputModule& input) {
    if (!backTarget || !backTarget()) return false;
    const bool back = input.GetKeyDown(BackKey()) || input.GetPadButtonDown(PadButton::B);
    if (!back) return false;
    input.ConsumeKeyDown(BackKey());
    input.ConsumePadButtonDown(PadButton::B);
    return true;
}

}  // namespace engine
