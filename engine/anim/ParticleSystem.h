#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ActiveList.h"
#include "engine/core/Component.h"
#include "engine/core/Module.h"
#include "engine/core/Random.h"

namespace engine {

class MeshRenderer;

// A value drawn uniformly between two bounds for each particle (equal bounds: a constant).
struct ParticleRange {
    float min = 0.0f, max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;   // seconds into each cycle
    int count = 10;
    int cycles = 1;      // how often it fires per cycle of the system
    float interval = 0.1f;
};

enum class ParticleShape { Cone, Circle };
enum class SimulationSpace { Local, World };

// Emits coloured square particles for `duration` seconds (again and again when
// looping) at a rate and in bursts, from a cone along the node's up direction or
// from a circle, and moves them under gravity until their lifetime ends. The
// particles live in a buffer of `maxParticles` made once; they are drawn through
// the node's MeshRenderer (added when missing). Stop ends the emission and lets
// the living particles finish; Clear removes them.
//
// Template fields: duration, looping, playOnAwake, startDelay, startLifetime,
// startSpeed, startSize (a number or [min, max]), startColor, endColor (default:
// the start colour, fully transparent when "fadeOut"), endSize (a factor of the
// start size), gravity (a multiple of 9.81 downwards), rateOverTime, bursts
// [{time, count, cycles, interval}], shape {type: cone|circle, angle, radius},
// simulationSpace (local|world), maxParticles, unscaledTime, seed.
class ParticleSystem : public ComponentT<ParticleSystem> {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float endSize = 1.0f;
    float gravity = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees either side of the axis
    float shapeRadius = 0.1f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool unscaledTime = false;
    std::uint32_t seed = 0;  // 0: a seed of its own from the order of creation

    float Duration() const { return duration; }
    int MaxParticles() const { return maxParticles_; }
    // Takes effect at once; the living particles are cleared.
    void SetMaxParticles(int count);

    void Play();
    void Stop();
    void Clear();
    // Emits `count` particles now (as many as fit).
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing or with particles still alive.
    bool IsAlive() const { return IsEmitting() || count_ > 0; }
    int ParticleCount() const { return count_; }
    float Time() const { return time_; }

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age, lifetime, size;
    };
    const Particle& ParticleAt(int index) const { return particles_[static_cast<std::size_t>(index)]; }

    // Advances by a frame; the Particles module calls it.
    void Simulate(float scaledDelta, float unscaledDelta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;

private:
    void EmitOne();
    void EmitDuring(float from, float to);
    void Draw();

    int maxParticles_ = 1000;
    std::vector<Particle> particles_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;          // into the current cycle
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;     // the part of a particle owed by the emission rate
    RandomState random_;
    MeshRenderer* mesh_ = nullptr;
};

// Runs the enabled particle systems once a frame, after the components' Update.
class Particles : public Module {
public:
    static Particles* TryGet();
    void Add(ParticleSystem* system) { list_.Add(system); }
    void Remove(ParticleSystem* system) { list_.Remove(system); }
    std::uint32_t NextSeed() { return ++seeds_; }
    void PostUpdate() override;

private:
    ActiveList<ParticleSystem> list_;
    std::uint32_t seeds_ = 0;
};

}  // namespace engine
