#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace TarnGame {

// Head-up texts (damage numbers, gains) that a panel spawns under a fixed point:
// each plays an animator's controller and goes back to the pool "BloodText" after
// its lifetime.
class HUDText : public engine::ComponentT<HUDText> {
public:
    static constexpr const char* kPoolName = "BloodText";
    static constexpr std::int32_t kPoolSize = 20;

    void Add(const std::string& text, int fontIndex, int controllerIndex, float lifeCycle, bool singleton);
    void Add(const std::string& text, const glm::vec4& color, float lifeCycle, bool singleton);
    void Add(const std::string& text, int fontIndex, float lifeCycle, bool singleton);
    // With the settings stored by the last call.
    void Add(const std::string& text, float lifeCycle, bool singleton);
    // Destroys every node under this component's node.
    void DestroyAll();

    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: targetPoint (path), controllers (resource paths), fonts (families),
    // fontSize, fontIndex, controllerIndex, lifeCycle, color.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    engine::Ref<engine::Node> targetPoint;
    std::vector<std::shared_ptr<const engine::AnimatorController>> controllers;
    std::vector<std::string> fonts;
    int fontSize = 14;
    int fontIndex = 0;
    int controllerIndex = 0;
    engine::Ref<engine::Node> hudText;
    engine::Ref<engine::Text> txt;
    bool singleton = false;
    float lifeCycle = 1.0f;
    glm::vec4 color{1.0f};

private:
    void Spawn(const std::string& text);
    engine::Text* Dress(engine::Node* node);
    // Sends a shown text back to the pool when its life is over.
    void Expire(std::uint64_t id);

    // The texts up, by spawn number: the life timer holds only the number, so
    // scheduling it fits the callback's own storage and allocates nothing.
    struct Shown {
        std::uint64_t id = 0;
        engine::Ref<engine::Node> node;
    };
    std::vector<Shown> shown_;
    std::uint64_t nextId_ = 0;
};

}  // namespace TarnGame
