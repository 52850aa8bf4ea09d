/*
 * Keeps the summon-bar line-up in memory and in the preference store, writing both whenever the
 * line-up is set.
 */
#include "game/data/FightCandidateConfig.h"

#include "engine/platform/Preferences.h"
#include "game/data/RecordReader.h"
#include "game/data/UnitIds.h"
#include "game/framework/PlayerPrefsX.h"

namespace TarnGame {

void FightCandidateConfig::Init() {
    if (!engine::Preferences::HasKey(pKey)) {
        PlayerPrefsX::SetStringArray(pKey, {UnitIds::kFirstUnit});
        fightCandidateList.push_back(UnitIds::kFirstUnit);
        return;
    }
    // Empty texts are skipped. A stored array without a usable id adds nothing, and the first unit
    // is not put back, because the key exists.
    for (std::string& id : PlayerPrefsX::GetStringArray(pKey))
        if (!id.empty()) fightCandidateList.push_back(std::move(id));
}

void FightCandidateConfig::SetFightCandidateList(std::vector<std::string> list) {
    fightCandidateList = std::move(list);
    PlayerPrefsX::SetStringArray(pKey, fightCandidateList);
}

void FightCandidateConfig::Read(const RecordReader& reader) {
    reader.Read("fightCandidateList", fightCandidateList);
}

}  // namespace TarnGame
