#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/resources/TemplateReader.h"

namespace app {

// Demo behaviour: casts a ray from its node every frame and draws it, as a thin
// quad in its node's MeshRenderer, to the first collider it meets (green) or to
// its full length (grey) — a picture of the physics queries at work.
class RayProbe : public engine::ComponentT<RayProbe> {
public:
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void LateUpdate() override;
    bool Hit() const { return hit_; }

private:
    glm::vec2 direction_{1.0f, 0.0f};
    float length_ = 10.0f;
    float width_ = 0.05f;
    bool hit_ = false;
};

}  // namespace app
