/*
 * Builds a fresh engine for each test, then has SetUp install resources and the skeleton runtime
 * on it. Load goes through the static Resources::Get(), so it belongs after SetUp.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/FixtureConfig.h"
#include "engine/resources/Resources.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonModule.h"

// A headless engine over tests/fixtures/skeleton with the skeleton runtime installed.
class SkeletonTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() { return FixtureConfig("skeleton"); }
    void SetUp() override {
        engine::InstallResources(engine);
        skeleton::InstallSkeleton(engine);
        skeleton::RegisterSkeletonComponents();
    }
    std::shared_ptr<skeleton::SkeletonData> Load(const std::string& path = "Skeleton/Arm") {
        auto data = engine::Resources::Get().Load<skeleton::SkeletonData>(path);
        // ASSERT_NE needs a void function, so this check only records the failure and a null
        // result still reaches the caller.
        EXPECT_NE(data, nullptr) << path;
        return data;
    }

    engine::Engine engine{Config()};
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
}
