/*
 * Turns a UI path or a node into a screen point and queues pointer and key events there. Tap
 * checks Tappable, which takes its point from ScreenPointOf and raycasts the UI at it, and then
 * TapAt queues the events. No state is kept between calls, so each query reads the screen as it is
 * at that moment.
 */
#include "app/bot/ScreenHand.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace app {
namespace {

// Null when no engine is running or it has no input module; the two queue helpers below then drop
// their event silently.
engine::InputModule* InputQueue() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetModule<engine::InputModule>() : nullptr;
}

void QueuePointer(engine::InputEvent::Kind kind, glm::vec2 screen) {
    engine::InputModule* input = InputQueue();
    if (!input) return;
    engine::InputEvent event;
    event.kind = kind;
    event.position = screen;
    input->Queue(event);
}

// A name KeyFromName does not know comes back as 0 and queues nothing, so a misspelt key has no
// effect and gives no error.
void QueueKey(engine::InputEvent::Kind kind, std::string_view name) {
    engine::InputModule* input = InputQueue();
    const engine::KeyCode key = engine::KeyFromName(name);
    if (!input || key == 0) return;
    engine::InputEvent event;
    event.kind = kind;
    event.key = key;
    input->Queue(event);
}

// A node counts as within itself. A null on either side gives false, which covers a hot spot
// without a parent.
bool Within(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

engine::Node* ScreenHand::Shown(std::string_view path) {
    const engine::UiModule* ui = engine::UiModule::TryGet();
    engine::Node* node = ui ? ui->FindUiNode(path) : nullptr;
    return node && node->ActiveInHierarchy() && !node->IsDestroying() ? node : nullptr;
}

// The collider is looked at before the rect, so a node with a disabled collider has no point even
// if it also has a rect. Under a Canvas the collider's offset goes through the UI conversion;
// elsewhere it is a world position and needs the main camera.
std::optional<glm::vec2> ScreenHand::ScreenPointOf(const engine::Node& node) {
    glm::vec2 screen(0.0f);
    // A map hot spot is pressed at its outline's centre, a button at its rect's.
    if (const auto* collider = node.GetComponent<engine::Collider2D>()) {
        if (!collider->Enabled()) return std::nullopt;
        if (node.GetComponentInParent<engine::Canvas>()) {
            if (engine::LocalPointToScreen(&node, collider->Offset(), screen)) return screen;
            return std::nullopt;
        }
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return std::nullopt;
        return glm::vec2(camera->WorldToScreenPoint(node.TransformPoint(glm::vec3(collider->Offset(), 0.0f))));
    }
    const auto* rect = node.GetComponent<engine::RectTransform>();
    if (rect && engine::LocalPointToScreen(&node, rect->Rect().Center(), screen)) return screen;
    return std::nullopt;
}

bool ScreenHand::Tappable(engine::Node& node) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return false;
    if (const auto* selectable = node.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
        return false;
    // The point tested here must be the one Tap presses, so both take it from ScreenPointOf.
    const std::optional<glm::vec2> point = ScreenPointOf(node);
    if (!point) return false;
    engine::UiModule* ui = engine::UiModule::TryGet();
    if (!ui) return false;
    const engine::Graphic* hit = ui->Raycast(*point);
    // A hot spot on the map is no UI graphic: only a UI covering it (other than the
    // pictures it lies on) stops the finger.
    if (node.GetComponent<engine::Collider2D>())
        return !hit || Within(&node, hit->GetNode()) || Within(hit->GetNode(), node.Parent());
    // A button is usually hit through a child such as its label, so a hit below the node counts;
    // no hit at all means the tap would miss.
    return hit && Within(hit->GetNode(), &node);
}

void ScreenHand::TapAt(glm::vec2 screen) {
    // The move comes first so that the pointer is already over the target when the button goes
    // down.
    QueuePointer(engine::InputEvent::Kind::PointerMove, screen);
    QueuePointer(engine::InputEvent::Kind::ButtonDown, screen);
    QueuePointer(engine::InputEvent::Kind::ButtonUp, screen);
}

bool ScreenHand::Tap(engine::Node& node) {
    if (!Tappable(node)) return false;
    TapAt(*ScreenPointOf(node));
    return true;
}

bool ScreenHand::Tap(std::string_view path) {
    engine::Node* node = Shown(path);
    return node && Tap(*node);
}

void ScreenHand::Key(std::string_view name) {
    QueueKey(engine::InputEvent::Kind::KeyDown, name);
    QueueKey(engine::InputEvent::Kind::KeyUp, name);
}

// Queues a single event, so a caller that holds a key down must call again with false to let it
// go.
void ScreenHand::Hold(std::string_view name, bool down) {
    QueueKey(down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp, name);
}

std::optional<long> ScreenHand::NumberIn(std::string_view text) {
    long value = 0;
    bool any = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value * 10 + (c - '0');
            // Until a digit is found, other characters are skipped; afterwards only commas are.
            // "1,520" gives 1, passes the comma and ends at 1520, while "3/10" stops at the slash
            // and gives 3.
            any = true;
        } else if (any && c != ',') {
            break;
        }
    }
    if (!any) return std::nullopt;
    return value;
}

std::optional<std::string> ScreenHand::LabelAt(std::string_view path) {
    engine::Node* node = Shown(path);
    const auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    if (!label || !label->IsActiveAndEnabled()) return std::nullopt;
    return label->GetText();
}

}  // namespace app
