/*
 * Checks the arithmetic of posing: world transforms through parent chains, and the values that
 * keys give between, on and beyond their times. Tests change local bone values or apply an
 * animation at a chosen time, call UpdateWorldTransform when they need world values, and compare
 * with results worked out by hand. The last test compares the shortcut for constant keys with the
 * full search, bit for bit.
 */
#include "SkeletonFixture.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"

using skeleton::Skeleton;

TEST_F(SkeletonTest, WorldTransformsFollowParentChainsWithRotationScaleAndMirroring) {
    auto data = Load();
    // The two scales mirror at different levels, the root bone and the whole skeleton. Setting
    // both to -1 cancels out, which is why the last case matches the first.
    struct Case {
        const char* name;
        float rootScaleX;
        float skeletonScaleX;
        glm::vec2 upper, lower, hand;
    };
    // upper sits at x 1 turned up; lower at upper's length turned back level and
    // stretched twice along x, so the hand's offset of 1 becomes 2.
    const Case cases[] = {
        {"setup", 1, 1, {1, 0}, {1, 2}, {3, 2}},
        {"root mirrored by its scale", -1, 1, {-1, 0}, {-1, 2}, {-3, 2}},
        {"whole skeleton mirrored", 1, -1, {-1, 0}, {-1, 2}, {-3, 2}},
        {"mirrored twice", -1, -1, {1, 0}, {1, 2}, {3, 2}},
    };
    for (const Case& c : cases) {
        Skeleton pose(data);
        pose.FindBone("root")->scaleX = c.rootScaleX;
        pose.SetScale(c.skeletonScaleX, 1);
        // Comes after both scale changes, because the positions read below have to be worked out
        // from them.
        pose.UpdateWorldTransform();
        ExpectNear(pose.FindBone("upper")->WorldPosition(), c.upper, c.name);
        ExpectNear(pose.FindBone("lower")->WorldPosition(), c.lower, c.name);
        ExpectNear(pose.FindBone("hand")->WorldPosition(), c.hand, c.name);
    }
}

TEST_F(SkeletonTest, BoneRotationsAndTipsInSkeletonSpace) {
    // Read straight after construction, so a new Skeleton must already have its world transforms.
    Skeleton pose(Load());
    EXPECT_NEAR(pose.FindBone("upper")->WorldRotationX(), 90, 1e-4);
    // upper's 90 and lower's own -90 add up to 0.
    EXPECT_NEAR(pose.FindBone("lower")->WorldRotationX(), 0, 1e-4);
    ExpectNear(pose.FindBone("upper")->WorldTip(), {1, 2}, "upper's tip is lower's origin");
    ExpectNear(pose.FindBone("lower")->WorldTip(), {2, 2}, "length 0.5 stretched twice");
    // With upper level, lower starts at (3, 0) and points down, so the hand's stretched offset of
    // 2 ends at (3, -2).
    pose.FindBone("upper")->rotation = 0;
    pose.UpdateWorldTransform();
    ExpectNear(pose.FindBone("hand")->WorldPosition(), {3, -2}, "turning a parent carries its children");
}

TEST_F(SkeletonTest, KeysInterpolateLinearSteppedAndBezier) {
    auto data = Load();
    Skeleton pose(data);
    // Goes back to the setup pose before sampling, so that one call leaves nothing behind for the
    // next.
    auto rotationAt = [&](const char* animation, float time) {
        pose.SetBonesToSetupPose();
        data->FindAnimation(animation)->Apply(pose, time);
        return pose.FindBone("upper")->rotation;
    };
    EXPECT_NEAR(rotationAt("swing", 0.5f), 90 + 45, 1e-3) << "keys add to the setup rotation";
    EXPECT_NEAR(rotationAt("swing", 5.0f), 90 + 90, 1e-3) << "after the last key its value holds";
    EXPECT_NEAR(rotationAt("hold", 0.99f), 90 + 10, 1e-3) << "stepped keys hold until the next";
    EXPECT_NEAR(rotationAt("hold", 1.0f), 90 + 50, 1e-3);

    const skeleton::Animation& ease = *data->FindAnimation("ease");
    // Returns a copy of the bone, so the values stay as sampled when the pose is used again.
    auto lowerAt = [&](float time) {
        pose.SetBonesToSetupPose();
        ease.Apply(pose, time);
        return *pose.FindBone("lower");
    };
    EXPECT_NEAR(lowerAt(0.5f).x, 2 + 1, 1e-3) << "a symmetric ease is halfway at half time";
    // Linear movement would have covered 0.4 of the 2 units by this time; the ease must trail it
    // by at least 0.05.
    EXPECT_LT(lowerAt(0.2f).x, 2 + 0.4f - 0.05f) << "an ease-in starts slower than linear";
    EXPECT_NEAR(lowerAt(0.5f).scaleX, 2 * 2, 1e-3) << "scale keys multiply the setup scale";
    EXPECT_NEAR(lowerAt(1.0f).scaleY, 0.5f, 1e-3);
}

TEST_F(SkeletonTest, RotationTakesTheShortWayRound) {
    auto data = skeleton::ReadSkeletonJson(nlohmann::json::parse(R"({
        "bones": [{"name": "root"}],
        "animations": {"turn": {"bones": {"root": {"rotate": [{"time": 0, "angle": 350}, {"time": 1, "angle": 10}]}}}}
    })"), "Turn.json");
    Skeleton pose(data);
    data->FindAnimation("turn")->Apply(pose, 0.5f);
    // From 350 to 10 the short way is 20 degrees, so halfway is 360, while the long way would pass
    // 180. Adding 360 before fmod folds both 360 and -360 to 0.
    EXPECT_NEAR(std::fmod(pose.FindBone("root")->rotation + 360.0f, 360.0f), 0.0f, 1e-3);
}

TEST_F(SkeletonTest, KeysHoldingOneValueSampleAsTheFullSearchDoes) {
    struct Case {
        std::vector<float> values;
        bool constant;
    };
    const Case cases[] = {
        {{1.5f, 1.5f, 1.5f}, true},
        {{0.0f, 0.0f}, true},
        {{-2.0f}, true},
        {{-0.0f, -0.0f}, false},  // halfway the full search gives +0
        {{1.0f, 1.0f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        skeleton::Keyframes<1> keys;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            keys.times.push_back(0.5f * static_cast<float>(i));
            keys.values.push_back({c.values[i]});
            // An ease that dips below zero, so that a held value meets a negative fraction.
            keys.curves.push_back(i % 2 ? skeleton::Curve{} : skeleton::Curve::Bezier(0.5f, -1.0f, 0.5f, 0.0f));
        }
        // Copied before FindConstant runs, so this one is sampled without the shortcut and gives
        // the reference values.
        skeleton::Keyframes<1> searched = keys;
        keys.FindConstant();
        EXPECT_EQ(keys.constant, c.constant) << c.values.front();
        // With keys at 0, 0.5 and 1 these times fall before the first, on a key, between two and
        // after the last. Comparing bits tells -0 from +0, which == would treat as equal.
        for (float time : {-1.0f, 0.0f, 0.1f, 0.25f, 0.6f, 1.0f, 3.0f})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(keys.Sample(time)[0]), std::bit_cast<std::uint32_t>(searched.Sample(time)[0]))
                << c.values.front() << " at " << time;
    }
}
