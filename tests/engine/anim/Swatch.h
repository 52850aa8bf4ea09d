#pragma once
#include "engine/anim/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

// A component with a colour and a fill amount, standing in for sprites and images.
struct Swatch : engine::ComponentT<Swatch>, engine::IColorTarget, engine::IFillTarget {
    glm::vec4 color{1.0f};
    float fill = 1.0f;
    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
    static void Register() { engine::ComponentRegistry::Register<Swatch>("Swatch"); }
};
