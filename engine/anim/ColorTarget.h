#pragma once
#include <glm/vec4.hpp>

namespace engine {

class Node;

// A component with a colour that tweens and animators may drive (sprites, images, labels).
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
};

// A component with a fill amount in 0 to 1 (filled images).
class IFillTarget {
public:
    virtual ~IFillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

// The first live component of the node that has a colour / a fill amount, or nothing.
IColorTarget* FindColorTarget(const Node* node);
IFillTarget* FindFillTarget(const Node* node);

}  // namespace engine
