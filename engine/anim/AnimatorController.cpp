/*
 * Turns a parsed JSON tree into an animator's clips, states and transitions, and looks up values
 * in the result. FromJson reads clips first, then states, then the default state and transitions,
 * because the later stages turn names into indices of the lists filled before them. A problem
 * found through the Reader helper throws with the file and entry named, so a half-built controller
 * is not returned. Curves come out with at least one key and in time order, which Sample relies on
 * when it searches between keys.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Names match exactly, case included. The count has to equal the number of entries: a larger one
// would leave null names for ReadCurve to compare against.
constexpr std::array<std::pair<const char*, AnimProperty>, 13> kProperties{{
    {"localPosition.x", AnimProperty::LocalPositionX}, {"localPosition.y", AnimProperty::LocalPositionY},
    {"localPosition.z", AnimProperty::LocalPositionZ}, {"localScale.x", AnimProperty::LocalScaleX},
    {"localScale.y", AnimProperty::LocalScaleY}, {"localScale.z", AnimProperty::LocalScaleZ},
    {"localRotation.z", AnimProperty::LocalRotationZ}, {"color.r", AnimProperty::ColorR}, {"color.g", AnimProperty::ColorG},
    {"color.b", AnimProperty::ColorB}, {"color.a", AnimProperty::ColorA}, {"fillAmount", AnimProperty::FillAmount},
    {"active", AnimProperty::Active},
}};

struct Reader {
    const std::string& file;
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file + ": " + where + ": " + what);
    }
    // Returns a reference, so the empty list for a missing optional key is static and outlives the
    // call. A key that is present but not a list fails even when optional.
    const json& List(const json& root, const char* key, bool required) const {
        static const json kEmpty = json::array();
        auto it = root.find(key);
        if (it == root.end()) {
            if (required) Fail(key, "missing");
            return kEmpty;
        }
        if (!it->is_array()) Fail(key, "must be a list");
        return *it;
    }
    // A missing optional text comes back as an empty string, so callers can't tell it from one
    // written as empty.
    std::string Text(const json& o, const char* key, const std::string& where, bool required) const {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Fail(where, std::string("missing '") + key + "'");
            return {};
        }
        if (!it->is_string()) Fail(where + "." + key, "must be a text");
        return it->get<std::string>();
    }
    float Number(const json& o, const char* key, float fallback, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_number()) Fail(where + "." + key, "must be a number");
        return it->get<float>();
    }
};

AnimCurve ReadCurve(const json& c, const std::string& where, const Reader& r) {
    AnimCurve curve;
    curve.path = r.Text(c, "path", where, false);
    const std::string property = r.Text(c, "property", where, true);
    auto found = std::find_if(kProperties.begin(), kProperties.end(), [&](const auto& p) { return property == p.first; });
    if (found == kProperties.end()) r.Fail(where + ".property", "unknown property '" + property + "'");
    curve.property = found->second;
    const json& keys = r.List(c, "keys", true);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const json& key = keys[k];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            r.Fail(where + ".keys[" + std::to_string(k) + "]", "a key is [time, value]");
        curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
        // Equal times pass and make a jump: with keys [1, 2] and [1, 5] in the middle of a curve,
        // Sample gives 5 at time 1.
        if (k > 0 && curve.keys[k].time < curve.keys[k - 1].time) r.Fail(where + ".keys[" + std::to_string(k) + "]", "keys go forward in time");
    }
    // Sample reads the first and last key without checking, so an empty list must not get through.
    if (curve.keys.empty()) r.Fail(where + ".keys", "needs at least one key");
    return curve;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one. In between,
// keys [0, 0] and [2, 10] give 0 + 10 * 0.5 / 2 = 2.5 at time 0.5.
float AnimCurve::Sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    // An active curve keeps the earlier key's value until the next key is reached, as on and off
    // have nothing between them.
    if (property == AnimProperty::Active || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

// Linear search; when names repeat, the first match wins, so a later duplicate can't be reached by
// name.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& root, const std::string& file) {
    const Reader r{file};
    if (!root.is_object()) r.Fail("controller", "must be an object");
    auto controller = std::make_shared<AnimatorController>();
    const json& clips = r.List(root, "clips", false);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string where = "clips[" + std::to_string(i) + "]";
        AnimClip clip;
        clip.name = r.Text(clips[i], "name", where, true);
        clip.length = r.Number(clips[i], "length", 1.0f, where);
        // Negated so that NaN fails as well as zero and negatives.
        if (!(clip.length > 0.0f)) r.Fail(where + ".length", "must be above 0");
        clip.loop = clips[i].value("loop", false);
        const json& curves = r.List(clips[i], "curves", false);
        for (std::size_t c = 0; c < curves.size(); ++c)
            clip.curves.push_back(ReadCurve(curves[c], where + ".curves[" + std::to_string(c) + "]", r));
        controller->clips.push_back(std::move(clip));
    }
    const json& states = r.List(root, "states", true);
    if (states.empty()) r.Fail("states", "needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        AnimState state;
        state.name = r.Text(states[i], "name", where, true);
        const std::string clip = r.Text(states[i], "clip", where, false);
        // An empty or absent name means a state without a clip (-1). A name that isn't found also
        // gives -1, and the next line rejects it.
        state.clip = clip.empty() ? -1 : controller->FindClip(clip);
        if (!clip.empty() && state.clip < 0) r.Fail(where + ".clip", "no clip named '" + clip + "'");
        state.speed = r.Number(states[i], "speed", 1.0f, where);
        controller->states.push_back(std::move(state));
    }
    auto stateIndex = [&](const std::string& name, const std::string& where) {
        const int index = controller->FindState(name);
        if (index < 0) r.Fail(where, "no state named '" + name + "'");
        return index;
    };
    const std::string initial = r.Text(root, "defaultState", "controller", false);
    controller->defaultState = initial.empty() ? 0 : stateIndex(initial, "defaultState");
    const json& transitions = r.List(root, "transitions", false);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const std::string where = "transitions[" + std::to_string(i) + "]";
        AnimTransition t;
        const std::string from = r.Text(transitions[i], "from", where, true);
        // "Any" is checked first, so a state of that name can't be given as a source.
        t.from = from == "Any" ? -1 : stateIndex(from, where + ".from");
        t.to = stateIndex(r.Text(transitions[i], "to", where, true), where + ".to");
        t.trigger = r.Text(transitions[i], "trigger", where, false);
        t.exitTime = r.Number(transitions[i], "exitTime", -1.0f, where);
        // A negative exit time counts as none, so -1 written out with no trigger fails just like
        // leaving both out.
        if (t.trigger.empty() && t.exitTime < 0.0f) r.Fail(where, "needs a 'trigger' or an 'exitTime'");
        controller->transitions.push_back(std::move(t));
    }
    return controller;
}

}  // namespace engine
