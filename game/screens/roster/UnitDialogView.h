#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace engine {
class HorizontalLayoutGroup;
class Node;
class Text;
}  // namespace engine

namespace TarnGame {

class ButtonAds;
class ButtonCoin;
class ButtonDiamond;
class CharacterData;
class CharacterSelectItem;
class TarnGameObject;

// What the unlock and upgrade dialogs share: the row of up to three price buttons
// (gold, tickets, diamonds), the close button, the before and after columns, and the
// unit standing on its little stage. Each dialog is built anew when it opens and
// destroyed when it closes; its stage hides while another screen covers it.
class UnitDialogView : public HomeScreenView {
public:
    static constexpr float kTwoButtonSpacing = 100.0f;
    static inline const glm::vec3 kTopBeforePosition{135.0f, 0.0f, 0.0f};
    static constexpr const char* kStageModelFolder = "Prefab/Character/Mx-";
    // A unit's description key is its id plus this.
    static constexpr int kDescriptionKeyOffset = 1901;

    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

    // The spacing of the row for the number of buttons shown: 100 for two, else 0.
    static float RowSpacing(int visibleButtons);

    engine::Ref<ButtonCoin> goldButton;
    engine::Ref<ButtonAds> adsButton;
    engine::Ref<ButtonDiamond> diamondButton;
    engine::Ref<engine::HorizontalLayoutGroup> buttonList;
    engine::Ref<engine::Node> before, after, stage;
    engine::Ref<engine::Text> describe, levelText;

protected:
    // Builds the dialog for the context just pushed.
    virtual void Build(BaseContext& context) = 0;
    // The label key of the three buttons.
    virtual const char* ButtonKey() const = 0;

    void FindParts(bool upgradeColumns, bool hasStage);
    // Shows each button whose price in `record` is 0 or more and spaces the row.
    void CheckButton(const TarnGameObject* record);
    void SetUpButtons(TarnGameObject* record, std::function<void()> success, bool isFullLevel);
    void SetButtonsInteractable(bool interactable);
    // The after column gone and the before column in the middle: nothing above this.
    void ShowTopColumns();
    void SetValue(const char* path, float value);
    void SetValueText(const char* path, const std::string& text);
    void ShowLevel(std::int32_t level);
    void ShowDescription(const CharacterData& unit);
    // Puts the unit's stage model on the stage in `skin`, `idle` once it has played
    // its first animation (or after `wait` seconds when `wait` is 0 or more).
    void LoadModel(const CharacterData& unit, const std::string& skin, const char* idle, bool loop, float wait);
    static CharacterData& UnitOf(const std::string& id);
    static CharacterSelectItem* ItemOf(engine::Component* item);

private:
    engine::Sequence PlayAfter(engine::Ref<engine::Node> model, float wait, std::string idle, bool loop);
    engine::SequenceId modelSequence_ = 0;
};

}  // namespace TarnGame
