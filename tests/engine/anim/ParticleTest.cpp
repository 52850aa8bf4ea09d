/*
 * Runs particle systems made from short JSON snippets and checks emission, lifetime, bursts, the
 * particle cap and simulation space. The helper wraps the fields under test in a one-node tree,
 * and attaching that tree starts the system. Tests then step frames of 1/45 s and compare particle
 * counts and the vertices of the MeshRenderer on the same node.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Anim.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallResources(engine);
        InstallAnim(engine);
        RegisterAnimComponents();
    }
    // The text must be a JSON object, because the component type is added to it by key.
    ParticleSystem* Make(const char* fields) {
        nlohmann::json component = nlohmann::json::parse(fields);
        component["type"] = "ParticleSystem";
        const nlohmann::json tree = {{"name", "Effect"}, {"components", nlohmann::json::array({component})}};
        return Node::Attach(BuildTree(tree, "effect.json"), nullptr)->GetComponent<ParticleSystem>();
    }
    Engine engine;
};

}  // namespace

TEST_F(ParticleTest, EmitsForItsDurationAndDiesWhenItsParticlesDo) {
    ParticleSystem* ps = Make(R"({"duration": 1.5, "looping": false, "rateOverTime": 20, "startLifetime": 0.5})");
    EXPECT_FLOAT_EQ(ps->Duration(), 1.5f);
    EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
    engine.StepFrames(45);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_NEAR(ps->ParticleCount(), 10, 1) << "20 a second living 0.5 s";
    // Frame 68 is at 1.51 s, past the duration of 1.5 s, while particles born near the end have up
    // to 0.5 s left. Frame 91, at 2.02 s, is past the last of them.
    engine.StepFrames(23);  // 1.51 s
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "the last particles still live";
    engine.StepFrames(23);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->GetComponent<MeshRenderer>()->Vertices().empty());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOnAndClearRemovesThem) {
    ParticleSystem* ps = Make(R"({"duration": 5, "rateOverTime": 30, "startLifetime": 1, "startColor": [1, 0, 0, 1]})");
    engine.StepFrames(20);
    const int living = ps->ParticleCount();
    ASSERT_GT(living, 5);
    EXPECT_EQ(ps->GetComponent<MeshRenderer>()->Vertices().size(), static_cast<std::size_t>(living) * 4) << "one quad each";
    EXPECT_EQ(ps->GetComponent<MeshRenderer>()->Vertices()[0].color, glm::vec4(1, 0, 0, 1));
    ps->Stop();
    // After 22 frames the oldest particle is 0.49 s old, half its lifetime, so the count can
    // change only through new births.
    engine.StepFrames(2);
    EXPECT_EQ(ps->ParticleCount(), living) << "none born, none old enough to die";
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    engine.StepFrames(3);
    EXPECT_GT(ps->ParticleCount(), 0) << "plays again";
}

TEST_F(ParticleTest, BurstsFireEachCycleAndMaxParticlesCaps) {
    ParticleSystem* ps = Make(R"({"duration": 1, "looping": true, "rateOverTime": 0, "startLifetime": 10,
        "bursts": [{"time": 0, "count": 7}, {"time": 0.5, "count": 3, "cycles": 2, "interval": 0.2}]})");
    engine.StepFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 7) << "a burst at 0 fires on the first frame";
    // The second burst fires at 0.5 s and 0.7 s, giving 7 + 3 + 3 = 13. The lifetime of 10 s keeps
    // them all in the count, so the next cycle brings it to 20.
    engine.StepFrames(42);  // to 0.96 s: both repeats of the second burst
    EXPECT_EQ(ps->ParticleCount(), 13);
    engine.StepFrames(3);
    EXPECT_EQ(ps->ParticleCount(), 20) << "the next cycle starts with its burst";

    ParticleSystem* capped = Make(R"({"maxParticles": 5, "rateOverTime": 0, "bursts": [{"time": 0, "count": 50}],
        "shape": {"type": "circle", "radius": 1}, "simulationSpace": "world"})");
    engine.StepFrames(1);
    EXPECT_EQ(capped->ParticleCount(), 5);
    EXPECT_EQ(capped->MaxParticles(), 5);
    // The bound is the circle's radius plus one frame's travel and a little rounding.
    for (int i = 0; i < 5; ++i) EXPECT_LE(glm::length(capped->ParticleAt(i).position), 1.0f + 5.0f / 45.0f + 1e-4f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhenTheNodeMovesAndGravityPulls) {
    ParticleSystem* world = Make(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}], "startSpeed": 0,
        "shape": {"radius": 0}, "simulationSpace": "world", "gravity": 1})");
    ParticleSystem* local = Make(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}], "startSpeed": 0,
        "shape": {"radius": 0}})");
    // The bursts must fire before the nodes move, so that both particles are born at the origin.
    engine.StepFrames(1);
    world->GetNode()->SetPosition({10, 0, 0});
    local->GetNode()->SetPosition({10, 0, 0});
    engine.StepFrames(45);
    EXPECT_NEAR(world->ParticleAt(0).position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world->ParticleAt(0).position.y, -0.5f * 9.81f, 0.25f) << "about g t^2 / 2 after a second";
    // Vertices are relative to the node: a particle left at 0 is at -10 from a node at 10, and the
    // quad's corner lies half a unit further.
    EXPECT_NEAR(world->GetComponent<MeshRenderer>()->Vertices()[0].position.x, -10.5f, 1e-3f) << "drawn where it was left";
    EXPECT_NEAR(local->GetComponent<MeshRenderer>()->Vertices()[0].position.x, -0.5f, 1e-3f) << "moves with its node";
}
