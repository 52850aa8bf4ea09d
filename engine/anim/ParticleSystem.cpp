/*
 * Emits, moves and draws particles as quads in a mesh on the system's node. Particles::PostUpdate
 * calls Simulate on the listed systems; Simulate ages the living, emits what is due and has Draw
 * rebuild the mesh. Particles live in a fixed pool whose first count_ slots are alive; Awake sizes
 * it, so that has to happen before anything is emitted. emitting_ says that new ones are being
 * made, while playing_ lasts until the living have died out too.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TemplateReader.h"

namespace engine {
namespace {

constexpr float kEarthGravity = 9.81f;
constexpr int kParticleLimit = 100000;

// A fixed value draws no random number, so turning it into a range shifts the later draws for the
// same seed.
float Pick(RandomState& random, const ParticleRange& range) {
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

ParticleRange ReadRange(const nlohmann::json& fields, const char* key, ParticleRange fallback, TemplateReader& reader) {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    if (it->is_number()) return ParticleRange(it->get<float>());
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return ParticleRange((*it)[0].get<float>(), (*it)[1].get<float>());
    reader.Fail(std::string("field '") + key + "' must be a number or [min, max]");
}

}  // namespace

// A copy has the same settings and no particles of its own.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentT<ParticleSystem>(other), duration(other.duration), looping(other.looping), playOnAwake(other.playOnAwake),
      startDelay(other.startDelay), startLifetime(other.startLifetime), startSpeed(other.startSpeed), startSize(other.startSize),
      startColor(other.startColor), endColor(other.endColor), endSize(other.endSize), gravity(other.gravity),
      rateOverTime(other.rateOverTime), bursts(other.bursts), shape(other.shape), shapeAngle(other.shapeAngle),
      shapeRadius(other.shapeRadius), simulationSpace(other.simulationSpace), unscaledTime(other.unscaledTime), seed(other.seed),
      maxParticles_(other.maxParticles_) {}

// Drops the living particles, as the pool is refilled from scratch. A negative count becomes 0,
// and the system then emits nothing.
void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::clamp(count, 0, kParticleLimit);
    particles_.assign(static_cast<std::size_t>(maxParticles_), Particle{});
    count_ = 0;
    if (mesh_) {
        mesh_->Clear();
        mesh_->Vertices().reserve(static_cast<std::size_t>(maxParticles_) * 4);
        mesh_->Indices().reserve(static_cast<std::size_t>(maxParticles_) * 6);
    }
}

void ParticleSystem::Awake() {
    mesh_ = GetComponent<MeshRenderer>();
    if (!mesh_) mesh_ = GetNode()->AddComponent<MeshRenderer>();
    Particles* module = Particles::TryGet();
    // A seed other than 0 gives the same sequence again; 0 takes one from the module, or 1 when
    // there is no module.
    random_.Seed(seed != 0 ? seed : module ? module->NextSeed() : 1u);
    // Read and copying set only the limit, so the pool is allocated here.
    SetMaxParticles(maxParticles_);
}

void ParticleSystem::OnEnable() {
    if (Particles* module = Particles::TryGet()) module->Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (Particles* module = Particles::TryGet()) module->Remove(this);
    Clear();
    playing_ = emitting_ = false;
}

// Ignored while already emitting, so it doesn't restart the cycle; after Stop it starts a new
// cycle and leaves living particles alone.
void ParticleSystem::Play() {
    if (IsEmitting()) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    delayLeft_ = startDelay;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
    count_ = 0;
    if (mesh_) mesh_->Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && count_ < maxParticles_; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (count_ >= maxParticles_) return;
    glm::vec3 position(0.0f), direction(0.0f, 1.0f, 0.0f);
    if (shape == ParticleShape::Cone) {
        // shapeAngle is measured to either side of straight up: 30 spreads over 60 degrees, and
        // +30 gives the direction (-0.5, 0.87).
        const float angle = glm::radians(random_.Range(-shapeAngle, shapeAngle));
        direction = {-std::sin(angle), std::cos(angle), 0.0f};
        position.x = random_.Range(-shapeRadius, shapeRadius);
    } else {
        const float theta = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        direction = {std::cos(theta), std::sin(theta), 0.0f};
        // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area. Without it they would crowd the centre.
        position = direction * (shapeRadius * std::sqrt(random_.Range(0.0f, 1.0f)));
    }
    // Placed in world space once, at birth, so later moves of the node don't carry the particle
    // along. Normalizing keeps the node's scale out of the speed.
    if (simulationSpace == SimulationSpace::World && GetNode()) {
        position = GetNode()->TransformPoint(position);
        direction = glm::normalize(GetNode()->TransformDirection(direction));
    }
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    p.position = position;
    p.velocity = direction * Pick(random_, startSpeed);
    p.age = 0.0f;
    // Kept above zero because Draw divides by it.
    p.lifetime = std::max(1e-4f, Pick(random_, startLifetime));
    p.size = Pick(random_, startSize);
}

// Emits what falls due in [from, to) of the current cycle.
void ParticleSystem::EmitDuring(float from, float to) {
    // The fraction is carried over: 10 a second at 0.016 s adds 0.16 a frame, so the seventh frame
    // reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += rateOverTime * (to - from);
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
    for (const ParticleBurst& burst : bursts)
        for (int c = 0; c < burst.cycles; ++c) {
            const float at = burst.time + static_cast<float>(c) * burst.interval;
            // A burst exactly at `to` waits for the next slice, which starts there, so it fires
            // once. Time 0.5 with 3 cycles 0.2 apart gives 0.5, 0.7 and 0.9.
            if (at >= from && at < to && at < duration) Emit(burst.count);
        }
}

void ParticleSystem::Simulate(float scaledDelta, float unscaledDelta) {
    const float dt = unscaledTime ? unscaledDelta : scaledDelta;
    if (dt <= 0.0f) return;
    // Age and move the living first, so the newly emitted start at age 0.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and `i` stays put so that this one is aged
            // too. The drawing order changes with it.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity.y -= gravity * kEarthGravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (IsEmitting()) {
        float left = dt;
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= left;
            // Time beyond the delay is spent on emission: 0.01 of delay and a frame of 0.016 leave
            // 0.006.
            left = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        // A frame may cross the end of a cycle: duration 1, time 0.9 and 0.25 left emit [0.9, 1),
        // then [0, 0.15) after the wrap.
        while (left > 0.0f && emitting_) {
            const float end = std::min(duration, time_ + left);
            EmitDuring(time_, end);
            left -= end - time_;
            time_ = end;
            if (time_ < duration) break;
            // A duration of 0 has to end even when looping, as `left` would never shrink.
            if (!looping || duration <= 0.0f) {
                emitting_ = false;
            } else {
                time_ = 0.0f;
            }
        }
    }
    if (!emitting_ && count_ == 0) playing_ = false;
    Draw();
}

void ParticleSystem::Draw() {
    if (!mesh_) return;
    mesh_->Clear();
    auto& vertices = mesh_->Vertices();
    auto& indices = mesh_->Indices();
    const Node* node = GetNode();
    const bool world = simulationSpace == SimulationSpace::World && node;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        const float t = p.age / p.lifetime;
        const glm::vec3 centre = world ? node->InverseTransformPoint(p.position) : p.position;
        // endSize is a factor on the starting size: size 2 with endSize 0 gives a half side of 0.5
        // at mid-life.
        const float half = 0.5f * p.size * (1.0f + (endSize - 1.0f) * t);
        const glm::vec4 color = startColor + (endColor - startColor) * t;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{centre.x - half, centre.y - half}, color, {0, 1}});
        vertices.push_back({{centre.x + half, centre.y - half}, color, {1, 1}});
        vertices.push_back({{centre.x + half, centre.y + half}, color, {1, 0}});
        vertices.push_back({{centre.x - half, centre.y + half}, color, {0, 0}});
        // Two triangles sharing a diagonal; the second particle, with base 4, gives 4, 5, 6 and 4,
        // 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
}

// An absent top-level field keeps the present value, except that endColor goes back to startColor
// and simulationSpace to local.
void ParticleSystem::Read(const nlohmann::json& fields, TemplateReader& reader) {
    duration = std::max(0.0f, reader.Get<float>(fields, "duration", duration));
    looping = reader.Get<bool>(fields, "looping", looping);
    playOnAwake = reader.Get<bool>(fields, "playOnAwake", playOnAwake);
    startDelay = std::max(0.0f, reader.Get<float>(fields, "startDelay", startDelay));
    startLifetime = ReadRange(fields, "startLifetime", startLifetime, reader);
    startSpeed = ReadRange(fields, "startSpeed", startSpeed, reader);
    startSize = ReadRange(fields, "startSize", startSize, reader);
    startColor = reader.Color(fields, "startColor", startColor);
    // Needs startColor read first. fadeOut keeps its colour and takes alpha to 0; an endColor
    // given as well overrides that.
    endColor = reader.Get<bool>(fields, "fadeOut", false) ? glm::vec4(glm::vec3(startColor), 0.0f) : startColor;
    endColor = reader.Color(fields, "endColor", endColor);
    endSize = reader.Get<float>(fields, "endSize", endSize);
    gravity = reader.Get<float>(fields, "gravity", gravity);
    rateOverTime = std::max(0.0f, reader.Get<float>(fields, "rateOverTime", rateOverTime));
    if (auto it = fields.find("bursts"); it != fields.end()) {
        if (!it->is_array()) reader.Fail("field 'bursts' must be a list");
        bursts.clear();
        for (const auto& b : *it) {
            ParticleBurst burst;
            burst.time = std::max(0.0f, reader.Get<float>(b, "time", 0.0f));
            burst.count = std::max(0, reader.Get<int>(b, "count", burst.count));
            burst.cycles = std::max(1, reader.Get<int>(b, "cycles", 1));
            burst.interval = std::max(0.0f, reader.Get<float>(b, "interval", burst.interval));
            bursts.push_back(burst);
        }
    }
    if (auto it = fields.find("shape"); it != fields.end()) {
        // A shape given without a type becomes a cone, whatever it was before.
        const std::string type = reader.Get<std::string>(*it, "type", "cone");
        if (type == "cone") shape = ParticleShape::Cone;
        else if (type == "circle") shape = ParticleShape::Circle;
        else reader.Fail("field 'shape': unknown type '" + type + "'");
        shapeAngle = reader.Get<float>(*it, "angle", shapeAngle);
        shapeRadius = std::max(0.0f, reader.Get<float>(*it, "radius", shapeRadius));
    }
    const std::string space = reader.Get<std::string>(fields, "simulationSpace", "local");
    if (space == "local") simulationSpace = SimulationSpace::Local;
    else if (space == "world") simulationSpace = SimulationSpace::World;
    else reader.Fail("field 'simulationSpace' must be local or world");
    maxParticles_ = std::clamp(reader.Get<int>(fields, "maxParticles", maxParticles_), 0, kParticleLimit);
    unscaledTime = reader.Get<bool>(fields, "unscaledTime", unscaledTime);
    seed = reader.Get<std::uint32_t>(fields, "seed", seed);
}

Particles* Particles::TryGet() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<Particles>() : nullptr;
}

void Particles::PostUpdate() {
    // Read once, so the systems all get the same pair of deltas; Simulate picks one by
    // unscaledTime.
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    list_.ForEach([&](ParticleSystem* system) { system->Simulate(scaled, unscaled); });
}

}  // namespace engine
