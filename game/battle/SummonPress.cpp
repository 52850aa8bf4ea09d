/*
 * Turns a button press into a squad: the energy is checked first, then the units are started, the
 * cost is charged and the HUD is told.
 */
#include "game/battle/SummonPress.h"

#include <cstdint>

#include "engine/core/Component.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/data/CharacterData.h"
#include "game/framework/TarnEventManager.h"
#include "game/services/AudioManager.h"

namespace TarnGame {
namespace {

void Play(const char* tone) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone(tone);
}

}  // namespace

bool CanAffordSummon(const CharacterData& unit) {
    const FightSceneManager* flow = FightSceneManager::Instance();
    // Energy is whole points while the cost may have a fraction: a cost of 2.5 needs 3 points, and
    // the charge of 2 then leaves 1.
    return flow && unit.mpConsume <= static_cast<float>(flow->CurrentMp());
}

bool PressSummon(engine::Component& owner, const std::shared_ptr<CharacterData>& unit) {
    FightSceneManager* flow = FightSceneManager::Instance();
    CharacterLoader* loader = CharacterLoader::Instance();
    if (!flow || !loader || !unit) return false;
    if (!CanAffordSummon(*unit)) {
        Play("bunengdian");
        return false;
    }
    Play("dianji");
    owner.StartSequence(loader->GenerateUnits(unit, StrategyGameKit::TeamType::Player));
    flow->SetCurrentMp(flow->CurrentMp() - static_cast<std::int32_t>(unit->mpConsume));
    // Posted after the charge, so a listener that reads the energy finds the reduced value.
    TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_ENERGY, &owner);
    return true;
}

}  // namespace TarnGame
