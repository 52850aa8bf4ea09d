/*
 * Runs the skeleton components on nodes inside a running engine and checks what a scene would see
 * of them: events, world positions, bone nodes, templates, meshes and drawn pixels. The tests
 * build an arm with MakeArm, advance it with StepFrames at 45 frames per second, and read the
 * results through the component, its nodes or its MeshRenderer. SkeletonAnimation poses the bones;
 * BoneFollower and SkeletonUtility tie nodes to those bones in either direction. The last two
 * tests cover when mesh vertices are filled and whose lists hold them.
 */
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Instantiate.h"
#include "skeleton/BoneFollower.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonUtility.h"

using skeleton::BoneFollower;
using skeleton::SkeletonAnimation;

namespace {
// The component gets its data path and animation before it is attached, so it joins the node
// already configured. The node takes ownership and the returned pointer is borrowed. An empty
// animation name leaves the arm with no animation set.
SkeletonAnimation* MakeArm(engine::Node* node, const char* animation = "", bool loop = false) {
    node->AddComponent<engine::MeshRenderer>();
    auto made = std::make_unique<SkeletonAnimation>();
    made->SetSkeletonDataPath("Skeleton/Arm");
    if (*animation) made->SetAnimation(animation, loop);
    return static_cast<SkeletonAnimation*>(node->AddComponent(std::move(made)));
}
// Drops z so that 3D node positions can be compared with the 2D values ExpectNear takes.
glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }
}  // namespace

TEST_F(SkeletonTest, ComponentPlaysFrameByFrameAndReportsEvents) {
    engine::Node* node = engine::Node::Create("Skeleton");
    SkeletonAnimation* arm = MakeArm(node, "swing", true);
    std::vector<std::string> events;
    arm->GetAnimationState().EventFired.Add([&](const skeleton::TrackEntry&, const skeleton::FiredEvent& e) { events.push_back(e.Name()); });
    int completions = 0;
    arm->GetAnimationState().Complete.Add([&](const skeleton::TrackEntry&) { ++completions; });
    EXPECT_FLOAT_EQ(arm->CurrentDuration(), 1.0f);

    engine.StepFrames(44);  // just short of one second at 45 frames per second
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "xing"}));
    // 46 frames make 46/45, about 1.02 seconds, so the end at 1 second has been crossed once and
    // the second loop has begun.
    engine.StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "xing", "dead", "begin"}));
    EXPECT_EQ(completions, 1);

    arm->SetTimeScale(0);
    const float before = arm->GetAnimationState().Current()->trackTime;
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(arm->GetAnimationState().Current()->trackTime, before) << "time scale 0 freezes the animation";

    auto* renderer = node->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->Vertices().size(), 19u) << "the mesh is refilled each frame";
    // Time is still frozen here, so the white vertex colour after the next frame comes from the
    // fill phase and not from a change of pose.
    arm->SetFillPhase(1);
    engine.StepFrames(1);
    EXPECT_EQ(glm::vec3(renderer->Vertices().front().color), glm::vec3(1));
}

