#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Module.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiFocus.h"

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
    bool TapCollider(Node* node);
    void ProcessPointer();
    void UpdateHover(Node* hit);
    void Press(Node* hit);
    void DragStep();
    void Release(Node* hit);

    glm::vec2 screenSize_{Screen::kWidth, Screen::kHeight};
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> order_;  // reused by Raycast
    PointerEventData pointer_;
    bool pointerOverUi_ = false;
    UiFocus focus_{*this};
};

}  // namespace engine
