/*
 * Runs the bot once per frame and keeps its score. EndFrame makes a BattleHand when a fight
 * manager appears, gives it the frame, and lets MenuHand act outside active play. The first result
 * view seen closes the battle's books through BattleEnds, which also tells the menus how it went.
 * State adds the totals to the shopper's own report.
 */
#include "app/bot/PlayerBot.h"

#include <cstdio>

#include "app/bot/BotPolicy.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/StrategyGameData.h"
#include "game/ui/ContextManager.h"

namespace app {

// The menus keep a reference to the policy, so it has to outlive them; kBotPolicy lasts for the
// whole program.
PlayerBot::PlayerBot(bool endless) : menus_(kBotPolicy, endless) {}
PlayerBot::~PlayerBot() = default;

void PlayerBot::EndFrame() {
    const std::string& scene = engine::Engine::Current().Scenes().Active().Name();
    const std::string top = TarnGame::ContextManager::Instance().PeekStackTopView();
    const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
    // The old hand is dropped before the check for a new fight, so timers and hero deaths do not
    // carry over into another scene.
    if (scene != scene_) {
        scene_ = scene;
        battle_.reset();
    }
    if (flow && !battle_) BattleBegins();
    if (battle_) {
        battle_->Frame();
        // The end is noted on the first frame that reports it, so time spent waiting for the
        // result view is not counted.
        if (flow && flow->GameEnd() && !battleEnd_) battleEnd_ = engine::Time::GameTime();
        // Endless mode ends on its score screen.
        if (!scored_ && (top == "WinView" || top == "FailView" || top == "StatsView")) BattleEnds(top == "WinView");
        // During play the menus get the frame only if some view other than FightView is on top,
        // such as one that needs closing.
        if (flow && !flow->GameEnd() && top == "FightView") return;
    }
    menus_.Frame(scene, top);
}

void PlayerBot::BattleBegins() {
    battle_ = std::make_unique<BattleHand>(kBotPolicy);
    scored_ = false;
    battleEnd_.reset();
    battleStart_ = engine::Time::GameTime();
    const auto& data = TarnGame::StrategyGameData::Instance;
    endless_ = data && data->currentGameMode == TarnGame::GameMode::Endless;
    stage_ = endless_ ? "endless" : data ? data->currentStageId : std::string();
    // Decided before the fight, so progress made by winning it cannot change the answer. Without
    // game data the stage is empty and not a frontier.
    frontier_ = !endless_ && data && stage_ == data->profile.MainMissionProgress();
}

void PlayerBot::BattleEnds(bool won) {
    scored_ = true;
    menus_.BattleOver(won, frontier_, battle_ && battle_->HeroDeaths() > 0);
    ++battles_;
    if (won) ++won_;
    StageScore& score = stages_[stage_];
    // Raised before the log line is built, so a stage's first battle reads as try 1.
    ++score.tries;
    if (won) ++score.wins;
    const auto& data = TarnGame::StrategyGameData::Instance;
    const long gold = data ? data->profile.Gold() : 0;
    const long diamonds = data ? data->profile.Diamond() : 0;
    char line[256];
    // Falls back to the present time if the result view came before an end was noted. A start at
    // 12.0 and an end at 75.5 log 63.5 s.
    std::snprintf(line, sizeof line, "bot: battle %d stage %s %s %.1f s gold %ld diamonds %ld hero_deaths %d try %d",
                  battles_, stage_.c_str(), won ? "won" : "lost", battleEnd_.value_or(engine::Time::GameTime()) - battleStart_, gold,
                  diamonds, battle_->HeroDeaths(), score.tries);
    std::string text = line;
    if (endless_) {
        const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
        const int kills = flow ? flow->killCount : 0;
        text += " kills " + std::to_string(kills);
        score.kills.push_back(kills);
    }
    engine::Log::Info(text);
}

nlohmann::json PlayerBot::State() const {
    nlohmann::json stages = nlohmann::json::object();
    for (const auto& [id, score] : stages_) {
        stages[id] = {{"tries", score.tries}, {"wins", score.wins}};
        // Kills are gathered in endless mode alone, so campaign stages go without the key.
        if (!score.kills.empty()) stages[id]["kills"] = score.kills;
    }
    nlohmann::json state = menus_.Shopping().State();
    state["battles"] = battles_;
    state["finished"] = menus_.Finished();
    state["won"] = won_;
    state["stages"] = std::move(stages);
    return state;
}

}  // namespace app
