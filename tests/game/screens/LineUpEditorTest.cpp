// The line-up editor: the roster grid, the row of up to eight, confirm and close,
// and the empty summon bar that opens it in battle.
#include <set>

#include "game/framework/PlayerPrefsX.h"
#include "game/screens/battle/FightCharacterSelectView.h"
#include "game/ui/ScreenContexts.h"
#include "tests/game/screens/HudFixture.h"

namespace battletest {
namespace {

using TarnGame::FightCharacterSelectItem;
using TarnGame::FightCharacterSelectView;
using Status = TarnGame::FightCharacterSelectItemStatus;

// Opens the editor over a running battle and works it by taps. Grid and Click use the open editor
// without a check, so a test must first see that OpenEditor returned one.
class LineUpEditorTest : public HudTest {
protected:
    // Owns the first `owned` units of the table.
    static void Own(std::size_t owned) {
        const auto& units = Data().characterDataConfig.characterDataList;
        // The last two units of the table are left alone, as the grid does not show them. Adding 2
        // to i instead of taking 2 from the size keeps the unsigned arithmetic from wrapping on a
        // very short table. The flag is written both ways, so unlocks from an earlier test do not
        // linger.
        for (std::size_t i = 0; i + 2 < units.size(); ++i) units[i]->SetUnlock(i < owned);
    }
    FightCharacterSelectView* OpenEditor() {
        ContextManager::Instance().Push<TarnGame::FightCharacterSelectContext>();
        engine.StepFrames(2);
        return Editor();
    }
    FightCharacterSelectView* Editor() const {
        // The editor is a sibling of the fight screen under the same parent. A closed editor may
        // still be there but inactive, and it counts as none, so callers can test for null to see
        // that it has closed.
        engine::Node* view = Hud()->GetNode()->Parent()->Find("FightCharacterSelectView");
        return view && view->ActiveInHierarchy() ? view->GetComponent<FightCharacterSelectView>() : nullptr;
    }
    // An id that is not in the grid throws here instead of giving null.
    FightCharacterSelectItem* Grid(const std::string& id) { return Editor()->selectItemDictionary.at(id).Get(); }
    void Click(FightCharacterSelectItem* item) { TapOn(item->clickButton->GetNode()); }
    static const std::vector<std::string>& LineUp() { return Data().fightCandidateConfig.FightCandidateList(); }
};

TEST_F(LineUpEditorTest, TheGridShowsWhatIsOwnedAndInTheLineUp) {
    // Units 100 to 102 are owned, which makes 103 the first locked one. Together with 101 in the
    // line-up, this gives the grid all three of its marks.
    Own(3);
    Data().fightCandidateConfig.fightCandidateList = {"101"};
    OpenQuiet();
    FightCharacterSelectView* editor = OpenEditor();
    ASSERT_NE(editor, nullptr) << AllErrors();
    EXPECT_EQ(TopView(), "FightCharacterSelectView");
    EXPECT_EQ(editor->selectItemDictionary.size(), Data().characterDataConfig.characterDataList.size() - 2);
    EXPECT_EQ(Grid("100")->Status(), Status::UnSelected);
    EXPECT_EQ(Grid("101")->Status(), Status::Selected);
    EXPECT_EQ(Grid("103")->Status(), Status::Locked);
    ASSERT_EQ(editor->candidateItemList.size(), 1u);
    EXPECT_EQ(editor->candidateItemList[0]->CharacterId(), "101");
    // The same unit has two items, one marked Selected in the grid and one marked Candidate in the
    // row.
    EXPECT_EQ(editor->candidateItemList[0]->Status(), Status::Candidate);
}

TEST_F(LineUpEditorTest, ClicksMoveUnitsBetweenGridAndRowAndEveryChangeIsStored) {
    // Nine owned units are 100 to 108. That leaves 109 locked, and 108 as an owned unit for which
    // the row has no room.
    Own(9);
    Data().fightCandidateConfig.fightCandidateList = {"100"};
    OpenQuiet();
    ASSERT_NE(OpenEditor(), nullptr) << AllErrors();

    Click(Grid("109"));  // a locked unit: refused
    EXPECT_EQ(LineUp(), std::vector<std::string>{"100"});
    // Seven clicks on top of unit 100 fill the row to its limit of eight.
    for (const char* id : {"101", "102", "103", "104", "105", "106", "107"}) Click(Grid(id));
    EXPECT_EQ(LineUp().size(), 8u);
    Click(Grid("108"));  // a ninth: refused
    EXPECT_EQ(LineUp().size(), 8u);
    EXPECT_EQ(Grid("108")->Status(), Status::UnSelected);

    Click(Grid("102"));  // back out of the line-up from the grid
    // The row keeps the order in which units were added, so its first item is 100. With 102 gone
    // as well, six ids remain in their old order.
    Click(Editor()->candidateItemList[0].Get());  // and from the row
    const std::vector<std::string> edited{"101", "103", "104", "105", "106", "107"};
    EXPECT_EQ(LineUp(), edited);
    EXPECT_EQ(Grid("100")->Status(), Status::UnSelected);
    // This is read before confirm is pressed: the edits are stored as they are made, and confirm
    // has nothing left to save.
    EXPECT_EQ(TarnGame::PlayerPrefsX::GetStringArray(Data().fightCandidateConfig.pKey), edited);

    TapOn(Editor()->confirm->GetNode());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(TopView(), "FightView");
    EXPECT_EQ(LineUp(), edited);
}

TEST_F(LineUpEditorTest, CloseTakesBackTheEditsAndAReopenedEditorReusesItsItems) {
    Own(5);
    Data().fightCandidateConfig.fightCandidateList = {"100", "101"};
    OpenQuiet();
    ASSERT_NE(OpenEditor(), nullptr) << AllErrors();
    // Remembers the nodes themselves, since the ids would be the same whether the items were
    // reused or built anew.
    std::set<const engine::Node*> made;
    for (const auto& [id, item] : Editor()->selectItemDictionary) made.insert(item->GetNode());
    // Item 1 of the row is 101. Taking it out and adding 102 changes the line-up both ways, so
    // close has a removal and an addition to undo.
    Click(Editor()->candidateItemList[1].Get());
    Click(Grid("102"));
    EXPECT_EQ(LineUp(), (std::vector<std::string>{"100", "102"}));
    TapOn(Editor()->close->GetNode());
    EXPECT_EQ(LineUp(), (std::vector<std::string>{"100", "101"}));

    ASSERT_NE(OpenEditor(), nullptr);
    std::size_t reused = 0;
    // The count in a set is 0 or 1, so the sum is the number of grid items that sit on a node from
    // the first opening. Up to two may be different.
    for (const auto& [id, item] : Editor()->selectItemDictionary) reused += made.count(item->GetNode());
    EXPECT_GE(reused, made.size() - 2) << "the items come back from their pool";
    // These two units carried the opposite marks when the editor closed, so a reused item that
    // kept its old state would show up here.
    EXPECT_EQ(Grid("101")->Status(), Status::Selected) << "no mark is left over from the last opening";
    EXPECT_EQ(Grid("102")->Status(), Status::UnSelected);
}

TEST_F(LineUpEditorTest, AnEmptyBarOpensTheEditorAndTakesWhatItLeaves) {
    Own(3);
    Data().fightCandidateConfig.fightCandidateList = {};
    OpenQuiet();
    // An empty line-up is the case in which the bar has no buttons and offers the line-up button
    // instead.
    ASSERT_TRUE(Hud()->Buttons().empty());
    ASSERT_TRUE(Hud()->lineUpBtn->GetNode()->ActiveInHierarchy());
    TapOn(Hud()->lineUpBtn->GetNode());
    ASSERT_NE(Editor(), nullptr) << AllErrors();
    EXPECT_TRUE((engine::Time::TimeScale() == 0.0f)) << "the battle waits for the editor";

    // The units are clicked as 102, then 100, and the bar shows 100, then 102, because it reads
    // the line-up from its end here too.
    Click(Grid("102"));
    Click(Grid("100"));
    TapOn(Editor()->confirm->GetNode());
    // Confirm has to set time going again as well as fill the bar, without the battle being opened
    // anew.
    EXPECT_FALSE((engine::Time::TimeScale() == 0.0f));
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"100", "102"}));
    EXPECT_FALSE(Hud()->lineUpBtn->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace battletest
