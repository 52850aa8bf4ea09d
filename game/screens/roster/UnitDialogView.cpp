/*
 * Carries a price dialog from opening to closing: OnEnter activates the node and hands over to the
 * subclass's Build, and OnExit destroys the dialog. Build has to call FindParts first, since the
 * other helpers work through the references it fills. CheckButton decides which price buttons are
 * seen, while SetUpButtons gives them their record and callback. LoadModel replaces the unit on
 * the stage and leaves a sequence running that changes its animation later.
 */
#include "game/screens/roster/UnitDialogView.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/home/PriceButton.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {

void UnitDialogView::OnEnter(BaseContext& context) {
    GetNode()->SetActive(true);
    EnterBase();
    Build(context);
}

void UnitDialogView::OnExit(BaseContext&) { DestroySelf(); }

// Only the stage is switched off; the panel and its buttons stay as they are. A dialog without a
// stage has an empty reference here, and nothing happens.
void UnitDialogView::OnPause(BaseContext&) {
    if (engine::Node* node = stage.Get()) node->SetActive(false);
}

void UnitDialogView::OnResume(BaseContext&) {
    if (engine::Node* node = stage.Get()) node->SetActive(true);
}

float UnitDialogView::RowSpacing(int visibleButtons) { return visibleButtons == 2 ? kTwoButtonSpacing : 0.0f; }

// The two flags say which optional parts the dialog's template has. References to parts not asked
// for stay empty, and the helpers that use them test for that.
void UnitDialogView::FindParts(bool upgradeColumns, bool hasStage) {
    goldButton = Part<ButtonCoin>("bg/ButtonList/ButtonUP_Unlock");
    adsButton = Part<ButtonAds>("bg/ButtonList/ButtonUP_Unlock (1)");
    diamondButton = Part<ButtonDiamond>("bg/ButtonList/ButtonUP_Unlock (2)");
    buttonList = Part<engine::HorizontalLayoutGroup>("bg/ButtonList");
    for (const char* label : {"bg/ButtonList/ButtonUP_Unlock/Text (1)", "bg/ButtonList/ButtonUP_Unlock (1)/Text (1)",
                              "bg/ButtonList/ButtonUP_Unlock (2)/Text (1)"})
        Label(label, ButtonKey());
    Label("bg/title", ButtonKey());
    describe = Part<engine::Text>("bg/Image/Text");
    if (upgradeColumns) {
        levelText = Part<engine::Text>("bg/LV");
        before = PartNode("bg/upgrade_before");
        after = PartNode("bg/upgrade_after");
    }
    if (hasStage) stage = PartNode("Len/Stage");
    Connect(Part<engine::Button>("bg/Button_close"), [] { ContextManager::Instance().Pop(); });
}

void UnitDialogView::CheckButton(const TarnGameObject* record) {
    // The order must match that of the buttons below. Prices of 500, -1 and 20 show the first and
    // third button, so two are counted and the spacing is 100. A null record gives -1 three times
    // and hides the whole row, while a price of 0 still shows its button.
    const std::int32_t prices[] = {record ? record->goldNeed : -1, record ? record->adsNeed : -1,
                                   record ? record->diamondNeed : -1};
    PriceButton* buttons[] = {goldButton.Get(), adsButton.Get(), diamondButton.Get()};
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i]) continue;
        buttons[i]->GetNode()->SetActive(prices[i] >= 0);
        shown += prices[i] >= 0 ? 1 : 0;
    }
    // Two buttons stand apart; one or three fill the row.
    if (engine::HorizontalLayoutGroup* row = buttonList.Get()) row->spacing = RowSpacing(shown);
}

void UnitDialogView::SetUpButtons(TarnGameObject* record, std::function<void()> success, bool isFullLevel) {
    for (PriceButton* button :
         {static_cast<PriceButton*>(goldButton.Get()), static_cast<PriceButton*>(adsButton.Get()),
          static_cast<PriceButton*>(diamondButton.Get())})
        if (button) button->Init(record, success, isFullLevel);
}

// Works on the engine::Button that sits on the same node as the price button; a node without one
// is passed over.
void UnitDialogView::SetButtonsInteractable(bool interactable) {
    for (engine::Component* button :
         {static_cast<engine::Component*>(goldButton.Get()), static_cast<engine::Component*>(adsButton.Get()),
          static_cast<engine::Component*>(diamondButton.Get())})
        if (auto* pressable = button ? button->GetNode()->GetComponent<engine::Button>() : nullptr)
            pressable->SetInteractable(interactable);
}

