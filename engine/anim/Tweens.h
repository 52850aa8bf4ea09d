#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Module.h"

namespace engine {

class Node;
class IColorTarget;
class IFillTarget;

// What a tween drives on its node.
enum class TweenKind {
    Move, LocalMove, MoveX, MoveY, MoveZ, LocalMoveX, LocalMoveY, LocalMoveZ,
    Jump, LocalJump, Scale, LocalRotate, Color, Fade, FillAmount,
};

// Runs every tween once a frame, after the components' Update. A tween reads its
// start value when it first runs (after any delay); one made during the tween
// pass itself (in a completion callback) first runs on the next frame.
class Tweens : public Module {
public:
    Tweens();
    static Tweens& Get();

    // Moves to a world / local position.
    static TweenHandle Move(Node* node, const glm::vec3& to, float duration);
    static TweenHandle LocalMove(Node* node, const glm::vec3& to, float duration);
    // Moves one axis (0 x, 1 y, 2 z) of the world / local position.
    static TweenHandle MoveAxis(Node* node, int axis, float to, float duration);
    static TweenHandle LocalMoveAxis(Node* node, int axis, float to, float duration);
    static TweenHandle MoveX(Node* node, float to, float duration) { return MoveAxis(node, 0, to, duration); }
    static TweenHandle MoveY(Node* node, float to, float duration) { return MoveAxis(node, 1, to, duration); }
    static TweenHandle LocalMoveX(Node* node, float to, float duration) { return LocalMoveAxis(node, 0, to, duration); }
    static TweenHandle LocalMoveY(Node* node, float to, float duration) { return LocalMoveAxis(node, 1, to, duration); }
    // Moves to `to` in `count` hops of `height` above the straight line.
    static TweenHandle Jump(Node* node, const glm::vec3& to, float height, int count, float duration);
    static TweenHandle LocalJump(Node* node, const glm::vec3& to, float height, int count, float duration);
    static TweenHandle Scale(Node* node, const glm::vec3& to, float duration);
    static TweenHandle Scale(Node* node, float to, float duration) { return Scale(node, glm::vec3(to), duration); }
    // Local Euler angles in degrees.
    static TweenHandle LocalRotate(Node* node, const glm::vec3& to, float duration);
    // The colour, or only its alpha, of the node's first colour target.
    static TweenHandle Color(Node* node, const glm::vec4& to, float duration);
    static TweenHandle Fade(Node* node, float alpha, float duration);
    static TweenHandle Color(IColorTarget* target, const glm::vec4& to, float duration);
    static TweenHandle Fade(IColorTarget* target, float alpha, float duration);
    static TweenHandle FillAmount(IFillTarget* target, float to, float duration);
    // Any number through a getter and setter; with `link`, it dies with that node.
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float duration, Node* link = nullptr);
    // The kinds above by name; `to` holds the value in its first components.
    static TweenHandle Create(Node* node, TweenKind kind, const glm::vec4& to, float duration);

    // Kills every tween driving `node` (or a component of it); returns how many.
    int Kill(const Node* node, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t ActiveCount() const;

    TweenHandle Add(std::shared_ptr<Tween> tween);
    void PostUpdate() override;
    void Shutdown() override { tweens_.clear(); }

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
