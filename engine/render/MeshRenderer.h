#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshRenderer;

// Something that can fill a MeshRenderer on demand (a skeleton's pose). It is
// asked only when the mesh is drawn or read, so a frame nobody looks at costs
// nothing to fill.
class MeshSource {
public:
    // Fills the empty `vertices` and `indices` with the mesh as it is now (and may
    // set `renderer`'s texture).
    virtual void RefillMesh(MeshRenderer& renderer, std::vector<MeshVertex>& vertices, std::vector<int>& indices) = 0;

protected:
    ~MeshSource() = default;
};

// Draws triangles given in its node's local space, with per-vertex colours and
// texture coordinates and an optional texture. Whoever fills it every frame clears
// and refills the lists: their capacity is kept, so refilling does not allocate.
// A component that would refill it every frame can instead mark it stale with
// itself as the source. Drawn while stale, the mesh is filled into the draw
// context's scratch lists and drawn from there, so a crowd of such meshes shares
// one pair of lists instead of keeping one each; read while stale, it is filled
// into its own lists.
class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    std::vector<MeshVertex>& Vertices() {
        Refresh();
        return vertices_;
    }
    const std::vector<MeshVertex>& Vertices() const {
        Refresh();
        return vertices_;
    }
    // Three per triangle, into Vertices().
    std::vector<int>& Indices() {
        Refresh();
        return indices_;
    }
    const std::vector<int>& Indices() const {
        Refresh();
        return indices_;
    }
    // Empties both lists, keeping their capacity.
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // Multiplies every vertex colour.
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // The lists are out of date: `source` (living as `owner`) fills the mesh whenever
    // it is drawn or read until it is marked again. Once the owner is gone the
    // lists keep what they hold.
    void MarkStale(Component& owner, MeshSource& source);
    bool IsStale() const { return source_.stale; }
    // Refills the renderer's own lists now if stale.
    void Refresh() const;

    void Draw(DrawContext& context) override;
    // Draws the mesh through `toWorld`, its vertex colours multiplied by `tint`.
    void DrawAt(DrawContext& context, const glm::mat4& toWorld, const glm::vec4& tint);
    // Fields: vertices [[x, y], ...], colors [colour, ...], uvs [[u, v], ...], indices,
    // texture (resource path of an image), color, sortingLayer, sortingOrder.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    // Who refills the lists; a clone starts without one (its own source claims it).
    struct Source {
        Source() = default;
        Source(const Source&) {}
        Source& operator=(const Source&) { return *this; }

        Ref<Component> owner;
        MeshSource* fill = nullptr;
        bool stale = false;
    };

    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<Texture> texture_;
    glm::vec4 color_{1.0f};
    mutable Source source_;
};

}  // namespace engine
