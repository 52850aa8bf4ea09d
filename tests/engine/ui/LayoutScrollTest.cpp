/*
 * Checks where horizontal groups put their children, how a scroll view drags, clamps, clips and
 * springs back, and which canvases lay out again after a change. The tests build rects by hand or
 * instantiate a shop prefab, change something or queue pointer events, step frames, and then
 * compare corners, sizes and hits with worked-out numbers. Stepping matters: a change to a group
 * or its children shows in the rectangles only once a layout has run. The last group of tests
 * compares the layout done frame by frame with a forced layout of every canvas.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Corner 0 is the lower left one, with y going up, so a row's top is its minimum plus its height.
glm::vec2 WorldMin(Node* node) {
    glm::vec3 corners[4];
    node->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return glm::vec2(corners[0]);
}

// Reads the rect's own size instead of measuring between the corners.
glm::vec2 WorldSize(Node* node) { return node->GetComponent<RectTransform>()->Rect().Size(); }

}  // namespace

class LayoutScrollTest : public UiTest {};

TEST_F(LayoutScrollTest, HorizontalGroupPlacesSizesAndAlignsChildren) {
    Canvas* canvas = MakeCanvas();
    // The row covers x from 100 to 500 and y from 100 to 200; the numbers below are measured from
    // these edges.
    RectTransform* row = MakeRect("Row", canvas->GetNode(), {0, 0}, {100, 100}, {400, 100});
    auto* group = row->GetNode()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    std::vector<Node*> items;
    for (const char* name : {"A", "B", "C", "Off"}) items.push_back(MakeRect(name, row->GetNode(), {0.5f, 0.5f}, {0, 0}, {50, 40})->GetNode());
    // The inactive fourth child must take neither a slot nor a gap, so the sums below count three
    // children and two gaps.
    items[3]->SetActive(false);

    // Sizes controlled and expanded: the room is shared out.
    group->childControlWidth = group->childControlHeight = true;
    engine.StepFrames(1);
    // Two gaps of 10 leave 380, or about 126.67 each: the children start at 100, 236.67 and
    // 373.33, and the last ends at the row's edge, 500.
    const float width = (400.0f - 20.0f) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(WorldMin(items[i]).x, 100.0f + i * (width + 10.0f), 1e-3f) << i;
        EXPECT_NEAR(WorldSize(items[i]).x, width, 1e-3f);
        EXPECT_NEAR(WorldSize(items[i]).y, 100.0f, 1e-3f);
    }

    // Own sizes, centred as a run and in the row's height, inside the padding.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    // The first layout stretched the children. With control off the group keeps the size it finds,
    // so their own 50 by 40 has to be put back first.
    for (Node* item : items) item->GetComponent<RectTransform>()->SetSizeDelta({50, 40});
    engine.StepFrames(1);
    // The run is 170 wide and leaves 230 over, so it starts 115 in, at 215, and the others follow
    // at 275 and 335. In height 60 is left over, which puts the bottoms at 130.
    const float start = 100.0f + (400.0f - (3 * 50.0f + 20.0f)) / 2.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(WorldMin(items[i]).x, start + i * 60.0f, 1e-3f) << i;
        EXPECT_NEAR(WorldMin(items[i]).y, 130.0f, 1e-3f);
    }

    // Preferred widths from layout elements, from the top-left inside the padding.
    group->childAlignment = TextAnchor::UpperLeft;
    group->childControlWidth = true;
    // As the checks below show, the first value is the left padding and the third the top.
    group->padding = {5, 0, 8, 0};
    items[1]->AddComponent<LayoutElement>()->preferredWidth = 120;
    engine.StepFrames(1);
    // A child without width still gets its gap: 105 + 0 + 10 = 115 for the second, and 115 + 120 +
    // 10 = 245 for the third. Height isn't controlled, so each keeps its 40 below the top padding.
    EXPECT_NEAR(WorldMin(items[0]).x, 105.0f, 1e-3f);
    EXPECT_NEAR(WorldSize(items[0]).x, 0.0f, 1e-3f) << "no wish, no width";
    EXPECT_NEAR(WorldMin(items[1]).x, 115.0f, 1e-3f);
    EXPECT_NEAR(WorldSize(items[1]).x, 120.0f, 1e-3f);
    EXPECT_NEAR(WorldMin(items[2]).x, 245.0f, 1e-3f);
    EXPECT_NEAR(WorldMin(items[2]).y, 200.0f - 8.0f - 40.0f, 1e-3f);
}

// Runs on an instantiated shop prefab whose positions are fixed numbers, so a changed prefab
// breaks these checks as well.
class ShopTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        shop = Instantiate("Prefab/Shop");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use shop
        // without checking it.
        ASSERT_NE(shop, nullptr);
        engine.StepFrames(1);
    }
    Node* Find(const char* path) { return shop->Find(path); }
    // Gives the name of the graphic the UI's raycast picks at a point, or an empty string when it
    // hits none.
    std::string HitName(glm::vec2 at) {
        Graphic* hit = ui->Raycast(at);
        return hit ? hit->GetNode()->Name() : "";
    }
    Node* shop = nullptr;
};

TEST_F(ShopTest, TemplateBuildsALaidOutClickableTree) {
    EXPECT_EQ(WorldMin(Find("Panel")), glm::vec2(10, 20));
    EXPECT_EQ(WorldMin(Find("Panel/ButtonBuy")), glm::vec2(1065, 25));
    EXPECT_EQ(WorldMin(Find("Panel/Scroll")), glm::vec2(10, 600));
    // The items are 90 apart from x = 15, so Item2 starts at 195 and Item3 at 285; the scroll
    // tests below rely on these places.
    for (int i = 0; i < 4; ++i) {
        const std::string item = "Panel/Scroll/Content/Item" + std::to_string(i);
        EXPECT_EQ(WorldMin(Find(item.c_str())), glm::vec2(15 + 90 * i, 615)) << item;
    }
    EXPECT_EQ(Find("Panel/ButtonBuy/Text")->GetComponent<Text>()->GetText(), "购买 Buy");

    int bought = 0;
    Find("Panel/ButtonBuy")->GetComponent<Button>()->onClick.Add([&] { ++bought; });
    Tap({1100, 50});  // on the label, which lets the press through to the button
    EXPECT_EQ(bought, 1);
    // Clicks by path instead of by pointer; this path starts at the canvas, one level above those
    // given to Find. The same handler must run again.
    EXPECT_TRUE(ui->Click("Canvas/Panel/ButtonBuy"));
    EXPECT_EQ(bought, 2);

    // A cloned shop points its scroll view at its own content.
    Node* copy = Instantiate(*shop);
    auto* scroll = copy->Find("Panel/Scroll")->GetComponent<ScrollRect>();
    // Stops here on null, since the next line goes through the pointer.
    ASSERT_NE(scroll->Content(), nullptr);
    EXPECT_TRUE(scroll->Content()->GetNode()->IsChildOf(copy));
}

TEST_F(ShopTest, ScrollViewDragsClampsAndClips) {
    EXPECT_EQ(HitName({300, 650}), "Item3");
    EXPECT_EQ(HitName({330, 650}), "Panel") << "the item's part outside the viewport is clipped away";
    // The drawn pixels must agree with the raycast: what is clipped from the picture is clipped
    // from hits as well.
    EXPECT_TRUE(Same(CanvasAt(300, 650), {255, 0, 255, 255}));
    EXPECT_TRUE(Same(CanvasAt(330, 650), {32, 32, 32, 255})) << CanvasAt(330, 650);

    int clicked = 0;
    Find("Panel/Scroll/Content/Item2")->GetComponent<Button>()->onClick.Add([&] { ++clicked; });
    // The press lands on Item2, which starts at 195. The content then follows by 100, so Item2
    // starts at 95 and is still under the pointer at the release at 100. It is therefore the drag
    // that cancels the click, not leaving the button.
    Queue(InputEvent::Kind::ButtonDown, {200, 650});
    engine.StepFrames(1);
    for (float x : {180.0f, 150.0f, 100.0f}) {
        Queue(InputEvent::Kind::PointerMove, {x, 660});
        engine.StepFrames(1);
    }
    Queue(InputEvent::Kind::ButtonUp, {100, 660});
    engine.StepFrames(1);
    EXPECT_EQ(clicked, 0) << "a drag is not a click";
    auto* content = Find("Panel/Scroll/Content")->GetComponent<RectTransform>();
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(-100, 0)) << "moved with the pointer, only horizontally";
    // Item3 has moved from 285 to 185, so the point that was on Item2 is now on Item3.
    EXPECT_EQ(HitName({200, 650}), "Item3");

    Queue(InputEvent::Kind::ButtonDown, {300, 650});
    engine.StepFrames(1);
    // Asks for 1200 more to the left, which from -100 would end at -1300; the content stops at
    // -600, its right end.
    Queue(InputEvent::Kind::PointerMove, {-900, 650});
    engine.StepFrames(1);
    Queue(InputEvent::Kind::ButtonUp, {-900, 650});
    engine.StepFrames(3);
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(-600, 0)) << "clamped: the content still covers the viewport";
    auto* scroll = Find("Panel/Scroll")->GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll->NormalizedPosition().x, 1.0f, 1e-5f);
    // Half of the 600 range gives -300. The position is read without stepping a frame, so the
    // setter must move the content at once; y stays 0.
    scroll->SetNormalizedPosition({0.5f, 0.0f});
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(-300, 0));
}

TEST_F(ShopTest, ElasticContentSpringsBackAfterRelease) {
    auto* scroll = Find("Panel/Scroll")->GetComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Elastic;
    auto* content = Find("Panel/Scroll/Content")->GetComponent<RectTransform>();
    Queue(InputEvent::Kind::ButtonDown, {100, 650});
    engine.StepFrames(1);
    // The content starts at its left edge, so a pull of 200 to the right goes wholly past it and
    // must move the content by something between 0 and 200.
    Queue(InputEvent::Kind::PointerMove, {300, 650});
    engine.StepFrames(1);
    const float pulled = content->AnchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 200.0f) << "pulled past the edge against resistance";
    Queue(InputEvent::Kind::ButtonUp, {300, 650});
    // The spring needs several frames after the release, and the wide tolerance allows for a last
    // bit of travel still to go.
    engine.StepFrames(45);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 0.5f) << "back at the edge";
}

// A canvas lays its tree out again only after a change; each kind of change that
// moves a group's children must still be seen on the next frame.
TEST_F(LayoutScrollTest, AGroupRearrangesAfterEachKindOfChangeAndHoldsStillOtherwise) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas->GetNode(), {0, 0}, {100, 100}, {600, 100});
    auto* group = row->GetNode()->AddComponent<HorizontalLayoutGroup>();
    // With control on and expansion off each child gets just its preferred width, so a change in
    // one child's wish shows as a shift of those after it.
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    Node* label = MakeRect("Label", row->GetNode(), {0.5f, 0.5f}, {0, 0}, {10, 40})->GetNode();
    auto* text = label->AddComponent<Text>();
    text->SetText("ab");
    Node* fixed = MakeRect("Fixed", row->GetNode(), {0.5f, 0.5f}, {0, 0}, {10, 40})->GetNode();
    auto* element = fixed->AddComponent<LayoutElement>();
    element->preferredWidth = 50;
    Node* last = MakeRect("Last", row->GetNode(), {0.5f, 0.5f}, {0, 0}, {10, 40})->GetNode();
    last->AddComponent<LayoutElement>()->preferredWidth = 30;
    engine.StepFrames(1);
    auto xOf = [&](Node* node) { return WorldMin(node).x; };
    // The text's width depends on the font, so it is measured and the other places are worked out
    // from it.
    const float labelWidth = WorldSize(label).x;
    ASSERT_GT(labelWidth, 0.0f);
    EXPECT_FLOAT_EQ(xOf(fixed), 100.0f + labelWidth);
    EXPECT_FLOAT_EQ(xOf(last), 100.0f + labelWidth + 50.0f);

    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(xOf(last), 100.0f + labelWidth + 50.0f) << "nothing changed, nothing moved";

    text->SetText("abcdefgh");
    engine.StepFrames(1);
    const float longer = WorldSize(label).x;
    EXPECT_GT(longer, labelWidth) << "a longer text widens its slot";
    EXPECT_FLOAT_EQ(xOf(fixed), 100.0f + longer);

    // Assigning to a public field calls no setter that could mark the change, so the layout has to
    // find the new value by itself.
    element->preferredWidth = 80;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(last), 100.0f + longer + 80.0f) << "an element's wish is an open field";

    fixed->SetActive(false);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(last), 100.0f + longer) << "a child turned off gives up its slot";

    // With the middle child off there is just one gap, between the label and the last child, so
    // the shift is 5 and not 10.
    group->spacing = 5;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(last), 100.0f + longer + 5.0f) << "a group's setting is an open field";

    // The row's bottom stays at 100 and its top goes from 200 to 300. The last child keeps its
    // height of 40 and hangs from the top, so its bottom is at 260.
    row->SetSizeDelta({600, 200});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(WorldSize(last).y, 40.0f);
    EXPECT_FLOAT_EQ(WorldMin(last).y, 100.0f + 200.0f - 40.0f) << "the children follow the row's new top";
}

// Each canvas keeps its own change marks: a change in one lays out only the canvases
// at and above it; the tree's own changes (a child moved from one canvas to another,
// one turned off or on, reordered or given a component) mark the canvases on both
// sides; and whatever the order of changes, the rectangles are those a full layout
// of every canvas gives.
class LayoutMarksTest : public LayoutScrollTest {
protected:
    // The cells stay in the order they were made, whatever their later parent or place among
    // siblings, so an index names the same node through a whole test.
    struct Row {
        Canvas* canvas;
        Node* row;
        std::vector<Node*> cells;
    };
    // A canvas with a row of three 40-wide cells laid side by side from x = 100.
    Row MakeRow(const char* name) {
        Canvas* canvas = MakeCanvas(name);
        Node* row = MakeRect("Row", canvas->GetNode(), {0, 0}, {100, 100}, {600, 100})->GetNode();
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        group->childControlWidth = true;
        group->childForceExpandWidth = false;
        std::vector<Node*> cells;
        for (const char* cell : {"A", "B", "C"}) {
            Node* node = MakeRect(cell, row, {0.5f, 0.5f}, {0, 0}, {10, 40})->GetNode();
            // The rects are made 10 wide, so starts of 100, 140 and 180 can only come from the
            // group using this wish.
            node->AddComponent<LayoutElement>()->preferredWidth = 40;
            cells.push_back(node);
        }
        return {canvas, row, cells};
    }
    // Lists world positions in a fixed order, canvas by canvas and each parent before its
    // children. Two lists compare meaningfully only if the tree wasn't changed in between.
    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> out;
        for (const Canvas* canvas : ui->Canvases()) Collect(canvas->GetNode(), out);
        return out;
    }
    static void Collect(const Node* node, std::vector<glm::vec3>& out) {
        out.push_back(node->Position());
        for (std::size_t i = 0; i < node->ChildCount(); ++i) Collect(node->GetChild(i), out);
    }
};

TEST_F(LayoutMarksTest, AChangeLaysOutOnlyItsOwnCanvas) {
    Row left = MakeRow("Left");
    Row right = MakeRow("Right");
    engine.StepFrames(1);
    // A node moved by hand is taken back to its slot only when its canvas lays out.
    right.cells[1]->SetLocalPosition(right.cells[1]->LocalPosition() + glm::vec3(7, 0, 0));
    // The left row's first cell grows from 40 to 60, so the second starts at 160. The right one's
    // stays at 140 + 7 = 147, which shows that its canvas was not laid out.
    left.cells[0]->GetComponent<LayoutElement>()->preferredWidth = 60;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(WorldMin(left.cells[1]).x, 160.0f) << "the changed canvas lays out";
    EXPECT_FLOAT_EQ(WorldMin(right.cells[1]).x, 147.0f) << "the other one is left as it was";

    // The group sets this cell's width itself, so the new size matters here as a mark on the
    // canvas, which then brings the neighbour back to 140.
    right.cells[2]->GetComponent<RectTransform>()->SetSizeDelta({10, 30});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(WorldMin(right.cells[1]).x, 140.0f) << "its own change lays it out";
}

TEST_F(LayoutMarksTest, TreeChangesMarkTheCanvasesOnBothSides) {
    Row left = MakeRow("Left");
    Row right = MakeRow("Right");
    engine.StepFrames(1);
    auto xOf = [](Node* node) { return WorldMin(node).x; };

    // The left row now starts with its old second cell at 100; in the right row three cells of 40
    // come first, so the newcomer starts at 220.
    left.cells[0]->SetParent(right.row, false);  // joins the right row as its last cell
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(left.cells[1]), 100.0f) << "the row it left closes up";
    EXPECT_FLOAT_EQ(xOf(left.cells[0]), 220.0f) << "the row it joined makes room";

    // The right row is now the moved cell at 100, then its own cells at 140, 180 and 220. The
    // steps below build on this order.
    left.cells[0]->SetAsFirstSibling();
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(right.cells[0]), 140.0f) << "a reorder moves its siblings";

    right.cells[0]->SetActive(false);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(right.cells[1]), 140.0f) << "a cell turned off gives up its slot";
    right.cells[0]->SetActive(true);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(right.cells[1]), 180.0f) << "and takes it back when turned on";

    // The node is in the row before it has a rect transform, so it is the added component that
    // must mark the canvas. Four cells of 40 put it at 260.
    Node* label = Node::Create("Label", right.row);
    label->AddComponent<RectTransform>();
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(label), 260.0f) << "a rect transform added takes the next slot";
    // The node itself stays active in the row, but without a rect transform it no longer holds a
    // slot, so the next cell moves from 180 to 140.
    Component::Destroy(right.cells[0]->GetComponent<RectTransform>());
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(xOf(right.cells[1]), 140.0f) << "one destroyed leaves the row";
}

TEST_F(LayoutMarksTest, ChangesInAnyOrderEndAsAFullLayoutWould) {
    Row left = MakeRow("Left");
    Row right = MakeRow("Right");
    // A world-space canvas (as a unit's bar) tells from its own mark that it is laid out.
    left.canvas->SetRenderMode(Canvas::Mode::WorldSpace);
    // A canvas inside a cell that draws on its own, and a label that sizes its cell.
    Node* inner = MakeRect("Inner", right.cells[2], {0, 0}, {0, 0}, {30, 30})->GetNode();
    inner->AddComponent<Canvas>()->SetOverrideSorting(true);
    Node* innerCell = MakeRect("InnerCell", inner, {1, 1}, {-5, -5}, {10, 10})->GetNode();
    auto* text = left.cells[2]->AddComponent<Text>();
    // A negative width withdraws the element's wish, which leaves the text's own width to size the
    // cell.
    left.cells[2]->GetComponent<LayoutElement>()->preferredWidth = -1;
    // The changes add up, each working on the tree the ones before it left. The order counts: by
    // the time the right row's last cell moves over, with the inner canvas in it, the left row has
    // already taken in the inner cell.
    const std::vector<std::function<void()>> changes = {
        [&] { text->SetText("a longer label"); },
        [&] { right.cells[2]->GetComponent<LayoutElement>()->preferredWidth = 70; },
        [&] { right.row->GetComponent<RectTransform>()->SetAnchoredPosition({120, 90}); },
        [&] { innerCell->SetParent(left.row, false); },
        [&] { left.cells[1]->SetActive(false); },
        [&] { right.cells[0]->SetAsLastSibling(); },
        [&] { right.cells[2]->SetParent(left.row, false); },
        [&] { ui->SetScreenSize({1000, 600}); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        engine.StepFrames(1);
        // Taken after an ordinary frame, in which only the marked canvases lay out; it has to be
        // saved before the full layout below moves anything.
        const std::vector<glm::vec3> incremental = Positions();
        // Every canvas must be marked first, or LayoutAll could pass over the unmarked ones and
        // the comparison would prove nothing.
        for (Canvas* canvas : ui->Canvases()) canvas->NoteLayoutChange();
        ui->LayoutAll();
        // The match is exact, without a tolerance. Each round also ends fully laid out, so a
        // mismatch belongs to the change just made and isn't carried over from an earlier one.
        EXPECT_EQ(incremental, Positions()) << "after change " << i;
    }
}