TEST_F(SkeletonTest, SameAnimationNameKeepsPlayingAndSkinChangesReapply) {
    SkeletonAnimation* arm = MakeArm(engine::Node::Create("Skeleton"));
    // The loop flag is set before the name, so that swing starts out looping.
    arm->SetLoop(true);
    arm->SetAnimationName("swing");
    // 20 frames bring the track to about 0.44 seconds, so a restart by the repeated name below
    // would show as a drop to 0.
    engine.StepFrames(20);
    const float playing = arm->GetAnimationState().Current()->trackTime;
    arm->SetAnimationName("swing");
    EXPECT_FLOAT_EQ(arm->GetAnimationState().Current()->trackTime, playing) << "asking again for what plays restarts nothing";
    arm->SetLoop(false);
    arm->SetAnimationName("swing");
    EXPECT_FLOAT_EQ(arm->GetAnimationState().Current()->trackTime, 0) << "a new loop flag starts it again";

    // The order matters: the skin is changed first, the slots then go back to their setup pose
    // under the new skin, and the current animation is applied last, on top of that. The slot's
    // attachment must then carry the red skin's colour.
    ASSERT_TRUE(arm->SetSkin("red"));
    arm->SetSlotsToSetupPose();
    arm->ApplyCurrent();
    EXPECT_EQ(arm->GetSkeleton()->FindSlot("upper")->attachment->colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(arm->SetSkin("nope"));

    arm->ClearTracks();
    // With no current entry there is no animation to measure, and the duration reads as 0.
    EXPECT_FLOAT_EQ(arm->CurrentDuration(), 0);
    const float held = arm->FindBone("upper")->rotation;
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(arm->FindBone("upper")->rotation, held) << "a cleared state leaves the pose";
}

TEST_F(SkeletonTest, BoneWorldPositionsGoThroughTheNodeIncludingMirroring) {
    engine::Node* node = engine::Node::Create("Skeleton");
    node->SetLocalPosition({5, 1, 0});
    SkeletonAnimation* arm = MakeArm(node);
    // The hand is at (3, 2) in skeleton space, and the node's offset of (5, 1) makes that (8, 3).
    ExpectNear(XY(arm->BoneWorldPosition("hand")), {8, 3}, "placed");
    node->SetLocalScale({-1, 1, 1});
    // Mirroring turns the hand's x of 3 into -3 before the offset is added: 5 - 3 = 2. The y value
    // is unchanged.
    ExpectNear(XY(arm->BoneWorldPosition("hand")), {2, 3}, "facing left");
    // lower points along +x in the skeleton, and the mirrored node turns that to -x, which is 180
    // degrees in the world.
    EXPECT_NEAR(arm->BoneWorldRotation(*arm->FindBone("lower")), 180, 1e-3);
    ExpectNear(XY(arm->BoneWorldPosition("no such bone")), {5, 1}, "an unknown bone gives the node's position");
}

TEST_F(SkeletonTest, BoneFollowerTracksItsBoneAndOverrideDrivesIt) {
    engine::Node* node = engine::Node::Create("Skeleton");
    node->SetLocalPosition({5, 0, 0});
    node->SetLocalScale({-1, 1, 1});
    SkeletonAnimation* arm = MakeArm(node, "swing", true);
    engine::Node* follower = engine::Node::Create("Follower");
    auto made = std::make_unique<BoneFollower>();
    made->SetSkeletonAnimation(arm);
    made->SetBoneName("lower");
    auto* follow = static_cast<BoneFollower*>(follower->AddComponent(std::move(made)));
    engine.StepFrames(9);  // 0.2 s: upper has turned 18 degrees further
    ExpectNear(XY(follower->Position()), XY(arm->BoneWorldPosition("lower")), "follows the bone in world space");
    // The two angles may differ by whole turns, so the bone's angle is normalized before it is
    // compared with the node's.
    EXPECT_NEAR(follower->EulerAngles().z, engine::NormalizeDegrees(arm->BoneWorldRotation(*arm->FindBone("lower"))), 1e-2);

    follow->SetMode(BoneFollower::Mode::Override);
    // With upper at about 110 degrees after ten frames, lower needs a local rotation near -20 to
    // point up. The same direction is 90 degrees in the world because mirroring x leaves a
    // vertical axis alone.
    follower->SetEulerAngles({0, 0, 90});  // the lower arm's x axis points up in the world
    engine.StepFrames(1);
    const skeleton::Bone& lower = *arm->FindBone("lower");
    EXPECT_NEAR(arm->BoneWorldRotation(lower), 90, 1e-2) << "the node's rotation drives the bone";
    follow->SetMode(BoneFollower::Mode::Follow);
    engine.StepFrames(1);
    // -90 is lower's own setup rotation, far enough from the -20 or so that the override needed to
    // show that the override has let go.
    EXPECT_NEAR(arm->FindBone("lower")->rotation, -90, 1e-3) << "back in follow mode the animation drives it";
}

TEST_F(SkeletonTest, UtilityNodesMirrorTheBoneTreeAndOverrideByPath) {
    engine::Node* body = engine::Node::Create("Body");
    SkeletonAnimation* arm = MakeArm(body, "blink", true);  // keys no bone: the setup pose
    auto* utility = body->AddComponent<skeleton::SkeletonUtility>();
    // No frame has run yet: adding the utility component is enough to build the node tree, with
    // one path step per bone name.
    engine::Node* upper = body->Find("SkeletonUtility-Root/root/upper");
    engine::Node* hand = body->Find("SkeletonUtility-Root/root/upper/lower/hand");
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(utility->BoneNode("hand"), hand);
    ExpectNear(XY(hand->Position()), {3, 2}, "bone nodes sit on their bones");

    ASSERT_TRUE(utility->SetOverride("upper", true));
    // A local rotation of 0 replaces upper's setup 90. From (1, 0) its length of 2 now runs along
    // x to put lower at (3, 0), and the hand hangs 2 below that at (3, -2).
    upper->SetLocalEulerAngles({0, 0, 0});
    engine.StepFrames(1);
    ExpectNear(arm->GetSkeleton()->FindBone("hand")->WorldPosition(), {3, -2}, "the node turned the bone, children follow");
    ExpectNear(XY(hand->Position()), {3, -2}, "and their nodes with them");
    utility->SetOverride("upper", false);
    engine.StepFrames(1);
    ExpectNear(XY(hand->Position()), {3, 2}, "follow mode returns the bone to the animation");

    engine::Node* copy = engine::Instantiate(*body);
    // A follower that kept the pointer it was copied with would still track the original arm, so
    // the reference has to be the clone's own SkeletonAnimation.
    EXPECT_EQ(copy->Find("SkeletonUtility-Root/root/upper/lower")->GetComponent<BoneFollower>()->GetSkeletonAnimation(),
              copy->GetComponent<SkeletonAnimation>())
        << "a clone's bone nodes follow the clone";
    // A second tree built beside the copied one would show up here as another child.
    EXPECT_EQ(copy->Find("SkeletonUtility-Root")->ChildCount(), 1u) << "the copied hierarchy is adopted, not doubled";
}

TEST_F(SkeletonTest, TemplatesSetDataSkinAndAnimation) {
    nlohmann::json root = nlohmann::json::parse(R"({
        "name": "Unit", "children": [{"name": "Skeleton", "components": [
            {"type": "SkeletonAnimation", "skeletonData": "Skeleton/Arm", "initialSkinName": "red",
             "animationName": "hold", "loop": true, "timeScale": 2}]}]})");
    // The components get their settings from the JSON while the tree is built. Attaching with a
    // null parent puts the unit at the top level.
    engine::Node* unit = engine::Node::Attach(engine::BuildTree(root, "Unit.json"), nullptr);
    auto* arm = unit->Find("Skeleton")->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(arm->Valid());
    EXPECT_EQ(arm->GetSkeleton()->GetSkin()->name, "red");
    EXPECT_EQ(arm->AnimationName(), "hold");
    EXPECT_TRUE(arm->Loop());
    // 45 frames are 1 second, doubled by the time scale to 2. That is also the length of hold, so
    // the check shows that track time keeps counting and does not wrap when the animation loops.
    engine.StepFrames(45);
    EXPECT_NEAR(arm->GetAnimationState().Current()->trackTime, 2.0f, 1e-3) << "time scale 2";
}

