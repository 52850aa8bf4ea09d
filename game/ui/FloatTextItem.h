#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/PoolObject.h"

namespace TarnGame {

enum class FloatDirection : std::int32_t { UP = 0, LEFT = 1, RIGHT = 2 };

// One floating text: it hops aside, rises, fades and goes back to its pool.
class FloatTextItem : public engine::ComponentT<FloatTextItem, PoolObject> {
public:
    static constexpr const char* prefabPath = "Prefab/FloatText/FloatText";
    static constexpr float kSideOffset = 60.0f;
    static constexpr float kHop = 20.0f;
    static constexpr float kRise = 100.0f;
    static constexpr float kLocalRise = 60.0f;
    static constexpr float kLocalJumpPower = 30.0f;
    static constexpr float kWorldJumpHeight = 0.3f;
    static inline const glm::vec4 kDefaultColor{0.5f, 0.5f, 0.5f, 1.0f};

    void InitOnce() override;

    // Over a screen point (initPosition), moving in screen space.
    void PlayOnScreen();
    // At a local position of its parent, moving in the parent's space.
    void PlayLocal();

    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: those of a pooled object, time, color, scaleFactor.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    float time = 2.0f;
    glm::vec4 color = kDefaultColor;
    float scaleFactor = 1.0f;
    engine::Ref<engine::Text> text;
    glm::vec3 position{0.0f};
    glm::vec3 initPosition{0.0f};
    FloatDirection floatDirection = FloatDirection::UP;

private:
    engine::Sequence Float(bool onScreen);
    float SideOffset() const;
    // The point of the parent's space under a screen point.
    glm::vec3 ParentPointAt(glm::vec2 screen) const;
};

}  // namespace TarnGame
