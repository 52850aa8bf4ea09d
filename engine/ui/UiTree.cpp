#include "engine/ui/UiTree.h"

#include <algorithm>
#include <exception>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool DrawsOnItsOwn(const Node* node) {
    const Canvas* canvas = node->GetComponent<Canvas>();
    return canvas && canvas->Enabled() && canvas->OverrideSorting();
}

const Mask* ActiveMask(const Node* node) {
    const Mask* mask = node->GetComponent<Mask>();
    return mask && mask->Enabled() ? mask : nullptr;
}

PixelRect ClipOf(const RectTransform& rect, const ViewTransform& view) {
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p = view.ToPixels(glm::vec2(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Images and labels hand their plain copies to a group's cache themselves; any
// other graphic draws otherwise, and the cache must draw what it kept first.
bool CopiesThroughCache(Graphic* graphic) {
    return dynamic_cast<Image*>(graphic) != nullptr || dynamic_cast<Text*>(graphic) != nullptr;
}

// Ends a group's recording however its drawing ends: a graphic that throws must not
// leave every later copy of the frame kept by the group's cache.
class CacheScope {
public:
    CacheScope(DrawCache* cache, DrawContext& context)
        : cache_(cache && cache->Enabled() && cache->Begin() ? cache : nullptr), context_(context), exceptions_(std::uncaught_exceptions()) {}
    ~CacheScope() {
        if (!cache_) return;
        if (std::uncaught_exceptions() > exceptions_)
            cache_->Abandon();
        else
            cache_->End(context_);
    }
    CacheScope(const CacheScope&) = delete;
    CacheScope& operator=(const CacheScope&) = delete;

private:
    DrawCache* cache_;
    DrawContext& context_;
    int exceptions_;
};

void Draw(Node* node, DrawContext& context, bool root) {
    if (!node->ActiveInHierarchy() || (!root && DrawsOnItsOwn(node))) return;
    const CacheScope caching(node->GetComponent<DrawCache>(), context);
    const Mask* mask = ActiveMask(node);
    Graphic* graphic = node->GetComponent<Graphic>();
    if (graphic && graphic->Enabled() && (!mask || mask->ShowMaskGraphic())) {
        if (DrawCache::Recording() && !CopiesThroughCache(graphic)) DrawCache::Interrupt(context);
        graphic->DrawGraphic(context, node->LocalToWorld());
    }
    const RectTransform* rect = mask ? node->GetComponent<RectTransform>() : nullptr;
    if (rect) {
        DrawCache::Interrupt(context);
        context.PushClip(ClipOf(*rect, context.View()));
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i) Draw(node->GetChild(i), context, false);
    if (rect) context.PopClip();
}

Graphic* Raycast(Node* node, glm::vec2 world, bool root, std::vector<RaycastProbe>* probes) {
    if (!node->ActiveInHierarchy() || (!root && DrawsOnItsOwn(node))) return nullptr;
    // The point in the node's own space is worked out only for a node that tests it.
    auto local = [&] {
        const glm::vec2 point(node->InverseTransformPoint(glm::vec3(world, node->Position().z)));
        if (probes) probes->push_back({node, node->TransformVersion()});
        return point;
    };
    if (ActiveMask(node)) {
        const RectTransform* rect = node->GetComponent<RectTransform>();
        if (rect && !rect->Rect().Contains(local())) return nullptr;
    }
    // Children draw over their parent, later siblings over earlier ones.
    for (std::size_t i = node->ChildCount(); i-- > 0;)
        if (Graphic* hit = Raycast(node->GetChild(i), world, false, probes)) return hit;
    Graphic* graphic = node->GetComponent<Graphic>();
    if (graphic && graphic->Enabled() && graphic->RaycastTarget() && graphic->HitsLocalPoint(local())) return graphic;
    return nullptr;
}

// Each node's rectangle is worked out once, from its parent's, on the way down: a
// rect transform's Rect() alone would walk up to the root every time.
void Layout(Node* node, const RectTransform* parent, const UiRect& parentRect) {
    if (!node->ActiveInHierarchy()) return;
    RectTransform* rect = node->GetComponent<RectTransform>();
    if (rect) rect->ApplyIn(parent, parentRect);
    if (LayoutGroup* group = node->GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
    // Arranging sets the children's sizes, never the group's own.
    const UiRect own = rect ? rect->RectIn(parentRect) : UiRect{};
    for (std::size_t i = 0; i < node->ChildCount(); ++i) Layout(node->GetChild(i), rect, own);
}

}  // namespace

void LayoutUiTree(Node* node) {
    const RectTransform* parent = node->Parent() ? node->Parent()->GetComponent<RectTransform>() : nullptr;
    Layout(node, parent, parent ? parent->Rect() : UiRect{});
}

void DrawUiTree(Node* root, DrawContext& context) { Draw(root, context, true); }

Graphic* RaycastUiTree(Node* root, glm::vec2 world, std::vector<RaycastProbe>* probes) {
    return Raycast(root, world, true, probes);
}

}  // namespace engine
