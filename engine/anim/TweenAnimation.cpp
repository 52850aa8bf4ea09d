/*
 * Turns settings read from a template into a tween on the component's node, and replays it on
 * demand. CaptureStart records the start value once, before anything is played, and every later
 * Build, Restart and Rewind uses that record instead of the node's current value. Build replaces
 * the tween held in tween_, while SetTargetValue writes to the node directly, without a tween. The
 * static calls run the same methods on the matching animations of a node.
 */
#include "engine/anim/TweenAnimation.h"

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ColorTarget.h"
#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"

namespace engine {
namespace {

struct KindName {
    const char* name;
    TweenKind kind;
};
// The size must match the rows: a spare row would hold a null name, which Read compares with a
// string.
constexpr std::array<KindName, 15> kKinds{{
    {"Move", TweenKind::Move}, {"LocalMove", TweenKind::LocalMove}, {"MoveX", TweenKind::MoveX}, {"MoveY", TweenKind::MoveY},
    {"MoveZ", TweenKind::MoveZ}, {"LocalMoveX", TweenKind::LocalMoveX}, {"LocalMoveY", TweenKind::LocalMoveY},
    {"LocalMoveZ", TweenKind::LocalMoveZ}, {"Jump", TweenKind::Jump}, {"LocalJump", TweenKind::LocalJump},
    {"Scale", TweenKind::Scale}, {"LocalRotate", TweenKind::LocalRotate}, {"Color", TweenKind::Color}, {"Fade", TweenKind::Fade},
    {"FillAmount", TweenKind::FillAmount},
}};

// Tells Read to expect a single number. Color also gives false here, but Read tests for it first.
bool IsScalar(TweenKind kind) {
    switch (kind) {
        case TweenKind::MoveX: case TweenKind::MoveY: case TweenKind::MoveZ: case TweenKind::LocalMoveX:
        case TweenKind::LocalMoveY: case TweenKind::LocalMoveZ: case TweenKind::Fade: case TweenKind::FillAmount: return true;
        default: return false;
    }
}

int Axis(TweenKind kind) {
    switch (kind) {
        case TweenKind::MoveY: case TweenKind::LocalMoveY: return 1;
        case TweenKind::MoveZ: case TweenKind::LocalMoveZ: return 2;
        default: return 0;
    }
}

// Collects the node's animations, then calls fn on those whose id matches, or on all of them when
// `any` is set. The flag is separate because an empty id matches just the animations without an
// id. Returns the number called, 0 for a null node.
template <class Fn>
int ForEachWithId(Node* node, std::string_view id, bool any, Fn&& fn) {
    if (!node) return 0;
    std::vector<TweenAnimation*> found;
    node->GetComponents(found);
    int count = 0;
    for (TweenAnimation* animation : found)
        if (any || animation->id == id) {
            fn(*animation);
            ++count;
        }
    return count;
}

}  // namespace

// A copy starts with no tween of its own.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : ComponentT<TweenAnimation>(other), id(other.id), kind(other.kind), to(other.to), hasFrom(other.hasFrom), from(other.from),
      relative(other.relative), duration(other.duration), delay(other.delay), ease(other.ease), loops(other.loops),
      loopType(other.loopType), jumpPower(other.jumpPower), jumpCount(other.jumpCount), ignoreTimeScale(other.ignoreTimeScale),
      autoplay(other.autoplay) {}

void TweenAnimation::Start() {
    CaptureStart();
    // A script may have called Play before Start; that tween, even if paused, is kept rather than
    // rebuilt.
    if (autoplay && !tween_.IsActive()) Build();
}

void TweenAnimation::CaptureStart() {
    // Without a node captured_ stays false, so a later call can still capture. Once captured, the
    // start never changes, even if the node has since been moved.
    if (captured_ || !GetNode()) return;
    captured_ = true;
    if (hasFrom) {
        start_ = from;
        return;
    }
    Node* node = GetNode();
    switch (kind) {
        case TweenKind::Move: case TweenKind::Jump: start_ = glm::vec4(node->Position(), 0); break;
        case TweenKind::LocalMove: case TweenKind::LocalJump: start_ = glm::vec4(node->LocalPosition(), 0); break;
        // A single number fills all four components; x is the one written back, and relative sums
        // still work on it.
        case TweenKind::MoveX: case TweenKind::MoveY: case TweenKind::MoveZ: start_ = glm::vec4(node->Position()[Axis(kind)]); break;
        case TweenKind::LocalMoveX: case TweenKind::LocalMoveY: case TweenKind::LocalMoveZ:
            start_ = glm::vec4(node->LocalPosition()[Axis(kind)]);
            break;
        case TweenKind::Scale: start_ = glm::vec4(node->LocalScale(), 0); break;
        case TweenKind::LocalRotate: start_ = glm::vec4(node->LocalEulerAngles(), 0); break;
        case TweenKind::Color:
            // With no colour target on the node, start_ keeps its zeros.
            if (IColorTarget* c = FindColorTarget(node)) start_ = c->GetColor();
            break;
        case TweenKind::Fade:
            if (IColorTarget* c = FindColorTarget(node)) start_ = glm::vec4(c->GetColor().a);
            break;
        case TweenKind::FillAmount:
            if (IFillTarget* f = FindFillTarget(node)) start_ = glm::vec4(f->GetFillAmount());
            break;
    }
}

void TweenAnimation::Build() {
    // The old tween must end first, or both would write to the same target each frame.
    tween_.Kill();
    // Relative is worked out here from the captured start (2 and 3 give 5). The tween's own
    // relative setting stays off, or the start would be added twice.
    tween_ = Tweens::Create(GetNode(), kind, relative ? start_ + to : to, duration);
    // Always starting from start_ makes a replay begin at the captured value, not where the last
    // run ended. If Create gave an empty handle, this chain does nothing.
    tween_.From(start_).SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(ignoreTimeScale);
    if (kind == TweenKind::Jump || kind == TweenKind::LocalJump) tween_.SetJump(jumpPower, jumpCount);
}

// Writes a value in the same layout CaptureStart reads, so the cases of the two switches must stay
// in step. Axis kinds change one coordinate and keep the other two.
void TweenAnimation::SetTargetValue(const glm::vec4& value) {
    Node* node = GetNode();
    if (!node) return;
    glm::vec3 p;
    switch (kind) {
        case TweenKind::Move: case TweenKind::Jump: node->SetPosition(glm::vec3(value)); break;
        case TweenKind::LocalMove: case TweenKind::LocalJump: node->SetLocalPosition(glm::vec3(value)); break;
        case TweenKind::MoveX: case TweenKind::MoveY: case TweenKind::MoveZ:
            p = node->Position();
            p[Axis(kind)] = value.x;
            node->SetPosition(p);
            break;
        case TweenKind::LocalMoveX: case TweenKind::LocalMoveY: case TweenKind::LocalMoveZ:
            p = node->LocalPosition();
            p[Axis(kind)] = value.x;
            node->SetLocalPosition(p);
            break;
        case TweenKind::Scale: node->SetLocalScale(glm::vec3(value)); break;
        case TweenKind::LocalRotate: node->SetLocalEulerAngles(glm::vec3(value)); break;
        case TweenKind::Color:
            if (IColorTarget* c = FindColorTarget(node)) c->SetColor(value);
            break;
        case TweenKind::Fade:
            // Only alpha comes from the value; the colour's other channels are read back and kept.
            if (IColorTarget* c = FindColorTarget(node)) c->SetColor({glm::vec3(c->GetColor()), value.x});
            break;
        case TweenKind::FillAmount:
            if (IFillTarget* f = FindFillTarget(node)) f->SetFillAmount(value.x);
            break;
    }
}

void TweenAnimation::Play() {
    CaptureStart();
    // An active tween is resumed where it stands. A finished, killed or never built one is built
    // anew from the start value.
    if (tween_.IsActive()) tween_.Play();
    else Build();
}

void TweenAnimation::Restart() {
    CaptureStart();
    // The tween writes nothing during its delay, so without this the target would stay at its old
    // value until the delay ran out.
    SetTargetValue(start_);
    Build();
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Rewind() {
    CaptureStart();
    // Killed before the write, so the tween can't move the target away again. The next Play builds
    // a new one.
    tween_.Kill();
    SetTargetValue(start_);
}

void TweenAnimation::Kill() { tween_.Kill(); }

int TweenAnimation::PlayById(Node* node, std::string_view id) {
    return ForEachWithId(node, id, false, [](TweenAnimation& a) { a.Play(); });
}
int TweenAnimation::RestartById(Node* node, std::string_view id) {
    return ForEachWithId(node, id, false, [](TweenAnimation& a) { a.Restart(); });
}
int TweenAnimation::PlayAll(Node* node) {
    return ForEachWithId(node, {}, true, [](TweenAnimation& a) { a.Play(); });
}
int TweenAnimation::RestartAll(Node* node) {
    return ForEachWithId(node, {}, true, [](TweenAnimation& a) { a.Restart(); });
}

// Loads the settings from template fields. Most missing fields keep the current value, but a
// missing kind or loopType falls back to Move or Restart.
void TweenAnimation::Read(const nlohmann::json& fields, TemplateReader& reader) {
    id = reader.Get<std::string>(fields, "id", id);
    const std::string kindName = reader.Get<std::string>(fields, "kind", "Move");
    bool known = false;
    for (const KindName& k : kKinds)
        if (kindName == k.name) kind = k.kind, known = true;
    if (!known) reader.Fail("field 'kind': unknown tween kind '" + kindName + "'");
    const bool colour = kind == TweenKind::Color;
    // Reads a field in the form the kind needs: a colour, a number or a vector. It depends on
    // kind, so kind has to be settled before "to" and "from" are read.
    auto value = [&](const char* key) {
        if (colour) return reader.Color(fields, key);
        if (IsScalar(kind)) return glm::vec4(reader.Get<float>(fields, key, 0.0f));
        return glm::vec4(reader.Vec3(fields, key), 0.0f);
    };
    to = value("to");
    // Presence alone counts, so a start of zero can be given explicitly.
    hasFrom = fields.contains("from");
    if (hasFrom) from = value("from");
    relative = reader.Get<bool>(fields, "relative", relative);
    duration = std::max(0.0f, reader.Get<float>(fields, "duration", duration));
    delay = std::max(0.0f, reader.Get<float>(fields, "delay", delay));
    if (const std::string name = reader.Get<std::string>(fields, "ease", EaseName(ease)); !ParseEase(name, ease))
        reader.Fail("field 'ease': unknown ease '" + name + "'");
    // Taken as written; SetLoops turns 0 into 1 and any negative count into -1 when the tween is
    // built.
    loops = reader.Get<int>(fields, "loops", loops);
    const std::string loopName = reader.Get<std::string>(fields, "loopType", "Restart");
    if (loopName == "Restart") loopType = LoopType::Restart;
    else if (loopName == "Yoyo") loopType = LoopType::Yoyo;
    else if (loopName == "Incremental") loopType = LoopType::Incremental;
    else reader.Fail("field 'loopType': unknown loop type '" + loopName + "'");
    jumpPower = reader.Get<float>(fields, "jumpPower", jumpPower);
    jumpCount = reader.Get<int>(fields, "jumpCount", jumpCount);
    ignoreTimeScale = reader.Get<bool>(fields, "ignoreTimeScale", ignoreTimeScale);
    autoplay = reader.Get<bool>(fields, "autoplay", autoplay);
}

}  // namespace engine
