/*
 * Fills a stage briefing from the stage table and starts the battle from it. InitOnce takes the
 * stage id from the context, looks the stage up, sets the texts and buttons, and has ShowEnemies
 * place the portraits. The id kept in ID is the thread through the class: it selects the
 * description, the previews and, in StartGame, the stage written to the game data before the
 * battle scene loads.
 */
#include "game/screens/home/LevelInfoView.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/services/SMSceneManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {

// Accepts an id only if the whole of it reads as a number: "12" gives "2012", while "12a", " 12",
// an empty id or one too large for the type throws.
std::string LevelInfoView::DescribeKey(const std::string& stageId) {
    long long value = 0;
    const char* end = stageId.data() + stageId.size();
    const auto [at, error] = std::from_chars(stageId.data(), end, value);
    if (stageId.empty() || error != std::errc() || at != end)
        throw engine::ContentError("LevelInfo: the stage id \"" + stageId + "\" is not a number");
    return std::to_string(value + 2000);
}

void LevelInfoView::InitOnce() {
    // Kept in a member of its own, so StartGame starts the stage this briefing shows even if the
    // context's ID changes later.
    ID = LevelInfoContext::ID;
    const StageData& stage = Data().stageDataConfig.Get(ID);
    txt_title = Label("bg/txt_title", "1030");
    txt_reward = Label("bg/txt_coin", "1020");
    txt_coinNum = Part<engine::Text>("bg/txt_coin/txt_coin");
    // The award is a plain number, so it is set directly rather than through Label, which takes a
    // text key.
    txt_coinNum->SetText(std::to_string(stage.goldAward));
    txt_challenge = Label("bg/Button/Text", "1022");
    txt_describe = Label("bg/img_describe/txt_describe", DescribeKey(ID));
    txt_confirm = Label("bg/Button (1)/Text", "3");
    btn_close = Part<engine::Button>("bg/btn_close");
    btn_startGame = Part<engine::Button>("bg/Button");
    btn_confirm = Part<engine::Button>("bg/Button (1)");
    enemies = PartNode("bg/EnemyList");
    Connect(btn_close.Get(), [] { ContextManager::Instance().Pop(); });
    Connect(btn_startGame.Get(), [this] { StartGame(); });
    Connect(btn_confirm.Get(), [] { ContextManager::Instance().Push<FightCharacterSelectContext>(1); });
    ShowEnemies(stage);
}

// One portrait per previewed opponent, in the slots the briefing has; a stage that
// previews more than that shows the first ones.
void LevelInfoView::ShowEnemies(const StageData& stage) {
    // A unit's position in this table is also its position in spriteList, so the two must stay in
    // the same order: the unit at position 2 gets spriteList[2].
    const auto& units = Data().characterDataConfig.characterDataList;
    if (stage.stagePreviewList.size() > enemyTrans.size())
        engine::Log::Warning("LevelInfo: stage " + stage.id + " previews " + std::to_string(stage.stagePreviewList.size()) +
                             " opponents; the briefing has room for " + std::to_string(enemyTrans.size()));
    // Stops at the shorter of the two lists: three previews with two slots show the first two,
    // after the warning above.
    for (std::size_t j = 0; j < stage.stagePreviewList.size() && j < enemyTrans.size(); ++j) {
        const std::string& id = stage.stagePreviewList[j];
        std::size_t p = 0;
        while (p < units.size() && units[p]->Id != id) ++p;
        if (p == units.size()) throw engine::ContentError("LevelInfo: stage " + stage.id + " previews the unknown unit " + id);
        // A unit added to the table without a portrait at the end of spriteList ends up here once
        // a stage previews it.
        if (p >= spriteList.size()) throw engine::ContentError("LevelInfo template: no portrait for unit " + id);
        engine::Node* slot = PartNode(enemyTrans[j]);
        engine::Node* portrait = engine::Node::Create("enemy" + id, slot);
        auto* rect = portrait->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with zero offsets stretch the portrait over the whole slot,
        // whatever the slot's size.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        auto* image = portrait->AddComponent<engine::Image>();
        // The portrait is only a picture and must not take clicks meant for what lies around it.
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
        image->SetSprite(engine::Resources::Get().Load<engine::Sprite>(spriteList[p]));
    }
}

void LevelInfoView::StartGame() {
    StrategyGameData& data = Data();
    // Stage and mode are written before the load, so the battle scene finds them. The map reads
    // currentStageId again in MapView::FindFightStage to know which chapter was fought.
    data.currentStageId = ID;
    data.currentGameMode = GameMode::MainMission;
    SMSceneManager* scenes = SMSceneManager::Instance();
    if (!scenes) throw engine::ContentError("the battle can't start: the scene manager is not running");
    scenes->LoadScreen(SceneType::FIGHTSCENE);
}

// Destroys the view instead of hiding it, because InitOnce is the only place that reads the stage:
// the next briefing needs a new view.
void LevelInfoView::OnExit(BaseContext&) { DestroySelf(); }

void LevelInfoView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    HomeScreenView::Read(fields, reader);
    spriteList = reader.Get(fields, "spriteList", spriteList);
    enemyTrans = reader.Get(fields, "enemyTrans", enemyTrans);
}

void LevelInfoView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    for (auto* ref : {&txt_title, &txt_reward, &txt_coinNum, &txt_challenge, &txt_describe, &txt_confirm}) remap(*ref);
    for (auto* ref : {&btn_close, &btn_confirm, &btn_startGame}) remap(*ref);
    remap(enemies);
}

}  // namespace TarnGame
