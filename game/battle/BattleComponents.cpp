/*
 * Makes the battle's component types known to the registry, installs the drop, screen and combat
 * hooks, and turns the running battle into JSON for run reports. The describing functions reach
 * the battle through the static instances of the scene manager and the character loader, and they
 * only read from them. Something that is absent comes out as a JSON null or a missing key, not as
 * an error.
 */
#include "game/battle/BattleComponents.h"

#include "engine/core/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/battle/ArmController.h"
#include "game/battle/BattleAutopilot.h"
#include "game/battle/Collisioner.h"
#include "game/battle/DestroySelf.h"
#include "game/battle/DropPackManager.h"
#include "game/battle/GoldItem.h"
#include "game/battle/PlayerController.h"
#include "game/battle/PlayerShootHelper.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/CombatHooks.h"
#include "game/battle/DeadLine.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/FightSceneManager.h"
#include "game/combat/Character.h"
#include "game/screens/battle/BattleScreenOpener.h"
#include "game/screens/battle/BloodPanel.h"

namespace TarnGame {

using StrategyGameKit::Character;

namespace {

// Any value other than Player reads as "Opponent", so a further team type would be reported under
// that name too.
const char* TeamName(StrategyGameKit::TeamType team) {
    return team == StrategyGameKit::TeamType::Player ? "Player" : "Opponent";
}

// The keys characterId and variantId are left out when the unit has no record behind them, so a
// reader has to test for them.
nlohmann::json DescribeCharacter(const Character& character) {
    nlohmann::json described = {{"node", character.GetNode()->Name()},
                                {"team", TeamName(character.TeamType())},
                                {"serial", character.Id},
                                {"blood", character.Blood()},
                                {"maxBlood", character.MaxBlood()}};
    if (const CharacterData* record = character.CharacterData()) described["characterId"] = record->Id;
    if (character.NPCData) described["variantId"] = character.NPCData->id;
    return described;
}

nlohmann::json DescribeTeam(const CharacterLoader::Team& team) {
    nlohmann::json list = nlohmann::json::array();
    // A reference whose unit is gone becomes a null entry, which keeps the array as long as the
    // team list and in its order: three references with the middle one gone give object, null,
    // object.
    for (const engine::Ref<Character>& ref : team)
        list.push_back(ref.Get() ? DescribeCharacter(*ref.Get()) : nlohmann::json());
    return list;
}

}  // namespace

void RegisterBattleComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CharacterLoader>("CharacterLoader");
    ComponentRegistry::Register<FightSceneManager>("FightSceneManager");
    ComponentRegistry::Register<EnemyFactory>("EnemyFactory");
    ComponentRegistry::Register<DeadLine>("DeadLine");
    ComponentRegistry::Register<BattleAutopilot>("BattleAutopilot");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<ArmController>("ArmController");
    ComponentRegistry::Register<Collisioner>("Collisioner");
    ComponentRegistry::Register<PlayerShootHelper>("PlayerShootHelper");
    ComponentRegistry::Register<DestroySelf>("DestroySelf");
    ComponentRegistry::Register<BloodPanel>("BloodPanel");
    ComponentRegistry::Register<DropPackManager>("DropPackManager");
    ComponentRegistry::Register<GoldItem>("GoldItem");
    DropPackManager::Install();
    BattleScreenOpener::Install();
    InstallCombatHooks();
}

// The cast yields null for a null sender as well as for an object that is not a Character, so both
// end as JSON null.
nlohmann::json DescribeBattleSender(const engine::Object* sender) {
    const auto* character = dynamic_cast<const Character*>(sender);
    if (!character) return nullptr;
    nlohmann::json described = {{"team", TeamName(character->TeamType())}, {"serial", character->Id}};
    if (const CharacterData* record = character->CharacterData()) described["characterId"] = record->Id;
    return described;
}

// The two halves are independent: with only one of the managers present the object carries just
// that one's keys, and the result is null only when both are absent.
nlohmann::json BattleState() {
    const FightSceneManager* flow = FightSceneManager::Instance();
    const CharacterLoader* loader = CharacterLoader::Instance();
    if (!flow && !loader) return nullptr;
    nlohmann::json state = nlohmann::json::object();
    if (flow) {
        state["gameEnd"] = flow->GameEnd();
        state["currentMp"] = flow->CurrentMp();
        state["killCount"] = flow->killCount;
        state["endlessTotalFuck"] = flow->EndlessTotalFuck();
    }
    if (loader) {
        state["totalCount"] = loader->TotalCount;
        state["endlessRound"] = loader->Endless_Round;
        state["playerTeam"] = DescribeTeam(loader->PlayerTeamList);
        state["opponentTeam"] = DescribeTeam(loader->OpponentTeamList);
    }
    return state;
}

}  // namespace TarnGame