// Scaling to zero hides the column without changing its active state. Nothing here restores either
// column, so this is for a unit that has no further level to buy.
void UnitDialogView::ShowTopColumns() {
    if (engine::Node* column = after.Get()) column->SetLocalScale(glm::vec3(0.0f));
    if (engine::Node* column = before.Get()) column->SetLocalPosition(kTopBeforePosition);
}

void UnitDialogView::SetValueText(const char* path, const std::string& text) { Part<engine::Text>(path)->SetText(text); }

void UnitDialogView::SetValue(const char* path, float value) {
    char text[32];
    // Seven significant digits without trailing zeros: 120 reads "120" and 12.5 reads "12.5". From
    // ten million up the text turns to exponent form.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    SetValueText(path, text);
}

void UnitDialogView::ShowLevel(std::int32_t level) {
    // Levels count from 0 in the data and from 1 on screen, so level 0 reads "LV.1".
    if (engine::Text* text = levelText.Get()) text->SetText("LV." + std::to_string(level + 1));
}

void UnitDialogView::ShowDescription(const CharacterData& unit) {
    int id = 0;
    try {
        // stoi throws both for text that starts with no number and for one too large for an int;
        // either becomes a content error naming the id. Id "107" leads to key "2008".
        id = std::stoi(unit.Id);
    } catch (const std::exception&) {
        throw engine::ContentError("unit dialog: unit id \"" + unit.Id + "\" is not a number");
    }
    if (engine::Text* text = describe.Get()) text->SetText(LTLocalization::GetText(std::to_string(id + kDescriptionKeyOffset)));
}

void UnitDialogView::LoadModel(const CharacterData& unit, const std::string& skin, const char* idle, bool loop,
                               float wait) {
    engine::Node* place = stage.Get();
    if (!place) return;
    // Counting upward relies on Destroy leaving the child list alone until the loop has ended.
    // Switching the old model off first hides it at once, so it is not seen beside the new one.
    for (std::size_t i = 0; i < place->ChildCount(); ++i) {
        engine::Node* old = place->GetChild(i);
        old->SetActive(false);
        engine::Node::Destroy(old);
    }
    const std::string path = kStageModelFolder + unit.Id;
    engine::Node* model = engine::Instantiate(path, place);
    if (!model) throw engine::ContentError("unit dialog: no stage model \"" + path + "\"");
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalScale(glm::vec3(1.0f));
    // A model without a "Skeleton" child is still shown; it just gets no skin and no idle
    // animation.
    auto* player = model->Find("Skeleton") ? model->Find("Skeleton")->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
    if (player) {
        player->SetSkin(skin);
        // Comes after SetSkin so that the slots take their attachments from the new skin.
        player->SetSlotsToSetupPose();
    }
    // A second load can come while the first is still waiting, as with two quick upgrades; the
    // older sequence must not go on beside the new one.
    if (modelSequence_ != 0) StopSequence(modelSequence_);
    // With a wait of -1 and a first animation of 1.5 seconds the delay is 1.5; with a wait of 1 it
    // is 1 whatever the animation's length.
    const float delay = wait >= 0.0f ? wait : (player ? player->CurrentDuration() : 0.0f);
    modelSequence_ = StartSequence(PlayAfter(model, delay, idle, loop));
}

// The model is held by Ref and the name by value because both have to outlast the wait. If the
// model is gone by then, the sequence ends without doing anything.
engine::Sequence UnitDialogView::PlayAfter(engine::Ref<engine::Node> model, float wait, std::string idle, bool loop) {
    co_await engine::WaitSeconds{wait};
    engine::Node* node = model.Get();
    engine::Node* skeletonNode = node ? node->Find("Skeleton") : nullptr;
    if (auto* player = skeletonNode ? skeletonNode->GetComponent<skeleton::SkeletonAnimation>() : nullptr)
        player->SetAnimation(idle, loop);
}

CharacterData& UnitDialogView::UnitOf(const std::string& id) { return Data().characterDataConfig.Get(id); }

CharacterSelectItem* UnitDialogView::ItemOf(engine::Component* item) { return dynamic_cast<CharacterSelectItem*>(item); }

}  // namespace TarnGame
