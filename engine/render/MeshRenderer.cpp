#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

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
    if (source_.owner.Get()) source_.fill->RefillMesh(const_cast<MeshRenderer&>(*this));
}

void MeshRenderer::Draw(DrawContext& context) {
    Refresh();
    if (vertices_.empty() || color_.a <= 0.0f) return;
    context.DrawMesh(texture_.get(), GetNode()->LocalToWorld(), vertices_, indices_, color_);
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
        if (i < uvs.size()) vertices_[i].uv = {uvs[i][0], uvs[i][1]};
    }
    if (auto it = fields.find("colors"); it != fields.end() && it->is_array())
        for (std::size_t i = 0; i < it->size() && i < vertices_.size(); ++i)
            vertices_[i].color = ParseColor((*it)[i], reader.Where() + ", colors[" + std::to_string(i) + "]");
    if (indices_.size() % 3 != 0) reader.Fail("field 'indices' must hold three per triangle");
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
