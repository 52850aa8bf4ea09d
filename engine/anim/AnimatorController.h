#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/Asset.h"

namespace engine {

// What a clip curve drives on a node below the animator.
enum class AnimProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ, LocalScaleX, LocalScaleY, LocalScaleZ, LocalRotationZ,
    ColorR, ColorG, ColorB, ColorA, FillAmount, Active,
};

struct AnimKey {
    float time = 0.0f;
    float value = 0.0f;
};

// One property of one node (a path from the animator's node, "" for itself) over time;
// values between keys are linear, "active" steps.
struct AnimCurve {
    std::string path;
    AnimProperty property = AnimProperty::LocalPositionX;
    std::vector<AnimKey> keys;
    float Sample(float time) const;
};

struct AnimClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimCurve> curves;
};

struct AnimState {
    std::string name;
    int clip = -1;  // index into the controller's clips, -1 for none
    float speed = 1.0f;
};

// From a state (or any state, -1) to another: on a trigger, once the state's
// normalised time reaches `exitTime`, or on both when both are given.
struct AnimTransition {
    int from = -1;
    int to = 0;
    std::string trigger;
    float exitTime = -1.0f;
};

// An animator's states, clips and transitions, loaded from JSON by resource path
// (the format is in docs/animator-controllers.md).
class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    // Throws ContentError naming `file` and the entry at fault.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& root, const std::string& file);

    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;

    std::vector<AnimClip> clips;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;
};

}  // namespace engine
