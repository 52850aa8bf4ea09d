/*
 * Samples keyed timelines at a given time and writes the results into a skeleton. Bone values are
 * worked out from the setup pose, slot colours and attachments are replaced outright, and the draw
 * order is copied whole. Timelines without keys leave their target alone. Bone and slot indices
 * are used unchecked, so they must fit the skeleton being posed.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {

// The index of the last key at or before `time` (0 when before the first).
std::size_t KeyAt(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than the time, and the one before it is wanted. Of
    // equal keys the last wins: with keys at 0, 1, 1, 2 a time of 1 gives index 2.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

// The shortest turn from one angle to another, in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20. A half turn comes out as 180 whichever way it was keyed.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace

template <int N>
void Keyframes<N>::FindConstant() {
    // An empty timeline is not constant, as there is no first value to return.
    constant = !values.empty();
    for (const std::array<float, N>& value : values)
        for (int k = 0; k < N; ++k) {
            const float v = value[static_cast<std::size_t>(k)];
            const float first = values.front()[static_cast<std::size_t>(k)];
            // v + (v - v) * e is v for any other finite v, but +0 for -0.
            if (!std::isfinite(v) || (v == 0.0f && std::signbit(v)) ||
                std::bit_cast<std::uint32_t>(v) != std::bit_cast<std::uint32_t>(first))
                constant = false;
        }
}

template <int N>
std::array<float, N> Keyframes<N>::Sample(float time) const {
    // Needs at least one key, so callers test Empty first. These two returns leave only times
    // between the first and last key, which keeps i + 1 in range below.
    if (constant || time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    const std::size_t i = KeyAt(times, time);
    const float t0 = times[i], t1 = times[i + 1];
    // With keys at 1 and 3, a time of 1.5 gives 0.25; if easing leaves that unchanged, values 10
    // and 20 blend to 12.5.
    const float x = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
    const float e = curves[i].Ease(x);
    std::array<float, N> out;
    for (int k = 0; k < N; ++k) out[k] = values[i][k] + (values[i + 1][k] - values[i][k]) * e;
    return out;
}

// The member templates are defined in this source file, so each width used elsewhere has to be
// instantiated here.
template struct Keyframes<1>;
template struct Keyframes<2>;
template struct Keyframes<4>;

namespace {

// Works like Sample but blends along the shortest turn: half way from 350 to 10 gives 360, not
// 180. The result is not wrapped.
float SampleRotation(const Keyframes<1>& keys, float time) {
    if (keys.constant || time <= keys.times.front()) return keys.values.front()[0];
    if (time >= keys.times.back()) return keys.values.back()[0];
    const std::size_t i = KeyAt(keys.times, time);
    const float t0 = keys.times[i], t1 = keys.times[i + 1];
    const float x = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
    const float from = keys.values[i][0];
    return from + ShortestTurn(from, keys.values[i + 1][0]) * keys.curves[i].Ease(x);
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    ApplyBones(skeleton, time);
    ApplySlots(skeleton, time);
}

void Animation::ApplyBones(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.Bones();
    for (const BoneTimeline& timeline : this->bones) {
        Bone& bone = bones[static_cast<std::size_t>(timeline.bone)];
        const BoneData& setup = *bone.data;
        // Starting from the setup value, not the bone's current one, keeps repeated calls from
        // adding up: setup 30 with a sampled 15 gives 45 each time.
        if (!timeline.rotate.Empty()) bone.rotation = setup.rotation + SampleRotation(timeline.rotate, time);
        if (!timeline.translate.Empty()) {
            const auto v = timeline.translate.Sample(time);
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
        }
        if (!timeline.scale.Empty()) {
            const auto v = timeline.scale.Sample(time);
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
        }
    }
}

void Animation::ApplySlots(Skeleton& skeleton, float time) const {
    std::vector<Slot>& slots = skeleton.Slots();
    for (const SlotTimeline& timeline : this->slots) {
        Slot& slot = slots[static_cast<std::size_t>(timeline.slot)];
        if (!timeline.color.Empty()) {
            // Bone timelines hold their first key's value before it; a colour shows the setup
            // colour instead.
            if (time < timeline.color.times.front()) {
                slot.color = slot.data->color;
            } else {
                const auto v = timeline.color.Sample(time);
                slot.color = {v[0], v[1], v[2], v[3]};
            }
        }
        if (!timeline.attachmentTimes.empty()) {
            // Before its first key the slot shows its setup attachment.
            const int name = time < timeline.attachmentTimes.front()
                                 ? slot.data->attachmentName
                                 : timeline.attachmentNames[KeyAt(timeline.attachmentTimes, time)];
            // SetAttachment is called only when the name id changes.
            if (name != slot.attachmentName) skeleton.SetAttachment(timeline.slot, name);
        }
    }
    if (!drawOrder.empty()) {
        std::vector<int>& order = skeleton.DrawOrder();
        std::size_t key = 0;
        bool before = time < drawOrder.front().time;
        if (!before) {
            while (key + 1 < drawOrder.size() && drawOrder[key + 1].time <= time) ++key;
        }
        const std::vector<int>* keyed = before ? nullptr : &drawOrder[key].order;
        if (!keyed || keyed->empty()) {
            skeleton.SetDrawOrderToSetupPose();
        } else {
            // Overwrites in place without growing, so the skeleton's order must already have room
            // for every keyed index.
            std::copy(keyed->begin(), keyed->end(), order.begin());
        }
    }
}

// AnimationState::ApplySlots calls this on the outgoing animation before posing the new one, which
// may not key the same slots and would otherwise leave the old look on them.
void Animation::ResetKeyedSlots(Skeleton& skeleton) const {
    for (const SlotTimeline& timeline : slots) skeleton.SetSlotToSetupPose(timeline.slot);
    if (!drawOrder.empty()) skeleton.SetDrawOrderToSetupPose();
}

}  // namespace skeleton
