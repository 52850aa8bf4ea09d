#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport by dragging (put a Mask on the
// viewport to clip it). Unrestricted lets the content go anywhere; Clamped keeps
// it covering the viewport; Elastic lets a drag pull past the edge against growing
// resistance and springs back over `elasticity` seconds. With inertia the content
// glides on after release, slowing by decelerationRate each second. It runs on
// real time, so a paused game scrolls as usual.
class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport, or this node's rect transform when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    // Raised with the normalised position whenever the content moves.
    Event<glm::vec2> onValueChanged;

    // The content's bounds and the viewport's, in the viewport's local space.
    UiRect ContentBounds() const;
    UiRect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Fields: content, viewport (paths of nodes with rect transforms), horizontal,
    // vertical, movementType ("Unrestricted"/"Elastic"/"Clamped"), elasticity,
    // inertia, decelerationRate.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
    void RemapRefs(const RefRemap& remap) override;

private:
    // The pointer in the viewport's local space; false when it can't be mapped.
    bool LocalCursor(const PointerEventData& data, glm::vec2& out) const;
    // How far the content must move (on the scrolling axes) to be within bounds.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 cursorStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace engine
