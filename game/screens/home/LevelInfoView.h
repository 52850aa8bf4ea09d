#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

struct StageData;

// The stage briefing: what the stage is about, the opponents to expect, the gold it
// pays, the line-up editor, and the start of the battle.
class LevelInfoView : public engine::ComponentT<LevelInfoView, HomeScreenView> {
public:
    void InitOnce() override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: spriteList (sprite paths, one per unit of the character table, in its
    // order) and enemyTrans (paths of the preview slots), besides the view's own.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // The text key of a stage's description: its id plus 2000.
    static std::string DescribeKey(const std::string& stageId);

    engine::Ref<engine::Text> txt_title, txt_reward, txt_coinNum, txt_challenge, txt_describe, txt_confirm;
    engine::Ref<engine::Button> btn_close, btn_confirm, btn_startGame;
    engine::Ref<engine::Node> enemies;
    std::string ID;
    std::vector<std::string> spriteList;
    std::vector<std::string> enemyTrans;

private:
    void ShowEnemies(const StageData& stage);
    void StartGame();
};

}  // namespace TarnGame
