/*
 * Checks where rectangles land for given anchors, pivots, sizes and offsets, and which scale a
 * screen size gives. The fixture centres a panel on a canvas, and the tests hang children on it
 * and compare their corners on screen or in the rectangle's own space. Many checks read straight
 * after a setter, with no frame stepped, so they also require a rectangle to be current at once.
 * Many expected corners are worked out from the panel's place and size; changing it means working
 * them out again.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

// Corners 0 and 2 are taken as bottom-left and top-right, which describes the whole rectangle only
// while it is not rotated. Depth is dropped.
UiRect WorldRect(const RectTransform& rect) {
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

// Compares each edge separately, so a failure tells which one is off; the tolerance absorbs
// rounding from summed positions.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max, const char* label) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << label;
}

}  // namespace

class RectTransformTest : public UiTest {
protected:
    void SetUp() override {
        // Has to come first: it sets the engine up and registers the components that MakeCanvas
        // adds.
        UiTest::SetUp();
        canvas = MakeCanvas();
        // 400 x 200 in the middle of the screen: (440, 260) to (840, 460).
        panel = MakeRect("Panel", canvas->GetNode(), {0.5f, 0.5f}, {0, 0}, {400, 200}, {0.5f, 0.5f});
        engine.StepFrames(1);
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotsAndStretchPlaceTheRectangle) {
    struct Case {
        const char* label;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 min, max;
    };
    // The size delta is added to the span between the anchors: stretched and inset, 400 - 20 = 380
    // by 200 - 40 = 160, centred in the panel. With equal anchors it is the size itself: for the
    // top-right case the pivot lands at (840 - 10, 460 - 20) = (830, 440), and 50 x 30 reaches
    // down and left from there to (780, 410).
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {450, 280}, {500, 310}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30}, {780, 410}, {830, 440}},
        {"stretched both ways, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {450, 280}, {830, 440}},
        {"stretched vertically, moved right", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {30, 0}, {60, 0}, {640, 260}, {700, 460}},
        {"centre anchor, pivot bottom-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {540, 360}, {640, 410}},
    };
    for (const Case& c : cases) {
        Node* node = Node::Create(c.label, panel->GetNode());
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.size);
        rect->SetAnchoredPosition(c.position);
        ExpectRect(WorldRect(*rect), c.min, c.max, c.label);
        const glm::vec3 pivotWorld = node->Position();
        // The pivot is a fraction of the rectangle on each axis. In the last case (1, 0) gives
        // (640, 360), the middle of the panel.
        const glm::vec2 expectedPivot = c.min + (c.max - c.min) * c.pivot;
        EXPECT_NEAR(pivotWorld.x, expectedPivot.x, 1e-3f) << c.label << ": the node sits on the pivot";
        EXPECT_NEAR(pivotWorld.y, expectedPivot.y, 1e-3f) << c.label;
    }
}

TEST_F(RectTransformTest, OffsetsFollowTheParentAndNodeMovesAreAdopted) {
    RectTransform* child = MakeRect("Child", panel->GetNode(), {0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    child->SetAnchorMax({1, 1});
    // Offsets are distances from the anchor corners: 440 + 10 and 260 + 20 for the minimum, 840 -
    // 30 and 460 - 40 for the maximum.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectRect(WorldRect(*child), {450, 280}, {810, 420}, "offsets");
    EXPECT_EQ(child->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->OffsetMax(), glm::vec2(-30, -40));

    // The panel grows about its centre to x 340 to 940, and the unchanged offsets give 350 to 910.
    panel->SetSizeDelta({600, 200});
    ExpectRect(WorldRect(*child), {350, 280}, {910, 420}, "the stretched child grows with its parent at once");

    // A tween or game code moving the node moves the placement with it.
    Node* node = child->GetNode();
    node->SetLocalPosition(node->LocalPosition() + glm::vec3(5, -3, 0));
    // With a centred pivot the position is the mean of the offsets, (10 - 30) / 2 and (20 - 40) /
    // 2, to which the move adds (5, -3).
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-5, -13)) << "the offsets put it at (-10, -10)";
    // Gives layout the chance to put the node back from its old placement, which would undo the
    // move.
    engine.StepFrames(2);
    ExpectRect(WorldRect(*child), {355, 277}, {915, 417}, "the move survives layout");
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    struct Case {
        glm::vec2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // At 1920 x 720 the width ratio is 1.5 and the height ratio 1. Half and half in log space is
    // 1.5^0.5 * 1^0.5, about 1.225, where a plain average would give 1.25. Expand takes the
    // smaller ratio and Shrink the larger.
    const Case cases[] = {
        {{1280, 720}, M::MatchWidthOrHeight, 0.3f, 1.0f},
        {{2560, 1440}, M::MatchWidthOrHeight, 0.5f, 2.0f},
        {{1920, 720}, M::MatchWidthOrHeight, 0.0f, 1.5f},
        {{1920, 720}, M::MatchWidthOrHeight, 1.0f, 1.0f},
        {{1920, 720}, M::MatchWidthOrHeight, 0.5f, std::sqrt(1.5f)},
        {{640, 720}, M::MatchWidthOrHeight, 0.5f, std::sqrt(0.5f)},
        {{1920, 720}, M::Expand, 0.0f, 1.0f},
        {{1920, 720}, M::Shrink, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        scaler.SetMatchMode(c.mode);
        // Also set for Expand and Shrink. Expand expects 1 although a match of 0 would give 1.5 in
        // a blend, so it has to ignore this value.
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2.0f);
    // An odd screen size, to show that it plays no part in this mode.
    EXPECT_EQ(scaler.ScaleFactorFor({333, 444}), 2.0f);
}

TEST_F(RectTransformTest, ScaledCanvasKeepsTheReferenceLayoutOnALargerScreen) {
    canvas->GetNode()->AddComponent<CanvasScaler>();
    // Both ratios are 1.5 here, so the result does not depend on how width and height are weighed.
    // The corner's 100 x 50 become 150 x 75 pixels: 1920 - 150 = 1770 and 1080 - 75 = 1005.
    ui->SetScreenSize({1920, 1080});
    RectTransform* corner = MakeRect("Corner", canvas->GetNode(), {1, 1}, {0, 0}, {100, 50}, {1, 1});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->Rect().Size(), glm::vec2(1280, 720)) << "canvas units stay the reference's";
    ExpectRect(WorldRect(*corner), {1770, 1005}, {1920, 1080}, "the corner follows the screen's corner");
    ExpectRect(WorldRect(*panel), {660, 390}, {1260, 690}, "the panel stays centred, 1.5 times larger");
}

// A rectangle is kept between changes: each change that can move it, here or in a
// parent or grandparent, or a move to another parent, shows at once.
TEST_F(RectTransformTest, AKeptRectangleFollowsEveryChangeAboveIt) {
    RectTransform* middle = MakeRect("Middle", panel->GetNode(), {0, 0}, {0, 0}, {0, 0});
    middle->SetAnchorMax({1, 1});
    RectTransform* inner = MakeRect("Inner", middle->GetNode(), {0, 0}, {0, 0}, {-20, -10});
    inner->SetAnchorMax({1, 1});
    // Rect is measured from the pivot, so with a pivot of (0, 0) it starts at the origin.
    ExpectRect(inner->Rect(), {0, 0}, {380, 190}, "stretched inside the panel");
    panel->SetSizeDelta({300, 100});
    ExpectRect(inner->Rect(), {0, 0}, {280, 90}, "the grandparent shrank");
    // Middle becomes 300 - 50 = 250 wide, and Inner stays 20 narrower.
    middle->SetOffsetMax({-50, 0});
    ExpectRect(inner->Rect(), {0, 0}, {230, 90}, "the parent's own offset");
    inner->SetPivot({0.5f, 0.5f});
    ExpectRect(inner->Rect(), {-115, -45}, {115, 45}, "its own pivot");
    RectTransform* other = MakeRect("Other", canvas->GetNode(), {0.5f, 0.5f}, {0, 0}, {60, 40});
    inner->GetNode()->SetParent(other->GetNode(), false);
    // Anchors and size delta outlive the move: 60 - 20 = 40 by 40 - 10 = 30, centred on the pivot
    // set above.
    ExpectRect(inner->Rect(), {-20, -15}, {20, 15}, "under another parent");
}