TEST_F(SkeletonTest, MeshIsFilledOnlyWhenDrawnOrReadAndCloneFillsItsOwn) {
    engine::Node* node = engine::Node::Create("Skeleton");
    SkeletonAnimation* arm = MakeArm(node, "swing", true);
    auto* renderer = node->GetComponent<engine::MeshRenderer>();
    engine.StepFrames(3);
    EXPECT_TRUE(renderer->IsStale()) << "no frame drew it, so nothing was filled";
    // Vertices() is not a plain getter: on a stale mesh it fills the lists from the current pose,
    // and it clears the stale mark, as the next check shows.
    EXPECT_EQ(renderer->Vertices().size(), 19u) << "reading fills it from the pose";
    EXPECT_FALSE(renderer->IsStale());

    // The interface sits at an offset inside the component; the cached cast keeps it.
    engine::MeshSource* source = node->GetComponent<engine::MeshSource>();
    EXPECT_EQ(source, static_cast<engine::MeshSource*>(arm));
    // The hit is asked for twice and so is the miss below, so a repeated lookup has to give the
    // same answer as the first, null included.
    EXPECT_EQ(node->GetComponent<engine::MeshSource>(), source);
    EXPECT_EQ(node->GetComponent<BoneFollower>(), nullptr);
    EXPECT_EQ(node->GetComponent<BoneFollower>(), nullptr);

    engine::Node* copy = engine::Instantiate(*node);
    auto* copied = copy->GetComponent<engine::MeshRenderer>();
    // Set on the copy alone, so a mesh filled from the wrong skeleton would show the wrong colour
    // on one of the two renderers.
    copy->GetComponent<SkeletonAnimation>()->SetFillPhase(1);
    engine.StepFrames(1);
    ASSERT_EQ(copied->Vertices().size(), 19u);
    EXPECT_EQ(glm::vec3(copied->Vertices().front().color), glm::vec3(1)) << "filled by the copy's own skeleton";
    EXPECT_NE(glm::vec3(renderer->Vertices().front().color), glm::vec3(1)) << "the original keeps its own tint";

    // The copy's vertices were read above, so its lists already hold a pose when the source goes.
    engine::Component::Destroy(copy->GetComponent<SkeletonAnimation>());
    engine.StepFrames(1);
    EXPECT_EQ(copied->Vertices().size(), 19u) << "with its source gone the mesh keeps what it holds";
}

