#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "skeleton/Curve.h"

namespace skeleton {

class Skeleton;
struct EventData;

// Keys of one animated value with N components, sorted by time.
template <int N>
struct Keyframes {
    std::vector<float> times;
    std::vector<std::array<float, N>> values;
    std::vector<Curve> curves;  // the easing from key i to key i + 1
    // Every key holds the same finite value, and none is -0: whatever the time and
    // the easing, sampling gives the first key's value bit for bit (set by FindConstant).
    bool constant = false;

    bool Empty() const { return times.empty(); }
    // Works out `constant`, once the keys are in.
    void FindConstant();
    // The value at `time`: the first key's before it, the last key's after it.
    std::array<float, N> Sample(float time) const;
};

struct BoneTimeline {
    int bone = -1;
    Keyframes<1> rotate;     // degrees added to the setup rotation
    Keyframes<2> translate;  // added to the setup position
    Keyframes<2> scale;      // multiplies the setup scale
};

struct SlotTimeline {
    int slot = -1;
    Keyframes<4> color;  // replaces the slot's colour
    // Attachment changes: the attachment name id, or -1 to show nothing.
    std::vector<float> attachmentTimes;
    std::vector<int> attachmentNames;
};

// One draw-order key: the slot indices in drawing order, or empty for the setup order.
struct DrawOrderKey {
    float time = 0.0f;
    std::vector<int> order;
};

// One keyed event: which event, when, and the values it carries.
struct EventKey {
    float time = 0.0f;
    const EventData* data = nullptr;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// A named animation: its length and its timelines.
class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;  // sorted by time

    // Poses the skeleton at `time` (seconds into the animation, already wrapped).
    // Bone values are applied over the setup pose; slot values replace the current ones.
    void Apply(Skeleton& skeleton, float time) const;
    // The two halves of Apply, which touch nothing of each other's: the bones'
    // local values (over whatever the bones hold) and the slots with the draw order.
    void ApplyBones(Skeleton& skeleton, float time) const;
    void ApplySlots(Skeleton& skeleton, float time) const;
    // Puts back to the setup pose the slots and the draw order this animation keys.
    void ResetKeyedSlots(Skeleton& skeleton) const;
};

}  // namespace skeleton
