/*
 * Runs coroutines and delayed calls against the frame count and the engine's clocks. Start runs a
 * sequence to its first wait, whose await_suspend notes in the SequenceTask, through Arm, which
 * coroutine to resume and when. RunStep and RunEndOfFrame then look for tasks that may go on and
 * hand them to Resume, which calls Finish once the root coroutine is done or stopped. Finished
 * tasks stay in the list until Sweep moves them to the spares. Delayed calls have their own list,
 * walked after the tasks in RunStep.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Hooks.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// A task started without an owner has no token and counts as alive.
bool OwnerAlive(const std::shared_ptr<Life>& life) { return !life || life->alive; }

// Delays are floats added to a double clock; a wait of exactly n frames must not miss by rounding.
constexpr double kTimeTolerance = 1e-5;

SequenceTask& TaskOf(std::coroutine_handle<Sequence::promise_type> h) { return *h.promise().task; }

// Puts the whole task to sleep on behalf of the coroutine that waits, which may be nested deep
// below the root. The frame is noted so that Due can refuse to wake it in the same one.
void Arm(std::coroutine_handle<Sequence::promise_type> h, WakeKind kind, double at) {
    SequenceTask& task = TaskOf(h);
    task.leaf = h;
    task.wake = kind;
    task.wakeAt = at;
    task.armedFrame = Engine::Current().FrameCount();
}

}  // namespace

// Awaitables ------------------------------------------------------------------

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    // A nested sequence hands control straight back to the one awaiting it, within the same
    // resume. A root has no continuation: it stays suspended at its end, so that Resume can still
    // read done() and the error before the frame is destroyed.
    if (promise.continuation) {
        promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // The child shares its parent's task, so a wait at any depth arms the one entry the scheduler
    // walks.
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    parent.promise().task->leaf = child;
    return child;
}

void Sequence::Awaiter::await_resume() {
    // An exception climbs through the awaiting sequences, each of which may catch it. If none
    // does, it ends up in the root's promise, where Resume reports it.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Arm(h, WakeKind::GameTime, Engine::Current().Timing().GameTime() + seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Arm(h, WakeKind::RealTime, Engine::Current().Timing().UnscaledTime() + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Arm(h, WakeKind::NextFrame, 0.0);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    Arm(h, WakeKind::EndOfFrame, 0.0);
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    Arm(h, WakeKind::Condition, 0.0);
    TaskOf(h).condition = std::move(condition);
}

// Scheduler -------------------------------------------------------------------

Scheduler::~Scheduler() {
    for (auto& task : tasks_)
        if (task->root) task->root.destroy();
}

SequenceId Scheduler::Start(Component* owner, Sequence sequence) {
    // Ids count up from 1, so 0 can stand for no sequence.
    if (!sequence.Valid()) return 0;
    // Finished tasks are kept for reuse: a battle starts sequences all the time.
    std::unique_ptr<SequenceTask> task;
    if (spare_.empty()) {
        task = std::make_unique<SequenceTask>();
    } else {
        task = std::move(spare_.back());
        spare_.pop_back();
        *task = SequenceTask{};
    }
    task->id = nextId_++;
    task->owner = owner;
    task->ownerLife = owner ? owner->LifeToken() : nullptr;
    task->root = sequence.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    // Counted before the first Resume, because a body without waits ends in there and Finish takes
    // the count down again.
    if (owner) ++owner->sequences_;
    // The body may start more sequences and make tasks_ grow. That moves the unique_ptrs but not
    // the tasks they point to, so this reference stays good.
    SequenceTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return ref.id;
}

void Scheduler::Reserve(std::size_t sequences) {
    if (tasks_.size() + spare_.size() >= sequences) return;
    // Twice what is asked, so that a crowd growing one unit at a time reserves now and then.
    const std::size_t target = 2 * sequences;
    // Tasks wander between the two lists, so each has room for all of them. With 10 tasks in
    // total, Reserve(50) makes 90 more, and later requests up to 100 return at once.
    tasks_.reserve(target);
    spare_.reserve(target);
    while (tasks_.size() + spare_.size() < target) spare_.push_back(std::make_unique<SequenceTask>());
}

void Scheduler::Resume(SequenceTask& task) {
    // While this is set, Stop and StopOwner only mark the task, since a coroutine must not be
    // destroyed while it executes. The Finish they leave out happens below, once the body has
    // suspended.
    task.running = true;
    task.wake = WakeKind::Now;
    task.leaf.resume();
    task.running = false;
    if (task.root.done()) {
        if (std::exception_ptr error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                hooks::ReportFailure(task.owner, "sequence", &e);
            } catch (...) {
                hooks::ReportFailure(task.owner, "sequence", nullptr);
            }
        }
        Finish(task);
    } else if (task.stopped) {
        Finish(task);
    }
}

// Frees the coroutine but leaves the task in tasks_, so a walk by index that is under way is not
// disturbed. The owner's count is touched only while the owner lives, as the pointer is stale
// afterwards.
void Scheduler::Finish(SequenceTask& task) {
    if (task.root) {
        task.root.destroy();
        if (task.owner && OwnerAlive(task.ownerLife)) --task.owner->sequences_;
    }
    task.root = {};
    task.leaf = {};
    task.condition = nullptr;
    needsSweep_ = true;
}

void Scheduler::Stop(SequenceId id) {
    for (auto& task : tasks_) {
        if (task->id != id || !task->root) continue;
        task->stopped = true;
        if (!task->running) Finish(*task);
    }
}

void Scheduler::StopOwner(const Component* owner) {
    // Every component that goes stops its sequences; most have none.
    if (owner && owner->sequences_ == 0) return;
    // A null owner gets here too and stops the sequences that were started without one.
    for (auto& task : tasks_) {
        if (task->owner != owner || !task->root) continue;
        task->stopped = true;
        if (!task->running) Finish(*task);
    }
}

bool Scheduler::IsRunning(SequenceId id) const {
    for (const auto& task : tasks_)
        if (task->id == id) return task->root && !task->stopped;
    return false;
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root && !t->stopped; }));
}

bool Scheduler::Due(const SequenceTask& task, int frame, double gameTime, double realTime) const {
    // Even WaitSeconds(0) therefore sleeps until a later frame. A wait of 0.5 armed at game time
    // 10 wakes in the first later frame whose time reaches 10.5, less the tolerance.
    if (frame <= task.armedFrame) return false;
    switch (task.wake) {
        case WakeKind::NextFrame: return true;
        case WakeKind::GameTime: return gameTime + kTimeTolerance >= task.wakeAt;
        case WakeKind::RealTime: return realTime + kTimeTolerance >= task.wakeAt;
        case WakeKind::Condition: return task.condition && task.condition();
        case WakeKind::Now:
        case WakeKind::EndOfFrame: return false;
    }
    return false;
}

void Scheduler::RunStep(int frame, double gameTime, double realTime) {
    // Tasks started during the walk sit at the end and were armed this frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& task = *tasks_[i];
        if (!task.root || task.stopped || !OwnerAlive(task.ownerLife)) continue;
        bool due = false;
        try {
            due = Due(task, frame, gameTime, realTime);
        } catch (const std::exception& e) {
            hooks::ReportFailure(task.owner, "sequence condition", &e);
            // A condition that throws ends its sequence. due is still false, so the destroyed
            // coroutine is not resumed.
            Finish(task);
        }
        if (due) Resume(task);
    }

    // From here AddCall writes to addedCalls_. Growing calls_ would move the entry whose function
    // is executing and leave the reference to it dangling.
    walkingCalls_ = true;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        DelayedCall& call = calls_[i];
        if (call.cancelled || !call.ownerLife->alive || gameTime + kTimeTolerance < call.due) continue;
        if (call.interval < 0.0) {
            // Marked before it runs, so that inside the call HasCall no longer finds this entry
            // and the same name can be scheduled again.
            call.cancelled = true;
        } else {
            // Keeps the rhythm but drops missed beats: a call due at 1.0 with interval 0.5 that
            // runs at 3.0 is next due just after 3.0, not at 1.5.
            call.due = std::max(call.due + call.interval, gameTime + 1e-9);
        }
        hooks::Guarded(call.owner, call.name.c_str(), [&] { call.call(); });
    }
    walkingCalls_ = false;
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.ownerLife->alive; });
    for (DelayedCall& call : addedCalls_) calls_.push_back(std::move(call));
    addedCalls_.clear();
    Sweep();
}

void Scheduler::RunEndOfFrame(int /*frame*/) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& task = *tasks_[i];
        // No frame test here, unlike in Due: a sequence that began to wait earlier in this frame
        // wakes at its end.
        if (!task.root || task.stopped || task.wake != WakeKind::EndOfFrame) continue;
        if (!OwnerAlive(task.ownerLife)) continue;
        Resume(task);
    }
    Sweep();
}