TEST_F(SkeletonTest, DrawnMeshesShareScratchListsAndShowWhatTheirOwnListsShow) {
    engine::RegisterRenderComponents();
    engine::RenderModule& render = engine::InstallRender(engine, true);
    engine::Node* camera = engine::Node::Create("Camera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
    std::vector<engine::MeshRenderer*> renderers;
    for (float x : {-4.0f, 2.0f}) {
        engine::Node* node = engine::Node::Create("Skeleton");
        node->SetPosition({x, 0, 0});
        MakeArm(node, "swing", true);
        renderers.push_back(node->GetComponent<engine::MeshRenderer>());
    }
    // Tinting one figure makes the two differ, so vertices left in the shared lists by one and
    // drawn for the other would change the picture.
    renderers[1]->GetNode()->GetComponent<SkeletonAnimation>()->SetFillPhase(1);
    engine.StepFrames(10);

    std::vector<std::uint8_t> drawn, read;
    render.DrawFrame();
    ASSERT_TRUE(render.GetDisplay().ReadPixels(drawn));
    for (engine::MeshRenderer* renderer : renderers) {
        EXPECT_TRUE(renderer->IsStale()) << "posed for the picture only: nothing kept";
        EXPECT_EQ(renderer->Vertices().size(), 19u);  // now into its own lists
        EXPECT_FALSE(renderer->IsStale());
    }
    // No frame is stepped between the two draws, so both show the same pose. The first picture
    // came from the shared lists, the second from the lists that reading filled, and the pixels
    // must match exactly.
    render.DrawFrame();
    ASSERT_TRUE(render.GetDisplay().ReadPixels(read));
    EXPECT_TRUE(drawn == read) << "the shared lists draw each figure as its own lists do";
    EXPECT_EQ(render.Stats().renderers, 2);

    // Drawn but never read, a mesh whose skeleton goes keeps the last pose to show.
    engine::Node* node = engine::Node::Create("Skeleton");
    MakeArm(node, "swing", true);
    engine.StepFrames(2);
    render.DrawFrame();
    // Drawing left nothing in this mesh's own lists, so the last pose has to be stored there
    // before the skeleton is gone, or the read below would find no vertices.
    engine::Component::Destroy(node->GetComponent<SkeletonAnimation>());
    engine.StepFrames(1);
    EXPECT_EQ(node->GetComponent<engine::MeshRenderer>()->Vertices().size(), 19u);
}
