#pragma once
#include <cmath>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace engine {

// The 2D part of a node's world matrix: two columns (the images of the local x
// and y axes, scale and mirroring included) and a translation.
struct Affine2D {
    glm::vec2 x{1.0f, 0.0f};
    glm::vec2 y{0.0f, 1.0f};
    glm::vec2 t{0.0f, 0.0f};

    static Affine2D FromMatrix(const glm::mat4& m) { return {{m[0][0], m[0][1]}, {m[1][0], m[1][1]}, {m[3][0], m[3][1]}}; }

    glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    glm::vec2 ApplyLinear(glm::vec2 v) const { return x * v.x + y * v.y; }
    // The rotation of the local x axis, in radians.
    float Angle() const { return std::atan2(x.y, x.x); }
    // Circles stay circles: they take the larger axis scale.
    float MaxScale() const { return std::fmax(glm::length(x), glm::length(y)); }

    // This transform seen from a rigid frame (position and angle, no scale).
    Affine2D RelativeTo(const b2Transform& frame) const {
        const glm::vec2 d = t - glm::vec2(frame.p.x, frame.p.y);
        auto rotateBack = [&](glm::vec2 v) { return glm::vec2(frame.q.c * v.x + frame.q.s * v.y, -frame.q.s * v.x + frame.q.c * v.y); };
        return {rotateBack(x), rotateBack(y), rotateBack(d)};
    }

    bool operator==(const Affine2D& o) const { return x == o.x && y == o.y && t == o.t; }
    bool NearlyEquals(const Affine2D& o, float eps) const {
        auto near = [eps](glm::vec2 a, glm::vec2 b) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; };
        return near(x, o.x) && near(y, o.y) && near(t, o.t);
    }
};

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine
