/*
 * Checks how the physics part of the project settings becomes gravity and a layer matrix. The
 * first test reads the results through the fixture's running physics, while the other two call
 * PhysicsSettings::From directly to see what a bad layer name or a malformed section does: the
 * name costs a warning, the section a ContentError.
 */
#include <nlohmann/json.hpp>

#include "PhysicsWorld.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Log.h"
#include "engine/resources/ProjectSettings.h"

using namespace engine;

using PhysicsSettingsTest = PhysicsWorld;

TEST_F(PhysicsSettingsTest, GravityAndLayerMatrixComeFromTheProjectSettings) {
    EXPECT_EQ(physics->Gravity(), glm::vec2(0, -10));
    struct Case {
        const char* a;
        const char* b;
        bool meet;
    };
    const Case cases[] = {
        {"Ground", "Player", true},            // listed by both
        {"Opponent", "Player", true},          // listed by one side only
        {"Player", "Player", false},           // a keyed layer meets only what it lists
        {"Opponent", "Opponent", false},
        {"PlayerProjectile", "Player", false},
        {"PlayerProjectile", "Default", true},  // the unknown name counts as Default
        {"Default", "Player", false},
        {"Default", "Default", true},           // layers never keyed meet each other
    };
    for (const Case& c : cases) {
        // Asking in both orders proves the matrix symmetric, even for a pair that one side alone
        // lists.
        EXPECT_EQ(physics->Matrix().ShouldCollide(Layer(c.a), Layer(c.b)), c.meet) << c.a << " / " << c.b;
        EXPECT_EQ(physics->Matrix().ShouldCollide(Layer(c.b), Layer(c.a)), c.meet) << c.b << " / " << c.a;
    }
    EXPECT_TRUE(physics->Matrix().ShouldCollide(5, 6)) << "unnamed layers meet each other";
}

TEST_F(PhysicsSettingsTest, UnknownLayerNameWarnsOnceAndFallsBackToDefault) {
    // Warned names are remembered between calls, so both that memory and the captured log are
    // cleared before counting; otherwise an earlier load could swallow the warning.
    LayerMask::ResetWarnings();
    Log::ClearCapture();
    const ProjectSettings& settings = Resources::Get().Settings();
    PhysicsSettings::From(settings);
    PhysicsSettings::From(settings);
    std::size_t warnings = 0;
    for (const LogEntry& entry : Log::Captured())
        warnings += entry.level == LogLevel::Warning && entry.text.find("'Nowhere'") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(Log::Contains("ProjectSettings.json", LogLevel::Warning));
    // An unknown name adds no bit to a mask: the result is 512 | 256 = 768, with Default's bit 0
    // clear, unlike the fallback in the matrix.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Ground", "Missing"}), (1 << 9) | (1 << 8));
}

TEST_F(PhysicsSettingsTest, MalformedSectionNamesFileAndEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"physics": {"gravity": "down"}})", "physics.gravity"},
        {R"({"physics": {"gravity": [0]}})", "physics.gravity"},
        {R"({"physics": {"velocityIterations": 0}})", "physics.velocityIterations"},
        {R"({"physics": {"collisionMatrix": {"Default": "Default"}}})", "physics.collisionMatrix.Default"},
        {R"({"physics": {"collisionMatrix": {"Default": [3]}}})", "physics.collisionMatrix.Default"},
        {R"({"physics": []})", "physics"},
    };
    for (const auto& [text, entry] : cases) {
        ProjectSettings settings;
        // Loading stands outside the try because it must accept these texts; the section's shape
        // is judged in From.
        settings.LoadJson(nlohmann::json::parse(text), "Odd.json");
        try {
            PhysicsSettings::From(settings);
            // Reached when From returns normally. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << text << " should fail";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Odd.json: " + std::string(entry)), std::string::npos) << e.what();
        }
    }
}
