/*
 * Plays a controller's clips by writing curve values onto nodes. Entering a state binds one node
 * to each curve of its clip; each tick then advances the time, takes at most one transition and
 * samples the curves into those nodes. Enabled animators register with the Animators module, which
 * ticks them in PostUpdate, after which the pose stands for that frame. The controller is shared
 * and only read, while time, triggers and bindings belong to each animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/ColorTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

namespace {

// The most curves any clip of the controller drives: room for the bound nodes of
// every state, made once, so that changing state allocates nothing.
std::size_t MostCurves(const AnimatorController* controller) {
    std::size_t most = 0;
    if (controller)
        for (const AnimClip& clip : controller->clips) most = std::max(most, clip.curves.size());
    return most;
}

}  // namespace

// A copy shares the controller and starts in its default state.
Animator::Animator() { Made(); }

Animator::Animator(const Animator& other)
    : ComponentT<Animator>(other), controller_(other.controller_), speed_(other.speed_), unscaled_(other.unscaled_) {
    // Copying a vector does not carry its spare capacity, so room made earlier by MakeRoomFor is
    // asked for again here.
    bound_.reserve(std::max(MostCurves(controller_.get()), other.bound_.capacity()));
    Made();
}

Animator::~Animator() { --existing_; }

// Counts every existing animator, enabled or not, so the module has room before they are enabled.
// Without a current engine only the count changes.
void Animator::Made() {
    ++existing_;
    if (Animators* animators = Animators::TryGet()) animators->Reserve(existing_);
}

// Triggers and the state index belong to the old controller, so both are dropped before the
// default state is entered. Nothing is sampled here: the nodes keep their pose until the next Tick
// or Play.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bound_.reserve(MostCurves(controller_.get()));
    triggers_.clear();
    state_ = -1;
    if (controller_) Enter(controller_->defaultState, 0.0f);
}

// Lets a later SetController with this controller bind its nodes without allocating.
void Animator::MakeRoomFor(const AnimatorController& controller) { bound_.reserve(MostCurves(&controller)); }

// A name is held at most once, so setting it twice before a tick still pays for one transition. It
// stays set until a transition uses it, ResetTrigger removes it or the controller is replaced.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindState(state) >= 0; }
bool Animator::HasClip(std::string_view clip) const { return controller_ && controller_->FindClip(clip) >= 0; }

// An unknown state leaves the current one playing. A known one restarts even if it is already
// playing, and is sampled at once so its pose shows without waiting for a tick.
bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("animator on " + (GetNode() ? GetNode()->Path() : std::string("?")) + " has no state '" + std::string(state) + "'");
        return false;
    }
    Enter(index, normalizedTime);
    Sample();
    return true;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNone;
}

const AnimClip* Animator::CurrentClip() const {
    if (!controller_ || state_ < 0) return nullptr;
    const int clip = controller_->states[static_cast<std::size_t>(state_)].clip;
    return clip >= 0 ? &controller_->clips[static_cast<std::size_t>(clip)] : nullptr;
}

// Without a clip the length counts as one second, so normalized time is then plain seconds and an
// exit time of 0.5 means half a second.
float Animator::ClipLength() const {
    const AnimClip* clip = CurrentClip();
    return clip ? clip->length : 1.0f;
}

// Not wrapped for looping clips: 2.5 s into a 1 s loop gives 2.5, so an exit time of 3 waits for
// three rounds.
float Animator::NormalizedTime() const { return state_ >= 0 ? time_ / ClipLength() : 0.0f; }

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    // Needs the new state_ already set, because ClipLength looks up the current state's clip.
    time_ = normalizedTime * ClipLength();
    bound_.clear();
    const AnimClip* clip = CurrentClip();
    if (!clip || !GetNode()) return;
    // Adds an entry even when the path finds no node, so that bound_[i] stays paired with
    // curves[i]. An empty path means the animator's own node.
    for (const AnimCurve& curve : clip->curves) bound_.emplace_back(curve.path.empty() ? GetNode() : GetNode()->Find(curve.path));
}

void Animator::Tick(float scaledDelta, float unscaledDelta) {
    if (!controller_ || state_ < 0) return;
    const AnimState& state = controller_->states[static_cast<std::size_t>(state_)];
    time_ += (unscaled_ ? unscaledDelta : scaledDelta) * speed_ * state.speed;
    const float normalized = NormalizedTime();
    for (const AnimTransition& t : controller_->transitions) {
        // A from of -1 matches any state except the transition's own target; otherwise a lasting
        // condition would restart that state every tick. A transition that names the current state
        // as its from may lead back to it.
        if (t.from != state_ && (t.from != -1 || t.to == state_)) continue;
        // A negative exit time means no wait. This test precedes the trigger's, so a trigger set
        // at 0.3 for an exit time of 0.8 stays set until then instead of being used up.
        if (t.exitTime >= 0.0f && normalized < t.exitTime) continue;
        if (!t.trigger.empty()) {
            if (!IsTriggerSet(t.trigger)) continue;
            ResetTrigger(t.trigger);
        }
        // The first match in the controller's order wins, and the search stops because the
        // normalized time above belongs to the state just left.
        Enter(t.to, 0.0f);
        break;
    }
    Sample();
}

void Animator::Sample() {
    const AnimClip* clip = CurrentClip();
    if (!clip) return;
    // A loop at 2.5 s of a 1 s clip samples 0.5; other clips hold their last value. Negative time
    // is raised to 0 first, since fmod would keep its sign.
    const float t = clip->loop ? std::fmod(std::max(0.0f, time_), clip->length) : std::clamp(time_, 0.0f, clip->length);
    // The bindings are fewer than the curves when the state was entered without a node.
    for (std::size_t i = 0; i < clip->curves.size() && i < bound_.size(); ++i) {
        Node* node = bound_[i].Get();
        if (!node) continue;
        const AnimCurve& curve = clip->curves[i];
        const float v = curve.Sample(t);
        glm::vec3 p;
        switch (curve.property) {
            case AnimProperty::LocalPositionX: case AnimProperty::LocalPositionY: case AnimProperty::LocalPositionZ:
                p = node->LocalPosition();
                // The offset from the X enumerator is the vector's index (Y gives 1), so X, Y and
                // Z must stay consecutive in the enum, as must the colour channels below. The
                // other axes are written back unchanged.
                p[static_cast<int>(curve.property) - static_cast<int>(AnimProperty::LocalPositionX)] = v;
                node->SetLocalPosition(p);
                break;
            case AnimProperty::LocalScaleX: case AnimProperty::LocalScaleY: case AnimProperty::LocalScaleZ:
                p = node->LocalScale();
                p[static_cast<int>(curve.property) - static_cast<int>(AnimProperty::LocalScaleX)] = v;
                node->SetLocalScale(p);
                break;
            case AnimProperty::LocalRotationZ:
                p = node->LocalEulerAngles();
                node->SetLocalEulerAngles({p.x, p.y, v});
                break;
            case AnimProperty::ColorR: case AnimProperty::ColorG: case AnimProperty::ColorB: case AnimProperty::ColorA:
                if (IColorTarget* target = FindColorTarget(node)) {
                    glm::vec4 color = target->GetColor();
                    color[static_cast<int>(curve.property) - static_cast<int>(AnimProperty::ColorR)] = v;
                    target->SetColor(color);
                }
                break;
            case AnimProperty::FillAmount:
                if (IFillTarget* target = FindFillTarget(node)) target->SetFillAmount(v);
                break;
            case AnimProperty::Active: node->SetActive(v > 0.5f); break;
        }
    }
}

// The first enable enters the default state; later ones resume at the time where the animator
// stopped.
void Animator::OnEnable() {
    if (controller_ && state_ < 0) Enter(controller_->defaultState, 0.0f);
    else if (controller_) Enter(state_, NormalizedTime());  // rebinds nodes that may have changed
    if (Animators* animators = Animators::TryGet()) animators->Add(this);
}

void Animator::OnDisable() {
    if (Animators* animators = Animators::TryGet()) animators->Remove(this);
}

// Only stores the settings; the default state is entered in OnEnable. Absent fields keep the
// values already held.
void Animator::Read(const nlohmann::json& fields, TemplateReader& reader) {
    if (const std::string path = reader.Get<std::string>(fields, "controller", ""); !path.empty()) {
        auto controller = Resources::Get().Load<AnimatorController>(path);
        if (!controller) reader.Fail("field 'controller': no animator controller at '" + path + "'");
        controller_ = std::move(controller);
        bound_.reserve(MostCurves(controller_.get()));
    }
    speed_ = reader.Get<float>(fields, "speed", speed_);
    unscaled_ = reader.Get<bool>(fields, "unscaledTime", unscaled_);
}

// Null when there is no current engine or it lacks the module; the callers then skip registration.
Animators* Animators::TryGet() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<Animators>() : nullptr;
}

void Animators::PostUpdate() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    list_.ForEach([&](Animator* animator) {
        // Caught per animator, so that one failure is logged and the rest of the list still ticks.
        try {
            animator->Tick(scaled, unscaled);
        } catch (const std::exception& e) {
            Log::Error("animator on " + animator->GetNode()->Path() + " failed: " + e.what());
        }
    });
}

}  // namespace engine
