// The battle background's pieces driven frame by frame: drifting decorations that
// wrap, looping layers that recycle their tiles, parallax layers, faulty content,
// the shipped looks, and the home scene's row of figures.
#include <algorithm>
#include <string>

#include "ServicesFixture.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/framework/TimeManager.h"
#include "game/services/BackGroundManager.h"
#include "game/services/BgModelMove.h"

using TarnGame::BackGroundManager;
using TarnGame::Direction;

namespace {

// Builds rows by hand, outside any manager, so nothing moves until a test calls Update itself.
class BackgroundTest : public ServicesTest {
protected:
    // A drifting row of `count` empty decorations under a fresh parent.
    TarnGame::MovingObject Row(int count, float distance, Direction direction) {
        TarnGame::MovingObject row;
        row.parent = engine::Node::Create("Row");
        row.prefabArray = {"Prefab/Background/Cell"};
        row.count = count;
        row.distance = distance;
        row.moveDirection = direction;
        // Init returns the faults it found, and a row built from good content has none.
        EXPECT_TRUE(row.Init().empty());
        return row;
    }
    // The positions come in list order, not from left to right: a node that has wrapped keeps its
    // index, so after a wrap the first entry can be the largest.
    static std::vector<float> Xs(const TarnGame::MovingObject& row) {
        std::vector<float> xs;
        for (const auto& node : row.transformList) xs.push_back(node.Get()->LocalPosition().x);
        return xs;
    }
    // Looks for part of a message at any log level, because faults are recognised by the names
    // they mention.
    bool Logged(const std::string& part) const {
        const auto& lines = engine::Log::Captured();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text.find(part) != std::string::npos; });
    }
};

TEST_F(BackgroundTest, ADriftingRowStartsCentredAndTheLeaverReentersBehindItsNeighbour) {
    TarnGame::MovingObject row = Row(4, 2.0f, Direction::Left);
    // The first node stands half the count, rounded down, times the spacing to the left: 4 nodes
    // at spacing 2 start at -4, and 3 nodes at spacing 1 start at -1. The limits are the first and
    // last of these places.
    EXPECT_EQ(Xs(row), (std::vector<float>{-4, -2, 0, 2}));
    EXPECT_FLOAT_EQ(row.minShift, -4.0f);
    EXPECT_FLOAT_EQ(row.maxShift, 2.0f);

    // One frame of drift takes the first node past minShift: it comes back a spacing
    // to the right of the last one (its neighbour in the ring).
    engine.StepFrames(1);
    // Read after the step, so that it is the frame time the following Update drifts by.
    const float dx = TarnGame::TimeManager::FrameTime();
    row.Update();
    const std::vector<float> xs = Xs(row);
    // The last node has only drifted, to 2 - dx. The first would be at -4 - dx, past the limit,
    // and is set to 4 - dx instead, measured from the drifted neighbour so that the spacing stays
    // exactly 2.
    EXPECT_NEAR(xs[3], 2.0f - dx, 1e-5f);
    EXPECT_NEAR(xs[0], xs[3] + 2.0f, 1e-5f);
    EXPECT_NEAR(xs[1], -2.0f - dx, 1e-5f);
}

TEST_F(BackgroundTest, ARowDriftingRightWrapsToTheFrontOfTheFirst) {
    TarnGame::MovingObject row = Row(3, 1.0f, Direction::Right);  // -1, 0, 1
    engine.StepFrames(1);
    row.Update();
    const std::vector<float> xs = Xs(row);
    // The last node drifts to 1 + dx, past the limit of 1, and lands at -2 + dx, one spacing
    // before the first node at -1 + dx.
    EXPECT_NEAR(xs[2], xs[0] - 1.0f, 1e-5f);
}

