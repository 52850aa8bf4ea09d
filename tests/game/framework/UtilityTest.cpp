/*
 * Checks the framework's small helpers for vectors, node trees, maps and outgoing links against
 * literal results. The plain TEST cases call static functions on local values, while the
 * FrameworkTest cases build nodes or a framework object and step frames through the fixture's
 * engine. The link case fills in the settings first, because the store and mail addresses are put
 * together from them.
 */
#include "FrameworkFixture.h"
#include "engine/core/Node.h"
#include "game/framework/DictionaryExtension.h"
#include "game/framework/ExtensionMethods.h"
#include "game/framework/PoolObject.h"
#include "game/framework/TarnGameFramework.h"
#include "game/framework/TransformExtension.h"
#include "game/framework/Utility.h"

using namespace TarnGame;

TEST(ExtensionMethods, VectorOperations) {
    const glm::vec3 v{-1, 2, 3};
    EXPECT_EQ(ExtensionMethods::ResetZ(v), glm::vec3(-1, 2, 0));
    EXPECT_EQ(ExtensionMethods::AbsX(v), glm::vec3(1, 2, 3));
    EXPECT_EQ(ExtensionMethods::OverturnX(v), glm::vec3(1, 2, 3));
    EXPECT_EQ(ExtensionMethods::OverturnY(v), glm::vec3(-1, -2, 3));
    EXPECT_EQ(ExtensionMethods::ToVector3(ExtensionMethods::ToVector2(v)), glm::vec3(-1, 2, 0));
    // Axis values 0, 1 and 2 replace x, y and z; 3 and -1 name no component and must give the
    // vector back unchanged.
    const std::pair<int, glm::vec3> axes[] = {
        {0, {9, 2, 3}}, {1, {1, 9, 3}}, {2, {1, 2, 9}}, {3, {1, 2, 3}}, {-1, {1, 2, 3}}};
    for (const auto& [axis, expected] : axes)
        EXPECT_EQ(ExtensionMethods::ModifyAxis({1, 2, 3}, static_cast<Axis>(axis), 9), expected) << axis;
}

TEST_F(FrameworkTest, FindDeepChildSearchesDepthFirstInChildOrder) {
    engine::Node* root = engine::Node::Create("Root");
    engine::Node* first = engine::Node::Create("Arm", root);
    engine::Node* second = engine::Node::Create("Leg", root);
    // Both leaves are named Body, and the one under Leg is nearer to the root. A search level by
    // level would return that one, so getting this deeper one shows that Arm's branch is finished
    // before Leg is entered.
    engine::Node* deep = engine::Node::Create("Body", engine::Node::Create("Hand", first));
    engine::Node::Create("Body", second);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root, "Body"), deep);
    // A path with a slash may start at any depth: Hand is a grandchild of the root, not its child.
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root, "Hand/Body"), deep);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root, "Leg"), second);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root, "Tail"), nullptr);
    EXPECT_FALSE(ExtensionMethods::HasComponent<PoolObject>(deep));
    deep->AddComponent<PoolObject>();
    EXPECT_TRUE(ExtensionMethods::HasComponent<PoolObject>(deep));

    // The layer set on the root has to reach a node three levels below it.
    Utility::SetLayerId(root, 9);
    EXPECT_EQ(deep->Layer(), 9);
    TransformExtension::DestroyChildren(root);
    // The count is read after a frame has run, so the check holds whether the children go at once
    // or at the frame's end.
    engine.StepFrames(1);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST(DictionaryExtension, AddOrReplaceInsertsOrOverwrites) {
    std::map<std::string, int> names;
    // The inner call's result is the outer call's target, so names ends with 2 only if the map is
    // handed back by reference.
    DictionaryExtension::AddOrReplace(DictionaryExtension::AddOrReplace(names, "tone", 1), "tone", 2);
    EXPECT_EQ(names, (std::map<std::string, int>{{"tone", 2}}));
}

TEST_F(FrameworkTest, OutwardActionsOpenEscapedUrlsFromTheSettings) {
    // A space becomes %20 and not a plus sign, and the exclamation mark is escaped as well.
    EXPECT_EQ(Utility::MyEscapeURL("To the developer team!"), "To%20the%20developer%20team%21");
    EXPECT_EQ(Utility::MyEscapeURL("a+b&c"), "a%2Bb%26c");

    TarnGameFramework* framework = TarnGameFramework::Create("Prefab/FrameworkNoData");
    framework->settings = {"store.example.invalid", "com.example.bow", "Bow Stand"};
    // Switched on first, so that the false read at the end must come from the calls in between.
    framework->SetAllowRateUsPopup(true);
    Utility::RateUs();
    Utility::SendEmail("dev@bowstand.invalid");
    // The opened links are compared in call order, the store page before the mail. Subject and
    // body arrive escaped, with %3A for the colon and %0A for a line break, and the version closes
    // the body.
    EXPECT_EQ(engine::UrlOpener::Opened(),
              (std::vector<std::string>{"https://store.example.invalid/store/apps/details?id=com.example.bow",
                                        "mailto:dev@bowstand.invalid?subject=To%3ABow%20Stand&body=To%20the%20"
                                        "developer%20team%21%0A%0ABow%20Stand%20" +
                                            std::string(Utility::Version())}));
    EXPECT_FALSE(Utility::Version().empty());
    EXPECT_FALSE(framework->AllowRateUsPopup());
    EXPECT_EQ(engine::Preferences::GetInt("allow_rate_us"), -1);
}
