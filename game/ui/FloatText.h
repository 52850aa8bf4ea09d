#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/ui/FloatTextItem.h"

namespace engine {
class Node;
}

namespace TarnGame {

// Texts that jump out of a point, rise and fade: damage, gains, notices. Items come
// from the pool of the template "Prefab/FloatText/FloatText".
class FloatText {
public:
    static FloatText& Instance();

    // Over the world point `position`, in front of the top view. Nothing (logged)
    // when there is no such view or no item.
    FloatTextItem* Add(const std::string& text, const glm::vec3& position, FloatDirection floatDirection);
    // Under `parent`, at `localPosition`.
    FloatTextItem* Add(const std::string& text, engine::Node* parent, const glm::vec3& localPosition);
    FloatTextItem* Add(const std::string& text, engine::Node* parent, const glm::vec3& localPosition,
                       const glm::vec4& color, float time, float scaleFactor);

private:
    FloatText() = default;
    static FloatTextItem* TakeItem();
    static void Dress(FloatTextItem& item, const std::string& text);
    static FloatTextItem* PlaceLocal(FloatTextItem* item, const std::string& text, engine::Node* parent,
                                     const glm::vec3& localPosition);
};

}  // namespace TarnGame
