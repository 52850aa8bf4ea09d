#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/PoolObject.h"

namespace TarnGame {

class Pool;

// Head-up texts (damage numbers, gains) that a panel spawns under a fixed point:
// each plays an animator's controller and goes back to the pool "BloodText" after
// its lifetime.
class HUDText : public engine::ComponentT<HUDText> {
public:
    static constexpr const char* kPoolName = "BloodText";
    static constexpr std::int32_t kPoolSize = 20;
    // Texts one owner is expected to have up at once; more still work, the first time at a cost.
    static constexpr std::size_t kShownAtOnce = 12;

    HUDText() = default;
    // A copy has not prepared: its own target point and pool room come when it does.
    HUDText(const HUDText& other);
    ~HUDText() override;

    // Does the first-time work of showing texts when the owner is made rather than
    // at its first text: room in its lists, and a pooled text for it, dressed.
    void Prepare();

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
    static Pool* TextPool();
    void Spawn(const std::string& text);
    engine::Text* Dress(engine::Node* node);
    void MakeRoomForControllers(engine::Node& text) const;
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
    bool prepared_ = false;
    // HUDTexts alive that have prepared: the pool holds a text for each of them.
    static inline std::int32_t preparedCount_ = 0;
};

// A pooled head-up text: made with its rectangle, label and animator, so that no
// text is dressed in the frame it first shows.
class HUDTextItem : public engine::ComponentT<HUDTextItem, PoolObject> {
public:
    void InitOnce() override;
};

}  // namespace TarnGame