TEST_F(BackgroundTest, LoopLayersRecycleTilesAheadOfTheCameraBothWaysAndNeedTwoTiles) {
    engine::Node* root = engine::Node::Create("Layer");
    // The tiles stand at -15, -5, 5 and 15.
    for (int i = 0; i < 4; ++i) engine::Node::Create("Tile", root)->SetPosition({i * 10.0f - 15.0f, 2.0f, 0.0f});
    TarnGame::LoopBackgroundLayerObject layer;
    layer.rootLayerTransform = root;
    ASSERT_TRUE(layer.Init(10.0f, 10.0f));  // maxOffset 15
    EXPECT_EQ(layer.transformWidthArray, (std::vector<float>{10, 10, 10, 10}));

    layer.DoUpdate(5.0f, Direction::Right);  // the tile at -15 is 20 behind
    // Being 20 behind, it is beyond the offset of 15 and goes one width past the rightmost tile:
    // 15 + 10 = 25. It stays child 0, since recycling changes its position and not its place among
    // the children.
    EXPECT_FLOAT_EQ(root->GetChild(0)->Position().x, 25.0f);
    EXPECT_FLOAT_EQ(root->GetChild(0)->Position().y, 2.0f);
    // The camera walks back: the same tile returns to the left.
    layer.DoUpdate(-5.0f, Direction::Left);
    // The tile at 25 is now 30 ahead of the camera at -5, so it goes one width to the left of the
    // tile at -5.
    EXPECT_FLOAT_EQ(root->GetChild(0)->Position().x, -15.0f);

    engine::Node* single = engine::Node::Create("Single");
    engine::Node::Create("Tile", single)->SetPosition({-100.0f, 0, 0});
    TarnGame::LoopBackgroundLayerObject lonely;
    lonely.rootLayerTransform = single;
    // One tile cannot close the gap it would leave, so Init refuses the layer. DoUpdate must then
    // leave it alone, even with the tile 150 behind the camera.
    EXPECT_FALSE(lonely.Init(10.0f, 0.0f));
    lonely.DoUpdate(50.0f, Direction::Right);
    EXPECT_FLOAT_EQ(single->GetChild(0)->Position().x, -100.0f);
}

