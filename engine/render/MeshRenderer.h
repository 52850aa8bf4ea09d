#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws triangles given in its node's local space, with per-vertex colours and
// texture coordinates and an optional texture. Whoever fills it every frame clears
// and refills the lists: their capacity is kept, so refilling does not allocate.
class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    std::vector<MeshVertex>& Vertices() { return vertices_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    // Three per triangle, into Vertices().
    std::vector<int>& Indices() { return indices_; }
    const std::vector<int>& Indices() const { return indices_; }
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

    void Draw(DrawContext& context) override;
    // Fields: vertices [[x, y], ...], colors [colour, ...], uvs [[u, v], ...], indices,
    // texture (resource path of an image), color, sortingLayer, sortingOrder.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<Texture> texture_;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
