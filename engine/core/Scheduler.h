#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Life.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

// The state of one running top-level sequence.
struct SequenceTask {
    SequenceId id = 0;
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;  // the innermost coroutine, resumed on wake
    WakeKind wake = WakeKind::Now;
    double wakeAt = 0.0;
    std::function<bool()> condition;
    int armedFrame = 0;  // the frame in which the task went to sleep
    bool stopped = false;
    bool running = false;
};

// Runs the timed sequences and the named delayed calls of every component.
// A task sleeps in a list that is walked once per step without allocating;
// stopped tasks are swept between steps, never while they execute.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    SequenceId Start(Component* owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopOwner(const Component* owner);
    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;
    // Makes room for `sequences` running at once, so that reaching that many later
    // makes no task (a game calls it as what runs sequences grows; their frames are
    // ReserveSequenceFrames').
    void Reserve(std::size_t sequences);

    void AddCall(Component* owner, std::string name, double due, double interval, std::function<void()> call);
    void CancelCalls(const Component* owner, std::string_view name);
    void CancelAllCalls(const Component* owner);
    bool HasCall(const Component* owner, std::string_view name) const;

    // The sequence step of the frame: wakes time, frame and condition waits, then due calls.
    void RunStep(int frame, double gameTime, double realTime);
    // After rendering: wakes end-of-frame waits.
    void RunEndOfFrame(int frame);

private:
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<Life> ownerLife;
        std::string name;
        double due;
        double interval;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(SequenceTask& task);
    void Sweep();
    void Finish(SequenceTask& task);
    bool Due(const SequenceTask& task, int frame, double gameTime, double realTime) const;

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<std::unique_ptr<SequenceTask>> spare_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> addedCalls_;
    SequenceId nextId_ = 1;
    bool walkingCalls_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
