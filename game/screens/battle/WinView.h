#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/screens/battle/BattleScreenView.h"

namespace TarnGame {

// The victory screen of a main-mission stage: pays the stage's gold once, moves the
// story on when the furthest stage was won, offers the doubled gold for an advert,
// and leads back to the map.
class WinView : public engine::ComponentT<WinView, BattleScreenView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // After a completed advert: the stage's gold a second time, and the offer goes.
    void DoubleReward();
    void Quit();

    engine::Ref<engine::Button> doubleRewardBtn, confirmBtn;
    engine::Ref<engine::Text> titleText, describeText, coinNumberText, doubleRewardText, confirmText;
    std::string currentStageId;
    std::vector<std::string> stageDataList;

private:
    std::int32_t GoldAward() const;
    void MoveProgress() const;
    void ShowGold(std::int32_t amount);

    bool doubled_ = false;
    bool paid_ = false;
};

}  // namespace TarnGame
