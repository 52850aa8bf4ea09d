/*
 * Keeps the list of canvases, lays them out, finds the graphic under a screen point, and turns the
 * pointer's state or a scripted path into handler calls on nodes. PreUpdate runs the steps in a
 * fixed order: layout first, because raycasts test the rectangles it sets, then queued clicks, the
 * pointer and the focus. order_ is scratch shared by layout and raycasting, so whoever walks it
 * fills it first. pointer_ carries one press across frames: Press fills it, DragStep may turn it
 * into a drag, and Release ends it.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine {

using namespace ui_events;

namespace {

// Depth first, a node before its children. A tagged node that lacks the path doesn't end the
// search: its descendants and later siblings are still tried.
Node* FindTagged(Node* node, std::string_view tag, std::string_view path) {
    if (node->CompareTag(tag))
        if (Node* found = node->Find(path)) return found;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindTagged(node->GetChild(i), tag, path)) return found;
    return nullptr;
}

}  // namespace

UiModule* UiModule::TryGet() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<UiModule>() : nullptr;
}

UiModule& UiModule::Get() {
    UiModule* module = TryGet();
    if (!module) throw std::logic_error("the engine has no UI module (engine::InstallUi)");
    return *module;
}

glm::vec2 UiModule::ScreenSizeOrDefault() {
    const UiModule* module = TryGet();
    return module ? module->screenSize_ : glm::vec2(Screen::kWidth, Screen::kHeight);
}

bool UiModule::PointerOverUi() {
    const UiModule* module = TryGet();
    return module && module->pointerOverUi_;
}

void UiModule::Register(Canvas* canvas) {
    // Counted even when the canvas is already listed; the cost is one fresh raycast at the
    // pointer's next look.
    ++canvasSet_;
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiModule::Unregister(Canvas* canvas) {
    // sight_ keeps bare canvas and node pointers. The new count makes SightHolds refuse them
    // before it reads any node, even if a later canvas gets the same address.
    ++canvasSet_;
    std::erase(canvases_, canvas);
}

void UiModule::LayoutAll() {
    // A layout may enable or disable canvases: walk a copy.
    order_.assign(canvases_.begin(), canvases_.end());
    // Settings are noted before any canvas is passed over as already laid out.
    LayoutGroup::NoteSettingChanges();
    LayoutElement::NoteSettingChanges();
    const glm::vec2 screen = ScreenSizeOrDefault();
    // The parent canvas is looked up once: it is a walk up the tree.
    for (Canvas* canvas : order_) {
        // Inactive canvases are left alone, and so are those whose layout surely still fits this
        // screen size.
        if (!canvas->IsActiveAndEnabled() || canvas->SurelyLaidOut(screen)) continue;
        const bool root = canvas->IsRootCanvas();
        if (root || canvas->OverrideSorting()) canvas->UpdateLayout(root);
    }
}

void UiModule::OrderRaycastCanvases() {
    order_.clear();
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsSeparate()) continue;
        const GraphicRaycaster* raycaster = canvas->Raycaster();
        if (raycaster && raycaster->Enabled()) order_.push_back(canvas);
    }
    // Overlay canvases are drawn last; within each kind the higher sort key is on top.
    std::sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        // The kind outranks the key: a screen-space canvas with a low key still comes before a
        // world canvas with a high one.
        if (a->IsScreenSpace() != b->IsScreenSpace()) return a->IsScreenSpace();
        // The swapped operands sort downwards. Equal keys put neither canvas first, as the strict
        // order std::sort needs demands.
        return b->Key() < a->Key();
    });
}

namespace {

// The point of a canvas's world under a screen point; false when no camera shows it.
bool CanvasPointUnder(const Canvas& canvas, glm::vec2 screen, glm::vec2& world) {
    world = screen;
    if (canvas.IsScreenSpace()) return true;
    const Camera* camera = canvas.EventCamera();
    if (!camera) return false;
    world = glm::vec2(camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f)));
    return true;
}

}  // namespace

// Casts afresh and leaves sight_ alone, so asking about another point doesn't disturb the
// pointer's kept hit.
Graphic* UiModule::Raycast(glm::vec2 screen) {
    OrderRaycastCanvases();
    glm::vec2 world;
    for (Canvas* canvas : order_)
        if (CanvasPointUnder(*canvas, screen, world))
            if (Graphic* hit = RaycastUiTree(canvas->GetNode(), world)) return hit;
    return nullptr;
}

bool UiModule::SeenCanvas::operator==(const SeenCanvas& other) const {
    // Sort keys are compared by less-than alone: when neither is less, they count as equal.
    const bool sameKey = !(key < other.key) && !(other.key < key);
    return canvas == other.canvas && change == other.change && sameKey && reachable == other.reachable &&
           world == other.world;
}

// Reads order_, so OrderRaycastCanvases must have run just before.
void UiModule::SeeCanvases(glm::vec2 screen, std::vector<SeenCanvas>& out) const {
    out.clear();
    for (const Canvas* canvas : order_) {
        SeenCanvas seen{canvas, canvas->LastChange(), canvas->Key()};
        // The point in the canvas's world is kept too, so a camera that moves under a still
        // pointer makes the record differ.
        seen.reachable = CanvasPointUnder(*canvas, screen, seen.world);
        out.push_back(seen);
    }
}

// Whether the last raycast would find the same again. The canvases are compared
// before the probes: a node taken from a canvas changes its marks, so a probe is
// only read while its node is still there.
bool UiModule::SightHolds(glm::vec2 screen) {
    // seeing_ must already hold this frame's canvases. They are compared in order, so two canvases
    // that swap places also end the old sight.
    if (!sight_.valid || sight_.screen != screen || sight_.canvasSet != canvasSet_ || sight_.canvases != seeing_) return false;
    for (const RaycastProbe& probe : sight_.probes)
        if (probe.node->TransformVersion() != probe.transformVersion) return false;
    return true;
}

Graphic* UiModule::PointerRaycast(glm::vec2 screen, bool pressOrRelease) {
    OrderRaycastCanvases();
    SeeCanvases(screen, seeing_);
    // A frame with a press or release casts anew whatever the record says, so a click never rests
    // on a kept hit.
    if (!pressOrRelease && SightHolds(screen)) return sight_.hit;
    sight_.probes.clear();
    sight_.hit = nullptr;
    for (const SeenCanvas& seen : seeing_) {
        if (!seen.reachable) continue;
        // Probes pile up over the canvases that were missed as well as the one hit, since a node
        // moving in any of them could change the result.
        sight_.hit = RaycastUiTree(seen.canvas->GetNode(), seen.world, &sight_.probes);
        if (sight_.hit) break;
    }
    sight_.valid = true;
    sight_.screen = screen;
    sight_.canvasSet = canvasSet_;
    // Hands this frame's canvases to sight_ without a copy; the old vector's storage stays in
    // seeing_, which SeeCanvases clears before its next use.
    std::swap(sight_.canvases, seeing_);
    return sight_.hit;
}

Node* UiModule::FindUiNode(std::string_view path) const {
    Engine& engine = Engine::Current();
    for (Scene* scene : {&engine.Scenes().Active(), &engine.Scenes().Persistent()})
        if (Node* found = scene->Find(path)) return found;
    // Tagged roots are tried after the plain path has failed in both scenes, so an exact path in
    // the persistent scene wins over a tagged match in the active one.
    for (Scene* scene : {&engine.Scenes().Active(), &engine.Scenes().Persistent()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (Node* found = FindTagged(scene->GetRoot(i), "UIRoot", path)) return found;
    return nullptr;
}

bool UiModule::Click(std::string_view path) {
    Node* node = FindUiNode(path);
    if (!node) {
        Log::Warning("UI click on '" + std::string(path) + "': there is no such node");
        return false;
    }
    return Click(node, path);
}

bool UiModule::Click(Node* node, std::string_view describedAs) {
    const std::string name = describedAs.empty() ? node->Path() : std::string(describedAs);
    if (!node->ActiveInHierarchy()) {
        Log::Warning("UI click on '" + name + "': the node is inactive");
        return false;
    }
    Node* target = HandlerOf<IPointerClickHandler>(node);
    // A collider is tried when no click handler is found. True then means that the tap was queued,
    // not that anything has handled it yet.
    if (!target && TapCollider(node)) return true;
    if (!target) {
        Log::Warning("UI click on '" + name + "': nothing there takes clicks");
        return false;
    }
    // The target is asked, not the node named by the caller, as the click may belong to a
    // different node.
    if (const Selectable* selectable = target->GetComponent<Selectable>(); selectable && !selectable->IsInteractable()) {
        Log::Warning("UI click on '" + name + "': the button is not interactable");
        return false;
    }
    // The click has event data of its own, so a mouse press or drag under way in pointer_ is not
    // disturbed.
    PointerEventData data;
    data.scripted = true;
    data.eligibleForClick = true;
    data.clickCount = 1;
    data.pointerCurrentRaycast = node;
    data.pointerEnter = node;
    if (const RectTransform* rect = node->GetComponent<RectTransform>())
        LocalPointToScreen(node, rect->Rect().Center(), data.position);
    data.pressPosition = data.position;
    Node* press = ExecuteHierarchy<IPointerDownHandler>(node, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    data.pointerPress = press ? press : target;
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click goes to the target even when another node took the down, whereas Release requires
    // the two to match.
    Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    return true;
}

// A hot spot that is a collider, not a button, is tapped at its centre on screen,
// through its canvas when it is on one and through the main camera otherwise.
bool UiModule::TapCollider(Node* node) {
    const Collider2D* collider = node->GetComponent<Collider2D>();
    InputModule* input = Engine::Current().GetModule<InputModule>();
    if (!collider || !collider->Enabled() || !input) return false;
    glm::vec2 screen(0.0f);
    const glm::vec2 centre = collider->Offset();
    if (node->GetComponentInParent<Canvas>()) {
        if (!LocalPointToScreen(node, centre, screen)) return false;
    } else {
        const Camera* camera = Camera::Main();
        if (!camera) return false;
        screen = glm::vec2(camera->WorldToScreenPoint(node->TransformPoint(glm::vec3(centre, 0.0f))));
    }
    // The move is queued ahead of the button events so that the press lands on the spot. The
    // events then pass through the input module like a real pointer's.
    for (InputEvent::Kind kind : {InputEvent::Kind::PointerMove, InputEvent::Kind::ButtonDown, InputEvent::Kind::ButtonUp}) {
        InputEvent event;
        event.kind = kind;
        event.position = screen;
        input->Queue(event);
    }
    return true;
}

void UiModule::PreUpdate() {
    LayoutAll();
    Engine& engine = Engine::Current();
    InputModule* input = engine.GetModule<InputModule>();
    if (!input) return;
    for (const std::string& path : input->TakePendingUiClicks()) Click(path);
    ProcessPointer();
    // Press zeroes the delta, so in a frame where the button goes down the focus is told of no
    // movement.
    focus_.Step(*input, pointer_.delta);
}

void UiModule::ProcessPointer() {
    const InputModule& input = *Engine::Current().GetModule<InputModule>();
    const glm::vec2 position = input.MousePosition();
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    Graphic* graphic = PointerRaycast(position, input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0));
    Node* hit = graphic ? graphic->GetNode() : nullptr;
    pointer_.pointerCurrentRaycast = hit;
    pointerOverUi_ = hit != nullptr;
    UpdateHover(hit);
    const bool down = input.GetMouseButtonDown(0);
    if (down) Press(hit);
    // The release frame still counts as a drag step, so a last movement arriving with the button's
    // release can begin or continue a drag before Release ends it.
    if (!down && (input.GetMouseButton(0) || input.GetMouseButtonUp(0))) DragStep();
    if (input.GetMouseButtonUp(0)) Release(hit);
}

// Moving from Panel/A to its sibling Panel/B exits A and enters B, while Panel hears nothing
// because it holds both. With no hit, every node from the old one up to its root is exited.
void UiModule::UpdateHover(Node* hit) {
    Node* old = pointer_.pointerEnter.Get();
    if (old == hit) return;
    // Set before the handlers run, so they already read the new node in the event data.
    pointer_.pointerEnter = hit;
    // Exit the nodes left behind and enter the new ones, up to the common ancestor.
    for (Node* n = old; n && !(hit && hit->IsChildOf(n)); n = n->Parent())
        Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    for (Node* n = hit; n && !(old && old->IsChildOf(n)); n = n->Parent())
        Execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void UiModule::Press(Node* hit) {
    pointer_.pressPosition = pointer_.position;
    pointer_.delta = glm::vec2(0.0f);
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.clickCount = 0;
    Node* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    pointer_.pointerPress = press ? press : HandlerOf<IPointerClickHandler>(hit);
    // The drag's node is settled at the press, so the drag stays with it wherever the pointer goes
    // afterwards.
    Node* drag = HandlerOf<IDragHandler>(hit);
    pointer_.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void UiModule::DragStep() {
    Node* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    // The distance is measured from the press, not from the last frame, so slow movement adds up.
    // With a threshold of 10, an offset of (6, 8) has length 10 and begins a drag; (6, 7), about
    // 9.2, doesn't.
    if (!pointer_.dragging && glm::length(pointer_.position - pointer_.pressPosition) >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        pointer_.dragging = true;
        Node* press = pointer_.pointerPress.Get();
        // When the same node takes both press and drag, it keeps the press and can still be
        // clicked on release.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            pointer_.pointerPress = nullptr;
        }
    }
    // The frame that begins a drag goes on to here, so OnBeginDrag and the first OnDrag can come
    // together. A held but still pointer sends nothing.
    if (pointer_.dragging && pointer_.delta != glm::vec2(0.0f))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

// The up goes to the pressed node wherever the pointer is let go; the click also needs the release
// to be over that node's own click target. After a drag has taken the press away, pointerPress is
// empty and neither is sent.
void UiModule::Release(Node* hit) {
    if (Node* press = pointer_.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        if (pointer_.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press) {
            pointer_.clickCount = 1;
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
        }
    }
    if (Node* drag = pointer_.pointerDrag.Get(); drag && pointer_.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    // Cleared last, so the up, click and end-drag handlers can still read the press and drag they
    // belong to.
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
}

}  // namespace engine
