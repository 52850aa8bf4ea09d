#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

// How a camera maps world units to logical screen pixels (y up from the bottom-left).
struct ViewTransform {
    float pixelsPerUnit = 1.0f;
    glm::vec2 offset{0.0f};  // pixel of world (0, 0)
    glm::vec2 ToPixels(glm::vec2 world) const { return world * pixelsPerUnit + offset; }
    glm::vec2 ToWorld(glm::vec2 pixels) const { return (pixels - offset) / pixelsPerUnit; }
};

// An orthographic 2D camera looking down +z from its node's position (rotation is
// ignored). It sees 2 x OrthographicSize world units of height on the logical
// screen, and Aspect() times that of width.
class Camera : public ComponentT<Camera> {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* Main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& All();

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }
    const glm::vec4& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const glm::vec4& color) { backgroundColor_ = color; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Cameras draw from the lowest depth up.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // The node layers this camera draws (bit i for layer i).
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    glm::vec3 Position() const;
    ViewTransform View() const;
    // Screen pixels from the bottom-left of the logical screen; z is the distance
    // along the view (world z minus camera z), kept through the round trip.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The visible world rectangle's corners.
    glm::vec2 WorldMin() const;
    glm::vec2 WorldMax() const;

    void OnEnable() override;
    void OnDisable() override;
    // Fields: orthographicSize, backgroundColor, clearFlags ("SolidColor"/"Nothing"),
    // depth, cullingMask (a number, or a list of layer names).
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    float orthographicSize_ = 5.0f;
    glm::vec4 backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace engine