// The lists are filled by hand and no frame is stepped, so only the two direct calls move
// anything. The far layer covers half the camera's way, while the sky follows it fully and keeps
// its height and depth.
TEST_F(BackgroundTest, LayersScaleWithTheZoomAndSlideWithTheCamera) {
    engine::Node* background = engine::Node::Create("Background");
    engine::Node* far = engine::Node::Create("Far", background);
    engine::Node* sky = engine::Node::Create("Sky", background);
    far->SetLocalPosition({0.0f, 3.0f, 0.0f});
    sky->SetPosition({0.0f, 4.0f, 1.0f});
    auto* manager = background->AddComponent<BackGroundManager>();
    manager->layerScaleObjectList.push_back({far, 0.005f});
    manager->moveWithCameraObject.transformArray.emplace_back(sky);

    manager->LayerScaleAndMove(0.0f, 10.0f, Direction::Right);
    EXPECT_EQ(far->LocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(far->LocalPosition().x, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(far->LocalPosition().y, 3.0f);
    EXPECT_EQ(sky->Position(), glm::vec3(10.0f, 4.0f, 1.0f));
    manager->LayerScaleAndMove(1.0f, 10.0f, Direction::Right);
    // A zoom of 1 gives 1 + 0.0065 = 1.0065, while a zoom of 0 left the scale at exactly 1.
    EXPECT_FLOAT_EQ(far->LocalScale().x, 1.0f + 0.005f * 1.3f);
}

// Each fault must be logged with enough to find it in the content, and none may stop the parts
// beside it: the good ground strip still gets its 3 cells and the far layer still moves.
TEST_F(BackgroundTest, FaultyContentIsNamedAndTheRestOfTheBackgroundStillWorks) {
    engine::Node* made = engine::Instantiate("Prefab/Background/Broken");
    ASSERT_NE(made, nullptr);
    // The faults are looked for only after the new background has had frames to set itself up.
    engine.StepFrames(2);
    EXPECT_TRUE(Logged("Prefab/Background/Broken")) << "the template is named";
    EXPECT_TRUE(Logged("names no node at 'Hills'"));
    EXPECT_TRUE(Logged("the ground cell 'Prefab/Background/NoSuchCell' does not load"));
    EXPECT_EQ(made->Find("Ground")->ChildCount(), 3u);  // the good strip is laid
    auto* manager = made->GetComponent<BackGroundManager>();
    manager->LayerScaleAndMove(0.0f, 10.0f, Direction::Right);
    EXPECT_FLOAT_EQ(made->Find("Far")->LocalPosition().x, 2.0f);
}

// Seven figures stand 3.5 apart, so three slots on each side give limits of 10.5. They are first
// laid out from the middle to the right, which puts figures 4 to 6 beyond the limit; each comes
// back by 7 * 3.5 = 24.5, as 14 becomes -10.5 for figure 4.
TEST_F(BackgroundTest, TheHomeRowSpacesSevenFiguresLiftsTheMiddleAndStepsWithTheCarousel) {
    engine::Node* row = engine::Node::Create("BgModels");
    for (const char* name : TarnGame::BgModelMove::kModelNames) engine::Node::Create(name, row);
    auto* models = row->AddComponent<TarnGame::BgModelMove>();
    // The wraps take one frame each, so three of these five frames go to them.
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(models->minShift, -10.5f);
    EXPECT_FLOAT_EQ(models->maxShift, 10.5f);
    EXPECT_NEAR(row->Find("ren")->Position().y, 1.0f - 0.6f / 15.0f, 1e-4f);
    // The three past the right end came round to the left, one a frame, and the
    // row then stays put.
    EXPECT_NEAR(row->Find("ren (6)")->Position().x, 0.6f - 3.5f, 1e-4f);
    EXPECT_NEAR(row->Find("ren (4)")->Position().x, 0.6f - 10.5f, 1e-4f);
    EXPECT_NEAR(row->Find("ren (3)")->Position().x, 0.6f + 10.5f, 1e-4f);
    engine.StepFrames(3);
    // The two figures at the ends must not keep trading sides once the row has settled.
    EXPECT_NEAR(row->Find("ren (3)")->Position().x, 0.6f + 10.5f, 1e-4f);
    EXPECT_NEAR(row->Find("ren (4)")->Position().x, 0.6f - 10.5f, 1e-4f);

    models->ModelMove(-1);
    engine.StepFrames(45);
    // One step moves the row's own node by one spacing. The move takes time, and 45 frames are
    // enough for it to end exactly on the slot.
    EXPECT_FLOAT_EQ(row->Position().x, -3.5f);
}

// The looks the battle picks between: each builds without a fault, and has the
// layers a parallax needs.
class ShippedBackgroundTest : public ServicesTest {
protected:
    // Runs on the shipped content instead of the fixture's default.
    ShippedBackgroundTest() : ServicesTest(kShipped) {}
};

TEST_F(ShippedBackgroundTest, EachLookHasItsLayersAtDifferentDistancesAGroundAndDrift) {
    for (const char* name : {"BG0", "BG1", "BG2"}) {
        // Cleared for each look, so that an error found below belongs to the one just built.
        engine::Log::ClearCapture();
        engine::Node* made = engine::Instantiate(std::string("Prefab/Background/") + name);
        ASSERT_NE(made, nullptr) << name;
        engine.StepFrames(1);
        for (const auto& line : engine::Log::Captured()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        auto* manager = made->GetComponent<BackGroundManager>();
        ASSERT_NE(manager, nullptr) << name;
        std::vector<float> distances;
        for (const auto& layer : manager->layerScaleObjectList) {
            EXPECT_NE(layer.layerRoot.Get(), nullptr) << name;
            distances.push_back(layer.virtualDistance);
        }
        std::sort(distances.begin(), distances.end());
        // Counts the different distances: unique drops only neighbouring repeats, hence the sort
        // before it. Distances 1, 2, 2, 3 would count as 3 and pass.
        EXPECT_GE(std::unique(distances.begin(), distances.end()) - distances.begin(), 3) << name;
        EXPECT_GE(manager->loopBackgroundConfig.loopBackgroundLayerList.size(), 3u) << name;
        // Asserted rather than expected, because the next line reads the first entry.
        ASSERT_FALSE(manager->tiledGroundObjectList.empty()) << name;
        EXPECT_GT(manager->tiledGroundObjectList[0].parent.Get()->ChildCount(), 0u) << name;
        ASSERT_FALSE(manager->movingObjectList.empty()) << name;
        EXPECT_FALSE(manager->movingObjectList[0].transformList.empty()) << name;
        engine::Node::Destroy(made);
        // A frame passes after the removal, before the next look is built.
        engine.StepFrames(1);
    }
}

}  // namespace
