#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateList.h"

namespace engine {

class Node;
class Component;

struct EngineConfig {
    std::filesystem::path assetsDir;  // holds Resources/, Scenes/, ProjectSettings.json
    std::filesystem::path dataDir;    // the persistent data folder
    bool headless = true;
    int targetFrameRate = 45;
    std::uint32_t seed = 1;
};

// One running engine: its clock, random generator, scenes, sequences, update
// lists and modules. There is one at a time; game code reaches it through the
// static shorthands (Time, Random, ...), tests make one per test.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    const EngineConfig& Config() const { return config_; }
    TimeState& Timing() { return time_; }
    RandomState& Rng() { return random_; }
    Scheduler& Sequences() { return scheduler_; }
    SceneManager& Scenes() { return scenes_; }
    UpdateList& Updatables() { return updatables_; }
    int FrameCount() const { return time_.FrameCount(); }

    // Modules are found by their exact type.
    template <class T>
    T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        const std::size_t slot = ModuleSlot<T>();
        if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
        slots_[slot] = module.get();
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class T, class... Args>
    T& EmplaceModule(Args&&... args) {
        return AddModule(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* GetModule() const {
        const std::size_t slot = ModuleSlot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    // Runs one frame of `unscaledDelta` seconds.
    void Step(double unscaledDelta);
    // Runs frames of exactly 1 / target frame rate seconds.
    void StepFrames(int count);

    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Game time that the fixed steps have not used up yet; a replay takes it over
    // with the battle, so that its fixed steps fall on the same frames.
    double FixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }

private:
    static std::size_t NextSlot() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t ModuleSlot() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    // Calls one per-frame hook of every listed, started component, in list order.
    template <UpdatePhase Phase, void (Component::*Hook)()>
    void RunPhase(const char* hookName);
    void ProcessDestroyQueue();

    EngineConfig config_;
    TimeState time_;
    RandomState random_;
    Scheduler scheduler_;
    UpdateList updatables_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<Module*> slots_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<Node>> walkedNodes_;
    std::vector<Ref<Component>> walkedComponents_;
    bool destroying_ = false;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
