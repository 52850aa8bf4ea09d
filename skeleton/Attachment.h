#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace skeleton {

enum class AttachmentType : std::uint8_t { Polygon, Region };

// What a slot draws, baked at load into triangles in the space of the slot's
// bone: a filled vector polygon (with its outline and gradient already turned
// into coloured vertices) or an image quad.
struct Attachment {
    std::string name;
    AttachmentType type = AttachmentType::Polygon;
    // Image resource path of a region; empty for polygons.
    std::string image;
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint16_t> indices;
};

}  // namespace skeleton
