#pragma once
#include <span>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace engine {

// Collects the Box2D shapes of one collider, in its body's frame. Shapes too
// small or too thin for Box2D are left out (the collider then has less, or no,
// presence in the world); concave or many-sided outlines become triangles.
class ShapeSink {
public:
    void Clear() {
        polygons_.clear();
        circles_.clear();
    }
    void AddCircle(glm::vec2 center, float radius);
    void AddPolygon(std::span<const glm::vec2> outline);

    const std::vector<b2PolygonShape>& Polygons() const { return polygons_; }
    const std::vector<b2CircleShape>& Circles() const { return circles_; }

private:
    void AddConvex(std::span<const glm::vec2> points);
    void Triangulate(std::span<const glm::vec2> outline);

    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<glm::vec2> ring_;
    std::vector<int> indices_;
};

// Twice the signed area of an outline (positive when counter-clockwise).
float SignedArea2(std::span<const glm::vec2> outline);
bool IsConvex(std::span<const glm::vec2> outline);

}  // namespace engine
