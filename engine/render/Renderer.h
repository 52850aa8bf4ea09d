#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Component.h"

namespace engine {

class DrawContext;

// Where a renderer stands in the draw order: sorting layer (its index in the
// project's sortingLayers), order in layer, then depth (greater world z is farther
// and drawn first), then the order in which renderers were made.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    std::uint64_t serial = 0;
    bool operator<(const SortKey& other) const {
        if (layer != other.layer) return layer < other.layer;
        if (order != other.order) return order < other.order;
        if (depth != other.depth) return depth > other.depth;
        return serial < other.serial;
    }
};

// Base of everything the render module draws. Enabled renderers on active nodes
// are drawn each frame by every camera whose culling mask has their node's layer;
// screen-space renderers are drawn once, after the cameras, in logical pixels.
class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    // An unknown name falls back to "Default" with one warning per name.
    void SetSortingLayerName(std::string_view name);
    int SortingLayerID() const { return sortingLayer_; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    std::uint64_t Serial() const { return serial_; }
    SortKey Key() const;

    // Drawn over the logical screen in pixels (y up) rather than through a camera.
    virtual bool IsScreenSpace() const { return false; }
    // Emits this renderer's triangles.
    virtual void Draw(DrawContext& context) = 0;

    // They list the renderer with the render module; a subclass that overrides them calls them.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // "sortingLayer" (name) and "sortingOrder".
    void ReadSorting(const nlohmann::json& fields, TemplateReader& reader);

private:
    friend class RenderModule;
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::uint64_t serial_;
    // Slot in the render module's list; -1 while not listed.
    int listIndex_ = -1;
};

}  // namespace engine
