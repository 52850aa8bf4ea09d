#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// One pointer's state as the UI module reports it to handlers. Positions are
// logical screen pixels from the bottom-left.
struct PointerEventData {
    int pointerId = -1;           // the mouse's left button (the finger)
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};        // since the previous frame
    glm::vec2 pressPosition{0.0f};
    Ref<Node> pointerEnter;       // the node under the pointer
    Ref<Node> pointerPress;       // the node that took the press
    Ref<Node> pointerDrag;        // the node that takes drags
    Ref<Node> pointerCurrentRaycast;  // the graphic's node hit this frame
    bool dragging = false;
    bool eligibleForClick = false;
    bool scripted = false;        // a click made by an input script, not a pointer
    int clickCount = 0;
};

// Components take pointer events by implementing these. An event goes to the
// first node, from the one hit upwards, that has a component taking it, and to
// every enabled component of that node that does.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Told when a press lands that may become a drag (a scroll view stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