void Scheduler::Sweep() {
    if (!needsSweep_) return;
    for (auto& task : tasks_)
        if (task->root && !OwnerAlive(task->ownerLife)) Finish(*task);
    // Moving a task out leaves a null slot, which the erase below removes while keeping the order
    // of the rest. This shifts indexes, so the walks call Sweep only after their loops.
    for (auto& task : tasks_)
        if (!task->root) spare_.push_back(std::move(task));
    std::erase_if(tasks_, [](const auto& t) { return !t; });
    needsSweep_ = false;
}

void Scheduler::AddCall(Component* owner, std::string name, double due, double interval, std::function<void()> call) {
    // The owner must not be null, as its token is taken here. due is a point on the game clock,
    // not a delay.
    DelayedCall entry{owner, owner->LifeToken(), std::move(name), due, interval, std::move(call)};
    (walkingCalls_ ? addedCalls_ : calls_).push_back(std::move(entry));
}

// Only marks the entries, since one of them may be the call now executing, and erasing it would
// destroy its function midway. Calls still waiting in addedCalls_ are marked as well; they join
// the list later but do not run.
void Scheduler::CancelCalls(const Component* owner, std::string_view name) {
    for (auto* list : {&calls_, &addedCalls_})
        for (DelayedCall& call : *list)
            if (call.owner == owner && call.name == name) call.cancelled = true;
}

void Scheduler::CancelAllCalls(const Component* owner) {
    for (auto* list : {&calls_, &addedCalls_})
        for (DelayedCall& call : *list)
            if (call.owner == owner) call.cancelled = true;
}

bool Scheduler::HasCall(const Component* owner, std::string_view name) const {
    for (const auto* list : {&calls_, &addedCalls_})
        for (const DelayedCall& call : *list)
            if (call.owner == owner && call.name == name && !call.cancelled) return true;
    return false;
}

}  // namespace engine
