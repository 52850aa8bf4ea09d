#include "game/battle/BattleAutopilot.h"

#include "engine/platform/Log.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/SummonPress.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame {

void BattleAutopilot::Start() {
    TakeLineUp();
    if (lineUp_.empty()) {
        engine::Log::Warning("BattleAutopilot: the line-up names no unit of the tables; nobody will be summoned");
        return;
    }
    StartSequence(Play());
}

void BattleAutopilot::TakeLineUp() {
    lineUp_.clear();
    const StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) return;
    const auto& units = data->characterDataConfig.characterDataDictionary;
    for (const std::string& id : data->fightCandidateConfig.FightCandidateList()) {
        if (const auto found = units.find(id); found != units.end()) {
            lineUp_.push_back(found->second);
        } else {
            engine::Log::Error("BattleAutopilot: the line-up names the unit \"" + id + "\", which the unit table lacks");
        }
    }
}

engine::Sequence BattleAutopilot::Play() {
    for (;;) {
        co_await engine::WaitSeconds(decisionInterval);
        PressNext();
    }
}

void BattleAutopilot::PressNext() {
    const FightSceneManager* flow = FightSceneManager::Instance();
    if (!flow || flow->GameEnd()) return;
    // Saving up for the next unit in turn, rather than taking whatever is affordable,
    // brings the dearer units onto the field too. A short purse is not a press: the
    // refusal sound is for a player's tap.
    const std::shared_ptr<CharacterData>& unit = lineUp_[next_];
    if (unit->mpConsume > static_cast<float>(flow->CurrentMp())) return;
    if (!PressSummon(*this, unit)) return;
    ++summoned_;
    next_ = (next_ + 1) % lineUp_.size();
}

}  // namespace TarnGame
