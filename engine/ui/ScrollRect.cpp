/*
 * Scrolls a content rectangle behind a viewport by drag, glide and spring. Drag events place the
 * content from where the press began, and LateUpdate measures the speed of that motion, then uses
 * it to glide once the drag ends. CalculateOffset gives the move that would bring the content back
 * within its limits, which each movement type uses in its own way. Moves go through
 * SetContentPosition, which holds locked axes and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRead.h"

namespace engine {

namespace {

// Resistance of a drag past the edge: the further out, the less it moves.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Approaches viewSize but never reaches it: 100 past the edge of a view 200 long gives about
    // 43.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards `target` reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Do not overshoot.
    if ((target - current > 0.0f) == (result > target)) {
        // Landing on the target also stops the spring, as the velocity then works out to 0.
        result = target;
        velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
    }
    return result;
}

}  // namespace

// Without a viewport of its own to refer to, the scroll rect's rectangle serves as the view.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) return viewport;
    return GetComponent<RectTransform>();
}

UiRect ScrollRect::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    return viewport ? viewport->Rect() : UiRect{};
}

// Taken through world space into the viewport's own, so scale or rotation between the two is
// accounted for; the result is the upright box around the corners. The box starts inside out so
// that the first corner sets both ends.
UiRect ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return {};
    glm::vec3 corners[4];
    content->GetWorldCorners(corners);
    UiRect bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p(viewport->GetNode()->InverseTransformPoint(corner));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

// Returns the correction needed after the content moves by delta, zero on an axis that is locked
// or within limits. Callers planning a move pass it as delta, because the bounds still show the
// content's present place.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content_) return offset;
    const UiRect view = ViewBounds();
    UiRect bounds = ContentBounds();
    bounds.min += delta;
    bounds.max += delta;
    const glm::vec2 pivot = content_->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Content smaller than the view stays where its pivot puts it.
        const float spare = view.Size()[axis] - bounds.Size()[axis];
        // Widening the bounds to the view's size makes one rest position: in a view from 0 to 300,
        // content 100 high with pivot 1 gets all 200 spare below it and rests at 200 to 300.
        if (spare > 0.0f) {
            bounds.min[axis] -= spare * pivot[axis];
            bounds.max[axis] += spare * (1.0f - pivot[axis]);
        }
        if (bounds.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - bounds.min[axis];
        else if (bounds.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - bounds.max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const glm::vec2 current = content->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // An unchanged position raises no event.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(NormalizedPosition());
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& out) const {
    const RectTransform* viewport = Viewport();
    return viewport && ScreenPointToLocal(viewport->GetNode(), data.position, out);
}

// Pressing catches gliding content; an elastic one past its edge still springs back until the drag
// begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // From where the press began, so the content keeps to the finger from the first pixel.
    PointerEventData start = data;
    start.position = data.pressPosition;
    // If the press cannot be mapped into the viewport no drag starts, and OnDrag ignores the moves
    // that follow.
    if (!content_ || !LocalCursor(start, cursorStart_)) return;
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    glm::vec2 cursor;
    if (!dragging_ || !content_ || !LocalCursor(data, cursor)) return;
    // Measured from the start of the drag, not the last event, so resistance does not build up
    // from one event to the next.
    glm::vec2 position = contentStart_ + (cursor - cursorStart_);
    const glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 view = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], view[axis]);
    }
    SetContentPosition(position);
}

// The velocity is kept, for LateUpdate to glide with.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    // Besides having nothing to advance, a zero step would divide by zero in the speed below.
    if (dt <= 0.0f) return;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over the glide's velocity, so content flung past the edge slows and
            // returns without a jump.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.1 leaves a tenth. Under 1 unit per second it stops, which ends the otherwise
                // endless decay.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The content has not been moved yet, so the planned step is passed in and cut back to
            // the edge.
            const glm::vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blends towards the latest speed, a fifth of the way for a 0.02 second frame, so one
        // uneven frame does not decide the fling.
        velocity_ = velocity_ + (moved - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Recorded after any glide too, so a new drag measures only its own movement.
    previousPosition_ = content->AnchoredPosition();
}

// 0 puts the content's min edge on the view's, 1 its max edge: a view of 0 to 100 over content
// from -50 to 250 has a range of 200 and gives 0.25. Content that does not overflow gives only 0
// or 1.
glm::vec2 ScrollRect::NormalizedPosition() {
    const UiRect view = ViewBounds();
    const UiRect bounds = ContentBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        if (range > 0.0f) result[axis] = (view.min[axis] - bounds.min[axis]) / range;
        else result[axis] = view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
    }
    return result;
}

// The inverse of NormalizedPosition: 0.25 over a range of 200 wants the content's min edge 50
// below the view's. An axis with nothing to scroll keeps its place, and values outside 0 to 1 are
// not cut here.
void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const UiRect view = ViewBounds();
    const UiRect bounds = ContentBounds();
    glm::vec2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        if (range <= 0.0f) continue;
        const float wantedMin = view.min[axis] - position[axis] * range;
        anchored[axis] += wantedMin - bounds.min[axis];
    }
    SetContentPosition(anchored);
}

void ScrollRect::Read(const nlohmann::json& fields, TemplateReader& reader) {
    reader.ComponentRef(content_, fields, "content");
    reader.ComponentRef(viewport_, fields, "viewport");
    horizontal = reader.Get<bool>(fields, "horizontal", horizontal);
    vertical = reader.Get<bool>(fields, "vertical", vertical);
    movementType = ReadEnum(reader, fields, "movementType", {"Unrestricted", "Elastic", "Clamped"}, movementType);
    elasticity = reader.Get<float>(fields, "elasticity", elasticity);
    inertia = reader.Get<bool>(fields, "inertia", inertia);
    decelerationRate = reader.Get<float>(fields, "decelerationRate", decelerationRate);
}

// Points a copied scroll rect at the references the remap supplies.
void ScrollRect::RemapRefs(const RefRemap& remap) {
    remap(content_);
    remap(viewport_);
}

}  // namespace engine
