/*
 * Creates tweens for nodes, colour and fill targets or plain functions, owns them in one list and
 * advances them once a frame. Each factory wraps its target in a get and set channel, links the
 * tween to a node or component where there is one, and adds it to the list. Kills only mark tweens
 * dead; PostUpdate removes them at its end. That lets callbacks add or kill tweens while the list
 * is being walked by index. Bad targets give an empty handle, on which settings have no effect.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/ColorTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Positions travel as four numbers with w at 0, which the setter drops. The functions hold a Ref,
// and PostUpdate checks that the target still exists before it advances the tween.
TweenChannel WorldPosition(Ref<Node> node) {
    return {[node] { return glm::vec4(node->Position(), 0.0f); }, [node](const glm::vec4& v) { node->SetPosition(glm::vec3(v)); }};
}
TweenChannel LocalPosition(Ref<Node> node) {
    return {[node] { return glm::vec4(node->LocalPosition(), 0.0f); },
            [node](const glm::vec4& v) { node->SetLocalPosition(glm::vec3(v)); }};
}
// One axis: the other two are read back on every write, so other motion is kept.
TweenChannel WorldAxis(Ref<Node> node, int axis) {
    // The number fills all four components, and the setter uses x whatever the axis.
    return {[node, axis] { return glm::vec4(node->Position()[axis]); },
            [node, axis](const glm::vec4& v) {
                glm::vec3 p = node->Position();
                p[axis] = v.x;
                node->SetPosition(p);
            }};
}
TweenChannel LocalAxis(Ref<Node> node, int axis) {
    return {[node, axis] { return glm::vec4(node->LocalPosition()[axis]); },
            [node, axis](const glm::vec4& v) {
                glm::vec3 p = node->LocalPosition();
                p[axis] = v.x;
                node->SetLocalPosition(p);
            }};
}

int AxisOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::MoveY: case TweenKind::LocalMoveY: return 1;
        case TweenKind::MoveZ: case TweenKind::LocalMoveZ: return 2;
        default: return 0;
    }
}

}  // namespace

// Room for 256 tweens before the list has to grow; it is not a limit.
Tweens::Tweens() { tweens_.reserve(256); }

Tweens& Tweens::Get() {
    Tweens* tweens = Engine::Current().GetModule<Tweens>();
    // The factories test their target before they get here, so a null target returns an empty
    // handle even without the module.
    if (!tweens) throw std::logic_error("the engine has no tweens module");
    return *tweens;
}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
    // The handle is made before the move, while `tween` still points to something. It holds a weak
    // pointer, so the list stays the owner. Tweens already on the same target are not replaced:
    // both run, and the one added later writes last.
    TweenHandle handle{tween};
    tweens_.push_back(std::move(tween));
    return handle;
}

TweenHandle Tweens::Create(Node* node, TweenKind kind, const glm::vec4& to, float duration) {
    if (!node) return {};
    // Colour and fill live on a component, so these kinds look one up and use the overloads that
    // link the tween to it instead of to the node.
    if (kind == TweenKind::Color || kind == TweenKind::Fade) {
        IColorTarget* target = FindColorTarget(node);
        if (!target) {
            Log::Warning("no colour to tween on " + node->Path());
            return {};
        }
        return kind == TweenKind::Color ? Color(target, to, duration) : Fade(target, to.x, duration);
    }
    if (kind == TweenKind::FillAmount) {
        IFillTarget* target = FindFillTarget(node);
        if (!target) {
            Log::Warning("no fill amount to tween on " + node->Path());
            return {};
        }
        return FillAmount(target, to.x, duration);
    }
    // The same Ref serves the channel and the link that TargetGone checks, so both follow the same
    // node.
    const Ref<Node> ref(node);
    TweenChannel channel;
    switch (kind) {
        case TweenKind::Move: case TweenKind::Jump: channel = WorldPosition(ref); break;
        case TweenKind::LocalMove: case TweenKind::LocalJump: channel = LocalPosition(ref); break;
        case TweenKind::MoveX: case TweenKind::MoveY: case TweenKind::MoveZ: channel = WorldAxis(ref, AxisOf(kind)); break;
        case TweenKind::LocalMoveX: case TweenKind::LocalMoveY: case TweenKind::LocalMoveZ:
            channel = LocalAxis(ref, AxisOf(kind));
            break;
        case TweenKind::Scale:
            channel = {[ref] { return glm::vec4(ref->LocalScale(), 0.0f); },
                       [ref](const glm::vec4& v) { ref->SetLocalScale(glm::vec3(v)); }};
            break;
        case TweenKind::LocalRotate:
            channel = {[ref] { return glm::vec4(ref->LocalEulerAngles(), 0.0f); },
                       [ref](const glm::vec4& v) { ref->SetLocalEulerAngles(glm::vec3(v)); }};
            break;
        default: return {};
    }
    return Get().Add(std::make_shared<Tween>(std::move(channel), to, duration, ref, nullptr));
}

TweenHandle Tweens::Move(Node* node, const glm::vec3& to, float duration) { return Create(node, TweenKind::Move, glm::vec4(to, 0), duration); }
TweenHandle Tweens::LocalMove(Node* node, const glm::vec3& to, float duration) {
    return Create(node, TweenKind::LocalMove, glm::vec4(to, 0), duration);
}
TweenHandle Tweens::MoveAxis(Node* node, int axis, float to, float duration) {
    static constexpr TweenKind kKinds[] = {TweenKind::MoveX, TweenKind::MoveY, TweenKind::MoveZ};
    // An axis out of range is clamped: -1 moves along x and 5 along z.
    return Create(node, kKinds[std::clamp(axis, 0, 2)], glm::vec4(to), duration);
}
TweenHandle Tweens::LocalMoveAxis(Node* node, int axis, float to, float duration) {
    static constexpr TweenKind kKinds[] = {TweenKind::LocalMoveX, TweenKind::LocalMoveY, TweenKind::LocalMoveZ};
    return Create(node, kKinds[std::clamp(axis, 0, 2)], glm::vec4(to), duration);
}

TweenHandle Tweens::Jump(Node* node, const glm::vec3& to, float height, int count, float duration) {
    // The path itself is that of Move; SetJump adds the hops, and does nothing if Create returned
    // an empty handle.
    return Create(node, TweenKind::Jump, glm::vec4(to, 0), duration).SetJump(height, count);
}
TweenHandle Tweens::LocalJump(Node* node, const glm::vec3& to, float height, int count, float duration) {
    return Create(node, TweenKind::LocalJump, glm::vec4(to, 0), duration).SetJump(height, count);
}
TweenHandle Tweens::Scale(Node* node, const glm::vec3& to, float duration) {
    return Create(node, TweenKind::Scale, glm::vec4(to, 0), duration);
}
TweenHandle Tweens::LocalRotate(Node* node, const glm::vec3& to, float duration) {
    return Create(node, TweenKind::LocalRotate, glm::vec4(to, 0), duration);
}
TweenHandle Tweens::Color(Node* node, const glm::vec4& to, float duration) { return Create(node, TweenKind::Color, to, duration); }
TweenHandle Tweens::Fade(Node* node, float alpha, float duration) { return Create(node, TweenKind::Fade, glm::vec4(alpha), duration); }

TweenHandle Tweens::Color(IColorTarget* target, const glm::vec4& to, float duration) {
    if (!target) return {};
    // The channel keeps a bare pointer, so the link to the component is what stops the tween once
    // that component is destroyed. It also lets Kill find the tween by the component's node.
    auto* component = dynamic_cast<Component*>(target);
    TweenChannel channel{[target] { return target->GetColor(); }, [target](const glm::vec4& v) { target->SetColor(v); }};
    return Get().Add(std::make_shared<Tween>(std::move(channel), to, duration, nullptr, component));
}

TweenHandle Tweens::Fade(IColorTarget* target, float alpha, float duration) {
    if (!target) return {};
    auto* component = dynamic_cast<Component*>(target);
    TweenChannel channel{[target] { return glm::vec4(target->GetColor().a); },
                         [target](const glm::vec4& v) {
                             // The colour is read back on every write, so changes others make to
                             // red, green and blue during the fade are kept.
                             glm::vec4 color = target->GetColor();
                             color.a = v.x;
                             target->SetColor(color);
                         }};
    return Get().Add(std::make_shared<Tween>(std::move(channel), glm::vec4(alpha), duration, nullptr, component));
}

TweenHandle Tweens::FillAmount(IFillTarget* target, float to, float duration) {
    if (!target) return {};
    auto* component = dynamic_cast<Component*>(target);
    TweenChannel channel{[target] { return glm::vec4(target->GetFillAmount()); },
                         [target](const glm::vec4& v) { target->SetFillAmount(v.x); }};
    return Get().Add(std::make_shared<Tween>(std::move(channel), glm::vec4(to), duration, nullptr, component));
}

// Tweens any number through two functions; if either is empty, nothing is made. Without a link the
// tween never counts as gone, so it runs until it completes, fails or is killed, and whatever the
// functions capture must last that long. With a link it stops with that node, and Kill on the node
// finds it.
TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration, Node* link) {
    if (!get || !set) return {};
    TweenChannel channel{[get = std::move(get)] { return glm::vec4(get()); }, [set = std::move(set)](const glm::vec4& v) { set(v.x); }};
    return Get().Add(std::make_shared<Tween>(std::move(channel), glm::vec4(to), duration, link, nullptr));
}

int Tweens::Kill(const Node* node, bool complete) {
    // Null must be turned away here, since Drives would match it to tweens that have no node.
    if (!node) return 0;
    int killed = 0;
    // Completion callbacks may add tweens: walk by index over what existed before.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        // Dead tweens stay in the list until the next sweep and must not be counted again.
        if (!tween->IsAlive() || !tween->Drives(node)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

// Tweens added by completion callbacks lie past the count taken here and survive. Those already
// dead ignore the call.
void Tweens::KillAll(bool complete) {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) tweens_[i]->Kill(complete);
}

// Counts the living only, as the list can still hold dead tweens waiting for the sweep.
std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsAlive(); }));
}

void Tweens::PostUpdate() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // The count is fixed first, so a tween added by a callback gets its first step next frame.
    // Growing the list moves the shared pointers, not the tweens, so `tween` below stays valid.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        // Checked before Advance, which would otherwise read or write through the destroyed
        // target. The completion callback is not called.
        if (tween->TargetGone()) {
            tween->Kill(false);
            continue;
        }
        // An exception from a getter, setter or completion callback ends that one tween, and the
        // rest still advance this frame.
        try {
            tween->Advance(tween->unscaled ? unscaled : scaled);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween failed: ") + e.what());
            tween->Kill(false);
        }
    }
    // Done after the walk, because removing entries during it would shift the indices and skip
    // tweens.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsAlive(); });
}

}  // namespace engine
