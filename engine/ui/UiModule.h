#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Module.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class Graphic;
class Node;

// The UI's part in the frame. In PreUpdate, right after the input module has taken
// the frame's input (it is installed after the platform), it lays out every canvas,
// performs the input script's clicks on UI nodes, and turns the pointer into
// events for the top-most raycast target under it — so handlers run before any
// Update of the frame and game code sees an up-to-date "pointer over UI". Canvases
// are drawn by the render module (they are renderers), each laying itself out
// again first, so changes made during the frame are drawn.
//
// Pointer events: down goes to the first node from the hit upwards that takes it
// (or, when none, to the one that takes clicks); up goes to the node that took the
// down; click follows when the pointer is released over the same click target;
// moving a press further than dragThreshold pixels begins a drag on the first node
// that takes drags, which then takes the press from a different node (so dragging
// a scroll view never clicks the button it started on). Enter and exit follow the
// pointer. A hit on any raycast target blocks everything below it. After the
// pointer, the keyboard and the pad move and use the focus (UiFocus).
//
// The pointer's raycast is made again only when the pointer moved, its button went
// down or up, or something it saw may have changed: the canvases it went through
// (their set, order, layout marks, cameras) or the placement of a node it tested.
// Otherwise the hit is the last one, which it would find again.
class UiModule : public Module {
public:
    static UiModule* TryGet();
    static UiModule& Get();
    // The logical screen (1280 x 720) unless a module says otherwise.
    static glm::vec2 ScreenSizeOrDefault();
    // Whether the pointer was over a raycast target of the UI this frame (false without a UI module).
    static bool PointerOverUi();

    glm::vec2 ScreenSize() const { return screenSize_; }
    // The screen size canvases fit (tests of other resolutions; the game keeps 1280 x 720).
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    float dragThreshold = 10.0f;

    bool IsPointerOverUi() const { return pointerOverUi_; }
    // The top-most raycast target at a logical screen point, among canvases with a
    // GraphicRaycaster, in reverse draw order.
    Graphic* Raycast(glm::vec2 screen);
    const PointerEventData& Pointer() const { return pointer_; }
    // The keyboard's and the pad's walk over the buttons (see UiFocus).
    const UiFocus& Focus() const { return focus_; }

    // The UI node at a path: from a scene root ("Canvas/WinView/ButtonQuit"), or
    // below a node tagged "UIRoot".
    Node* FindUiNode(std::string_view path) const;
    // Clicks a node as a press and release on it would; a missing, inactive or
    // non-interactable target does nothing and logs a warning. True when clicked.
    // A node that takes no clicks but carries a 2D collider is tapped at the
    // collider's centre on screen instead: pressed next frame, released the one after.
    bool Click(std::string_view path);
    bool Click(Node* node, std::string_view describedAs = {});

    // Lays out every enabled canvas now.
    void LayoutAll();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

    void PreUpdate() override;

private:
    // A canvas as the pointer's raycast went through it.
    struct SeenCanvas {
        const Canvas* canvas = nullptr;
        std::uint64_t change = 0;
        SortKey key;
        bool reachable = false;
        glm::vec2 world{0.0f};
        bool operator==(const SeenCanvas& other) const;
    };
    // What the pointer's last raycast saw; the same again means the same hit.
    struct PointerSight {
        bool valid = false;
        glm::vec2 screen{0.0f};
        std::uint64_t canvasSet = 0;
        std::vector<SeenCanvas> canvases;
        std::vector<RaycastProbe> probes;
        Graphic* hit = nullptr;
    };

    bool TapCollider(Node* node);
    // The separate canvases with an enabled raycaster, top-most first, into order_.
    void OrderRaycastCanvases();
    void SeeCanvases(glm::vec2 screen, std::vector<SeenCanvas>& out) const;
    bool SightHolds(glm::vec2 screen);
    Graphic* PointerRaycast(glm::vec2 screen, bool pressOrRelease);
    void ProcessPointer();
    void UpdateHover(Node* hit);
    void Press(Node* hit);
    void DragStep();
    void Release(Node* hit);

    glm::vec2 screenSize_{Screen::kWidth, Screen::kHeight};
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> order_;  // reused by Raycast
    std::uint64_t canvasSet_ = 0;  // counts the canvases coming and going
    PointerSight sight_;
    std::vector<SeenCanvas> seeing_;  // reused by PointerRaycast
    PointerEventData pointer_;
    bool pointerOverUi_ = false;
    UiFocus focus_{*this};
};

}  // namespace engine
