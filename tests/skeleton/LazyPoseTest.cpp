#include <cstring>
#include <iterator>
#include <string>

#include <box2d/box2d.h>

#include "SkeletonFixture.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonRagdoll2D.h"

using skeleton::SkeletonAnimation;

namespace {

// Two arms on the same spot playing the same script. The eager one has a listener
// on its finished pose, so every frame poses all its bones at once; the lazy one
// has none and poses its bones only when something reads them.
struct Twins {
    SkeletonAnimation* eager;
    SkeletonAnimation* lazy;

    void Both(auto&& change) {
        change(*eager);
        change(*lazy);
    }
};

SkeletonAnimation* MakeTwin(const char* name) {
    engine::Node* node = engine::Node::Create(name);
    node->SetLocalPosition({1.5f, -2.0f, 0.0f});
    node->SetLocalScale({-1.0f, 1.0f, 1.0f});
    node->AddComponent<engine::MeshRenderer>();
    auto made = std::make_unique<SkeletonAnimation>();
    made->SetSkeletonDataPath("Skeleton/Arm");
    made->SetAnimation("swing", true);
    return static_cast<SkeletonAnimation*>(node->AddComponent(std::move(made)));
}

Twins MakeTwins() {
    Twins twins{MakeTwin("Eager"), MakeTwin("Lazy")};
    twins.eager->UpdateComplete.Add([](SkeletonAnimation&) {});
    return twins;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every local and world value of every bone, the slots and the mesh, bit for bit.
void ExpectSamePose(SkeletonAnimation& eager, SkeletonAnimation& lazy, const std::string& when) {
    const auto& want = eager.GetSkeleton()->Bones();
    const auto& got = lazy.GetSkeleton()->Bones();
    for (std::size_t i = 0; i < want.size(); ++i) {
        const skeleton::Bone& w = want[i];
        const skeleton::Bone& g = got[i];
        const float wantValues[] = {w.x, w.y, w.rotation, w.scaleX, w.scaleY, w.a, w.b, w.c, w.d, w.worldX, w.worldY};
        const float gotValues[] = {g.x, g.y, g.rotation, g.scaleX, g.scaleY, g.a, g.b, g.c, g.d, g.worldX, g.worldY};
        for (std::size_t k = 0; k < std::size(wantValues); ++k)
            EXPECT_TRUE(SameBits(wantValues[k], gotValues[k])) << when << ": bone " << w.data->name << " value " << k << " "
                                                                << wantValues[k] << " vs " << gotValues[k];
    }
    const auto& wantSlots = eager.GetSkeleton()->Slots();
    const auto& gotSlots = lazy.GetSkeleton()->Slots();
    for (std::size_t i = 0; i < wantSlots.size(); ++i) {
        EXPECT_EQ(wantSlots[i].attachment, gotSlots[i].attachment) << when << ": slot " << i;
        EXPECT_EQ(wantSlots[i].color, gotSlots[i].color) << when << ": slot " << i;
    }
    EXPECT_EQ(eager.GetSkeleton()->DrawOrder(), lazy.GetSkeleton()->DrawOrder()) << when;
    const auto& wantMesh = eager.GetComponent<engine::MeshRenderer>()->Vertices();
    const auto& gotMesh = lazy.GetComponent<engine::MeshRenderer>()->Vertices();
    ASSERT_EQ(wantMesh.size(), gotMesh.size()) << when;
    for (std::size_t i = 0; i < wantMesh.size(); ++i)
        EXPECT_TRUE(SameBits(wantMesh[i].position.x, gotMesh[i].position.x) && SameBits(wantMesh[i].position.y, gotMesh[i].position.y))
            << when << ": vertex " << i;
}

}  // namespace

TEST_F(SkeletonTest, BonesPosedOnReadMatchBonesPosedEveryFrame) {
    Twins twins = MakeTwins();
    engine.StepFrames(7);
    ExpectSamePose(*twins.eager, *twins.lazy, "playing");

    // Frames go by unread, then the animation changes before anything reads the
    // bones: they still show the frame's pose of the old one.
    engine.StepFrames(3);
    twins.Both([](SkeletonAnimation& a) { a.SetAnimation("ease", false); });
    ExpectSamePose(*twins.eager, *twins.lazy, "replaced, not yet updated");

    engine.StepFrames(50);
    ExpectSamePose(*twins.eager, *twins.lazy, "a one-shot held at its end");

    twins.Both([](SkeletonAnimation& a) { a.SetAnimation("blink", true); });
    for (int frame = 0; frame < 45; frame += 9) {
        engine.StepFrames(9);
        ExpectSamePose(*twins.eager, *twins.lazy, "attachments, colour and draw order at frame " + std::to_string(frame));
    }

    // Cleared after unread frames: the pose stays the last one the animation gave.
    twins.Both([](SkeletonAnimation& a) { a.SetAnimation("hold", true); });
    engine.StepFrames(4);
    twins.Both([](SkeletonAnimation& a) { a.ClearTracks(); });
    engine.StepFrames(4);
    ExpectSamePose(*twins.eager, *twins.lazy, "cleared");

    // A turn given to a bone read from the skeleton lasts until the animation poses again.
    twins.Both([](SkeletonAnimation& a) { a.FindBone("upper")->rotation = 33.0f; });
    twins.Both([](SkeletonAnimation& a) { a.ApplyCurrent(); });
    ExpectSamePose(*twins.eager, *twins.lazy, "a bone turned by hand");
}

TEST_F(SkeletonTest, RagdollTakesOverAPoseLeftForItsFirstRead) {
    Twins twins = MakeTwins();
    auto* ragdoll = twins.lazy->GetNode()->AddComponent<skeleton::SkeletonRagdoll2D>();
    engine.StepFrames(11);
    twins.Both([](SkeletonAnimation& a) { a.SetAnimation("ease", true); });
    engine.StepFrames(6);  // unread since the change

    ASSERT_TRUE(ragdoll->Apply());
    for (const char* bone : {"root", "upper", "lower", "hand"}) {
        const glm::vec3 want = twins.eager->BoneWorldPosition(bone);
        const b2Vec2 body = ragdoll->BodyOf(bone)->GetPosition();
        EXPECT_TRUE(SameBits(body.x, want.x) && SameBits(body.y, want.y)) << bone << " starts where the pose has it";
    }
    engine.StepFrames(20);
    ragdoll->Remove();
    twins.Both([](SkeletonAnimation& a) { a.SetAnimation("swing", true); });
    engine.StepFrames(5);
    ExpectSamePose(*twins.eager, *twins.lazy, "the animation has the bones again");
}
