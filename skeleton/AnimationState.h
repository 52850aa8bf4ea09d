#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "skeleton/Animation.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

class Skeleton;

// The animation playing on a track and how far it has got.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float trackTime = 0.0f;      // seconds since it started, unwrapped
    bool updated = false;        // false until its first update
    float timeScale = 1.0f;

    float Duration() const { return animation ? animation->duration : 0.0f; }
    // Seconds into the animation: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return !loop && trackTime >= Duration(); }
};

// A keyed event as it fires: the key and the entry it fired from.
struct FiredEvent {
    const EventKey* key = nullptr;
    const std::string& Name() const { return key->data->name; }
    int Int() const { return key->intValue; }
    float Float() const { return key->floatValue; }
    const std::string& String() const { return key->stringValue; }
    float Time() const { return key->time; }
};

// Plays one animation at a time on track 0. Events are gathered while time
// advances and delivered together by DrainEvents, so a listener may start
// another animation (or clear the state) without disturbing the update:
// what it starts is delivered in the same drain.
class AnimationState {
public:
    engine::Event<const TrackEntry&> Start;
    engine::Event<const TrackEntry&> Complete;  // at the end of each loop, or once at the end
    engine::Event<const TrackEntry&> End;       // when replaced or cleared
    engine::Event<const TrackEntry&, const FiredEvent&> EventFired;

    AnimationState();
    AnimationState(const AnimationState& other);
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the current animation; it starts from its beginning at the next
    // update. Nothing changes, with a warning, for an unknown name.
    const TrackEntry* SetAnimation(const SkeletonData& data, std::string_view name, bool loop);
    const TrackEntry* SetAnimation(const Animation* animation, bool loop);
    // Stops the current animation; the pose stays as it was.
    void ClearTracks();
    const TrackEntry* Current() const { return current_.animation ? &current_ : nullptr; }
    TrackEntry* Current() { return current_.animation ? &current_ : nullptr; }

    // Advances the current animation's time, gathering the events it crosses.
    void Update(float delta);
    // Poses the skeleton for the current time. Returns false when nothing plays.
    bool Apply(Skeleton& skeleton);
    // Apply's slots and draw order alone. Returns the animation whose bones are
    // still to be applied at the current AnimationTime, or null when nothing plays.
    const Animation* ApplySlots(Skeleton& skeleton);
    // Delivers the gathered events in order.
    void DrainEvents();
    bool HasPendingEvents() const { return !queue_.empty(); }

private:
    enum class Kind { Start, Event, Complete, End };
    struct Queued {
        Kind kind;
        TrackEntry entry;
        const EventKey* key;
    };

    void Queue(Kind kind, const TrackEntry& entry, const EventKey* key = nullptr) { queue_.push_back({kind, entry, key}); }
    // Events with a time in (from, to] of one pass through the animation ([from, to] when `inclusive`).
    void QueueEvents(const TrackEntry& entry, float from, float to, bool inclusive);

    TrackEntry current_;
    // The animation the last Apply showed, so that its keyed slots can be reset when it is replaced.
    const Animation* applied_ = nullptr;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    bool draining_ = false;
};

}  // namespace skeleton
