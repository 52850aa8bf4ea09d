/*
 * Draws a triangle mesh that is either stored in the renderer or filled by a MeshSource on demand.
 * MarkStale records the source and raises a flag. Refresh, run by the list accessors, fills the
 * renderer's own lists and lowers it, while DrawAt fills the context's scratch lists and leaves it
 * raised. Read loads a mesh from template fields instead.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

// `source` is kept as a plain pointer and only `owner` is checked before it is used, so the source
// must live as long as its owner. Marking again with the same pair just raises the flag.
void MeshRenderer::MarkStale(Component& owner, MeshSource& source) {
    if (source_.fill != &source || source_.owner.Get() != &owner) {
        source_.owner = &owner;
        source_.fill = &source;
    }
    source_.stale = true;
}

void MeshRenderer::Refresh() const {
    if (!source_.stale) return;
    // Cleared first: the source fills through the same accessors.
    source_.stale = false;
    if (!source_.owner.Get()) return;
    auto& self = const_cast<MeshRenderer&>(*this);
    // RefillMesh expects empty lists, and clearing keeps their capacity.
    self.Clear();
    source_.fill->RefillMesh(self, self.vertices_, self.indices_);
}

void MeshRenderer::Draw(DrawContext& context) {
    // A fully transparent mesh returns before its source is asked, so it costs no refill and stays
    // stale.
    if (color_.a <= 0.0f) return;
    DrawAt(context, GetNode()->LocalToWorld(), color_);
}

// `tint` stands in place of color_, which is not applied here; Draw passes it in.
void MeshRenderer::DrawAt(DrawContext& context, const glm::mat4& toWorld, const glm::vec4& tint) {
    if (source_.stale && source_.owner.Get()) {
        // Posed only to be drawn: nothing is kept, so the mesh stays stale.
        MeshScratch& scratch = context.Scratch();
        // Must run before texture_ is read below, because the source may set the texture while
        // filling.
        source_.fill->RefillMesh(*this, scratch.vertices, scratch.indices);
        context.DrawMesh(texture_.get(), toWorld, scratch.vertices, scratch.indices, tint);
        return;
    }
    if (!vertices_.empty()) context.DrawMesh(texture_.get(), toWorld, vertices_, indices_, tint);
}

void MeshRenderer::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadSorting(fields, reader);
    color_ = reader.Color(fields, "color", color_);
    const auto positions = reader.Get<std::vector<std::array<float, 2>>>(fields, "vertices", {});
    const auto uvs = reader.Get<std::vector<std::array<float, 2>>>(fields, "uvs", {});
    indices_ = reader.Get<std::vector<int>>(fields, "indices", {});
    vertices_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices_[i].position = {positions[i][0], positions[i][1]};
        // The vertex count comes from `vertices` alone: surplus uvs or colors are ignored, and
        // vertices without one keep the value they have.
        if (i < uvs.size()) vertices_[i].uv = {uvs[i][0], uvs[i][1]};
    }
    if (auto it = fields.find("colors"); it != fields.end() && it->is_array())
        for (std::size_t i = 0; i < it->size() && i < vertices_.size(); ++i)
            vertices_[i].color = ParseColor((*it)[i], reader.Where() + ", colors[" + std::to_string(i) + "]");
    if (indices_.size() % 3 != 0) reader.Fail("field 'indices' must hold three per triangle");
    // Indices address vertices_ from zero, so four vertices allow 0 to 3.
    for (int index : indices_)
        if (index < 0 || index >= static_cast<int>(vertices_.size()))
            reader.Fail("field 'indices' points past the " + std::to_string(vertices_.size()) + " vertices");
    const std::string texture = reader.Get<std::string>(fields, "texture", "");
    if (!texture.empty()) {
        texture_ = Resources::Get().Load<Texture>(texture);
        if (!texture_) reader.Fail("field 'texture': no image '" + texture + "'");
    }
}

}  // namespace engine
