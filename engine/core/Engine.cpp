#include "engine/core/Engine.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Hooks.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed), previous_(g_current) {
    time_.SetTargetFrameRate(config_.targetFrameRate);
    g_current = this;
}

Engine::~Engine() {
    // The reverse of start-up: the scenes' objects go while every service they use
    // still runs (an audio source stops its voice in a mixer that is still open),
    // then the modules shut down and go, later ones first, as they may lean on earlier ones.
    scenes_.Shutdown();
    destroyNodes_.clear();
    destroyComponents_.clear();
    for (auto module = modules_.rbegin(); module != modules_.rend(); ++module) (*module)->Shutdown();
    while (!modules_.empty()) modules_.pop_back();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::StepFrames(int count) {
    const int fps = time_.TargetFrameRate() > 0 ? time_.TargetFrameRate() : 45;
    for (int i = 0; i < count; ++i) Step(1.0 / fps);
}

void Engine::Step(double unscaledDelta) {
    time_.Advance(unscaledDelta);
    for (auto& module : modules_) module->PreUpdate();
    RunStarts();
    RunFixedSteps();
    RunUpdates();
    scheduler_.RunStep(time_.FrameCount(), time_.GameTime(), time_.UnscaledTime());
    for (auto& module : modules_) module->PostUpdate();
    RunLateUpdates();
    for (auto& module : modules_) module->Render();
    scheduler_.RunEndOfFrame(time_.FrameCount());
    ProcessDestroyQueue();
    updatables_.Compact();
    scenes_.ProcessPending();
    for (auto& module : modules_) module->EndFrame();
}

void Engine::RunFixedSteps() {
    const float step = time_.FixedDeltaTime();
    fixedAccumulator_ += time_.DeltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= step - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        RunPhase<UpdatePhase::Fixed, &Component::FixedUpdate>("FixedUpdate");
        for (auto& module : modules_) module->FixedStep(step);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // do not spiral after a stall
}

void Engine::RunStarts() {
    std::vector<Component*>& starting = updatables_.StartQueue();
    const std::size_t startCount = starting.size();
    for (std::size_t i = 0; i < startCount; ++i) {
        Component* c = starting[i];
        if (!c || c->started_) continue;
        c->started_ = true;
        hooks::Guarded(c, "Start", [c] { c->Start(); });
    }
    starting.erase(starting.begin(), starting.begin() + static_cast<std::ptrdiff_t>(startCount));
}

template <UpdatePhase Phase, void (Component::*Hook)()>
void Engine::RunPhase(const char* hookName) {
    // Components enabled during the walk wait for the next one; those disabled
    // during it leave a hole.
    const std::size_t count = updatables_.Size(Phase);
    const unsigned bit = 1u << static_cast<unsigned>(Phase);
    constexpr std::size_t kAhead = 4;  // components lie apart in memory: ask for the next ones early
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(updatables_.At(Phase, i + kAhead));
        Component* c = updatables_.At(Phase, i);
        if (!c || !c->started_) continue;
        hooks::Guarded(c, hookName, [c] { (c->*Hook)(); });
        if (c->lacksHook_ & bit) updatables_.Drop(c, Phase);
    }
}

void Engine::RunUpdates() { RunPhase<UpdatePhase::Update, &Component::Update>("Update"); }

void Engine::RunLateUpdates() { RunPhase<UpdatePhase::Late, &Component::LateUpdate>("LateUpdate"); }

void Engine::QueueDestroy(Node* node) { destroyNodes_.emplace_back(node); }
void Engine::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Engine::ProcessDestroyQueue() {
    // A hook that gets here again leaves the rest to the loop below.
    if (destroying_) return;
    destroying_ = true;
    // Destruction hooks may destroy more; keep going until the queues are empty. The
    // lists walked are swapped with the queues, so both keep their room.
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        walkedComponents_.swap(destroyComponents_);
        for (const Ref<Component>& ref : walkedComponents_)
            if (Component* c = ref.Get(); c && c->GetNode()) c->GetNode()->RemoveComponentNow(c);
        walkedComponents_.clear();
        walkedNodes_.swap(destroyNodes_);
        for (const Ref<Node>& ref : walkedNodes_)
            if (Node* node = ref.Get()) node->DestroyNow();
        walkedNodes_.clear();
    }
    destroying_ = false;
}

}  // namespace engine
