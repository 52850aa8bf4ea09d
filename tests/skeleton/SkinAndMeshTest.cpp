/*
 * Checks how a skeleton pose turns into slot state and then into triangles. Each test loads the
 * same skeleton data, makes its own pose and changes it through skins, animation keys or slot
 * colours. Mesh tests flatten that pose with Build and find a slot's vertices by position, so
 * their numbers depend on the draw order and on each attachment's vertex count.
 */
#include <vector>

#include "SkeletonFixture.h"
#include "engine/render/DrawContext.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonMesh.h"

using skeleton::Skeleton;

namespace {
struct Mesh {
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
};
// Starts from empty buffers on each call, so the sizes and indices describe this one pose.
Mesh Build(const Skeleton& pose, skeleton::MeshTint tint = {}) {
    Mesh mesh;
    skeleton::AppendSkeletonMesh(pose, tint, mesh.vertices, mesh.indices);
    return mesh;
}
const glm::vec4 kGrey(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
}  // namespace

TEST_F(SkeletonTest, SkinsReplaceAttachmentsOverTheDefaultSkin) {
    auto data = Load();
    Skeleton pose(data);
    const skeleton::Attachment* plain = pose.FindSlot("upper")->attachment;
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(pose.SetSkin("red"));
    const skeleton::Attachment* red = pose.FindSlot("upper")->attachment;
    ASSERT_NE(red, plain);
    EXPECT_EQ(red->colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_NE(pose.FindSlot("body")->attachment, nullptr) << "what the skin lacks comes from the default skin";
    // A failed SetSkin returns false and leaves the current skin in place, here "red".
    EXPECT_FALSE(pose.SetSkin("no such skin"));
    EXPECT_EQ(pose.GetSkin()->name, "red");
}

TEST_F(SkeletonTest, SetupPoseUndoesSlotKeysAndDrawOrder) {
    auto data = Load();
    Skeleton pose(data);
    const auto& blink = *data->FindAnimation("blink");
    blink.Apply(pose, 0.6f);
    EXPECT_EQ(pose.FindSlot("lower")->attachment->name, "fist");
    // Entries are slot indices from back to front: body, slot 0, goes from position 0 to position
    // 2.
    EXPECT_EQ(pose.DrawOrder(), (std::vector<int>{1, 2, 0})) << "the body slot moved two places forward";
    EXPECT_NEAR(pose.FindSlot("lower")->color.a, 0.4f, 1e-4);
    blink.Apply(pose, 0.8f);
    EXPECT_EQ(pose.FindSlot("lower")->attachment, nullptr) << "a null key hides the slot";
    pose.SetSlotsToSetupPose();
    EXPECT_EQ(pose.FindSlot("lower")->attachment->name, "lower");
    EXPECT_EQ(pose.FindSlot("lower")->color, glm::vec4(1));
    EXPECT_EQ(pose.FindSlot("body")->color, kGrey);
    EXPECT_EQ(pose.DrawOrder(), (std::vector<int>{0, 1, 2}));
    blink.Apply(pose, 0.1f);
    EXPECT_EQ(pose.FindSlot("lower")->attachment->name, "lower") << "before its first key a slot shows its setup attachment";
}

TEST_F(SkeletonTest, MeshHoldsEverySlotsTrianglesInDrawOrder) {
    auto data = Load();
    Skeleton pose(data);
    Mesh mesh = Build(pose);
    // body: a 4-point rectangle; upper: a triangle; lower: a rectangle with an
    // outline ring of 8 points (24 indices) under its 4-point fill.
    ASSERT_EQ(mesh.vertices.size(), 4u + 3u + 12u);
    ASSERT_EQ(mesh.indices.size(), 6u + 3u + 30u);
    EXPECT_EQ(mesh.vertices.front().color, kGrey) << "slot colour times attachment colour";
    // Body takes vertices 0 to 3 and upper 4 to 6, so 7 is the first vertex of lower.
    EXPECT_EQ(mesh.vertices[7].color, glm::vec4(0, 0, 0, 1)) << "the outline comes first within its slot";
    EXPECT_EQ(mesh.vertices.back().color, glm::vec4(0, 1, 0, 1));
    // Indices count from the start of the shared vertex list, not from each slot's own first
    // vertex.
    for (int index : mesh.indices) ASSERT_LT(index, static_cast<int>(mesh.vertices.size()));
    // The triangle's tip lies at its bone's length, turned up with the bone.
    ExpectNear(mesh.vertices[5].position, {1, 2}, "triangle tip in skeleton space");

    data->FindAnimation("blink")->Apply(pose, 0.6f);
    mesh = Build(pose);
    EXPECT_EQ(mesh.vertices.back().color, kGrey) << "the body is drawn last after the draw-order key";
    EXPECT_EQ(mesh.vertices.size(), 4u + 3u + 8u) << "the fist is an 8-point ellipse";

    // Dropping upper removes its 3 vertices, from 15 to 12.
    pose.FindSlot("upper")->color.a = 0;
    EXPECT_EQ(Build(pose).vertices.size(), 4u + 8u) << "a fully transparent slot is skipped";
}

TEST_F(SkeletonTest, FillPhaseTintsEveryVertexTowardTheFillColour) {
    Skeleton pose(Load());
    for (float phase : {0.0f, 0.5f, 1.0f}) {
        Mesh mesh = Build(pose, {glm::vec4(1), glm::vec4(1), phase});
        const glm::vec4 grey = mesh.vertices.front().color;
        // Linear blend from grey to white: phase 0 keeps 0.502, 0.5 gives about 0.751 and 1 gives
        // 1.
        const float expected = kGrey.r + (1 - kGrey.r) * phase;
        EXPECT_NEAR(grey.r, expected, 1e-4) << phase;
        EXPECT_FLOAT_EQ(grey.a, 1) << "alpha is kept";
        if (phase == 1.0f) {
            // Includes the black outline, which a multiplying tint could never turn white.
            for (const auto& v : mesh.vertices) EXPECT_EQ(glm::vec3(v.color), glm::vec3(1)) << "a full flash is all white";
        }
    }
}
