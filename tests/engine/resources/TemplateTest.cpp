/*
 * Exercises building node trees from JSON templates, copying live trees, loading assets
 * asynchronously and switching scenes. Each test has its own engine on the "engine" fixture
 * content. Linker components do most of the observing: the label shows that fields were read, the
 * target that references were resolved or remapped, and the wake count whether the component woke.
 * Async loads and scene loads finish only as frames are stepped, so those tests check the state
 * both before and after StepFrames.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "Linker.h"

using namespace engine;

class TemplateTest : public ::testing::Test {
protected:
    // This runs before each test, so Linker is registered again under the same name whenever
    // several tests share a process.
    void SetUp() override {
        Linker::Register();
        InstallResources(engine);
    }
    Engine engine{FixtureConfig("engine")};
};

TEST_F(TemplateTest, BuildsTreeWithFieldsLayersAndReferences) {
    Node* unit = Instantiate("Prefab/Unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Layer(), 9);
    EXPECT_EQ(unit->Position(), glm::vec3(1, 2, 0));
    auto* linker = unit->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->label, "unit");
    EXPECT_EQ(linker->target.Get(), unit->Find("Model/AimPoint"));
    EXPECT_EQ(unit->Find("Model/AimPoint")->Tag(), "Head");
    EXPECT_EQ(linker->awakes, 1);
    Node* hidden = unit->Find("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetComponent<Linker>()->awakes, 0) << "an inactive node's components do not wake";
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
    Node* squad = Instantiate("Prefab/Squad");
    Node* leader = squad->Find("Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->LocalPosition(), glm::vec3(5, 0, 0));
    // Squad holds a nested unit, so the target is compared with the node found from the leader,
    // not from the squad's root.
    EXPECT_EQ(leader->GetComponent<Linker>()->target.Get(), leader->Find("Model/AimPoint"))
        << "a nested template's references point into its own instance";
    EXPECT_FALSE(squad->Find("Follower")->ActiveSelf());
}

TEST_F(TemplateTest, FaultsNameTheFileAndPlace) {
    struct Case {
        const char* path;
        std::vector<const char*> mentions;
    };
    // Each case pairs a template with fragments its error text must contain: the file name and the
    // details that locate the fault.
    const Case cases[] = {
        {"Prefab/UnknownType", {"UnknownType.json", "Inner", "NoSuchComponent"}},
        {"Prefab/Malformed", {"Malformed.json", "line 2"}},
        {"Prefab/BadRef", {"BadRef.json", "Nowhere"}},
    };
    for (const Case& c : cases) {
        try {
            Instantiate(c.path);
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.path << " should fail";
        } catch (const ContentError& e) {
            for (const char* mention : c.mentions) EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
    Log::ClearCapture();
    // A missing resource is not a content error: the result is null with a warning in the log, and
    // no exception.
    EXPECT_EQ(Instantiate("Prefab/Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("resource not found: Prefab/Missing", LogLevel::Warning));
    EXPECT_EQ(Resources::Get().Load<NodeTemplate>("../outside"), nullptr);
}

TEST_F(TemplateTest, CloneIsDeepAndRemapsInternalReferences) {
    Node* original = Instantiate("Prefab/Unit");
    Node* outside = Node::Create("Outside");
    // Gives the original a reference that leaves its own tree. One copy then covers both rules:
    // the unit's inner target is redirected into the copy, while this one is kept.
    original->Find("Hidden")->GetComponent<Linker>()->target = outside;
    original->SetLocalPosition({7, 0, 0});
    Node* copy = Instantiate(*original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Position(), glm::vec3(7, 0, 0));
    EXPECT_EQ(copy->GetComponent<Linker>()->target.Get(), copy->Find("Model/AimPoint"));
    EXPECT_EQ(copy->Find("Hidden")->GetComponent<Linker>()->target.Get(), outside) << "outside references stay";
    EXPECT_EQ(copy->GetComponent<Linker>()->label, "unit");
    EXPECT_TRUE(copy->GetComponent<Linker>()->HasAwoken());
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
    // With the original destroyed and a frame passed, the copy's target must still resolve within
    // its own tree.
    Node::Destroy(original);
    engine.StepFrames(1);
    EXPECT_EQ(copy->GetComponent<Linker>()->target.Get(), copy->Find("Model/AimPoint"));
}

TEST_F(TemplateTest, AsyncLoadCompletesOnALaterFrameAndUnusedAssetsAreReleased) {
    Resources& resources = Resources::Get();
    auto request = resources.LoadAsync<NodeTemplate>("Prefab/Unit");
    EXPECT_FALSE(request->isDone);
    engine.StepFrames(1);
    ASSERT_TRUE(request->isDone);
    ASSERT_NE(request->asset, nullptr);
    EXPECT_TRUE(resources.IsCached(typeid(NodeTemplate), "Prefab/Unit"));
    EXPECT_EQ(resources.UnloadUnused(), 0u) << "the request still holds it";
    // The request's hold on the asset is the last one, so dropping it lets the next UnloadUnused
    // release exactly one.
    request.reset();
    EXPECT_EQ(resources.UnloadUnused(), 1u);
    EXPECT_FALSE(resources.IsCached(typeid(NodeTemplate), "Prefab/Unit"));
}

TEST_F(TemplateTest, SceneLoadsAtEndOfFrameAndSurvivorsStay) {
    engine.Scenes().LoadScene("Demo");
    // LoadScene only asks for the change: the active scene has no World until a frame has been
    // stepped.
    EXPECT_EQ(engine.Scenes().Active().Find("World"), nullptr);
    engine.StepFrames(1);
    Node* camera = engine.Scenes().Active().Find("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetComponent<Linker>()->target.Get(), engine.Scenes().Active().Find("World/Hero/Model"));

    Node* keeper = Node::Create("Keeper");
    keeper->DontDestroyOnLoad();
    // A Ref tests false once its node is gone, so it can be checked after the scene change, when a
    // raw pointer would dangle.
    Ref<Node> world(engine.Scenes().Active().Find("World"));
    engine.Scenes().LoadScene("Other");
    engine.StepFrames(1);
    EXPECT_FALSE(world);
    EXPECT_EQ(engine.Scenes().Active().Name(), "Other");
    EXPECT_NE(engine.Scenes().Active().Find("OtherRoot"), nullptr);
    EXPECT_EQ(engine.Scenes().Persistent().Find("Keeper"), keeper);

    Log::ClearCapture();
    // A scene that cannot be found is reported as a logged error during the next frame, not thrown
    // to the caller.
    engine.Scenes().LoadScene("NoSuchScene");
    engine.StepFrames(1);
    EXPECT_TRUE(Log::Contains("NoSuchScene", LogLevel::Error));
}
