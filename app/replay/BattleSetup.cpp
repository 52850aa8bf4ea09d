/*
 * Turns the player's side of a battle into JSON and back. Capture reads the preference store and,
 * when game data is loaded, the profile, units and line-up; restore puts them back through the
 * game's own setters. The two halves meet only in the key names, so a key changed in one must
 * change in the other.
 */
#include "app/replay/BattleSetup.h"

#include "app/replay/Replay.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/data/StrategyGameData.h"

namespace app {
namespace {

using PreferenceKind = engine::PreferencesModule::Value::Kind;

// Stores a preference as an object that names its type, such as {"int": 3}, so that
// RestorePreferences knows which setter to call; a bare number would not say whether it was an int
// or a float.
nlohmann::json CapturePreferences() {
    const engine::PreferencesModule* preferences = engine::Engine::Current().GetModule<engine::PreferencesModule>();
    nlohmann::json values = nlohmann::json::object();
    // Still an object, so the "preferences" key that the restore requires is present.
    if (!preferences) return values;
    for (const std::string& key : preferences->Keys()) {
        const auto value = preferences->Read(key);
        if (!value) continue;
        switch (value->kind) {
            case PreferenceKind::Int: values[key] = {{"int", value->intValue}}; break;
            case PreferenceKind::Float: values[key] = {{"float", value->floatValue}}; break;
            case PreferenceKind::Text: values[key] = {{"text", value->text}}; break;
        }
    }
    return values;
}

void RestorePreferences(const nlohmann::json& values) {
    engine::PreferencesModule* preferences = engine::Engine::Current().GetModule<engine::PreferencesModule>();
    if (!preferences) return;
    // Cleared first, or keys that the setup does not have would survive into the battle.
    preferences->DeleteAll();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const nlohmann::json& value = it.value();
        if (value.contains("int")) preferences->SetInt(it.key(), value.at("int").get<std::int32_t>());
        else if (value.contains("float")) preferences->SetFloat(it.key(), value.at("float").get<float>());
        else preferences->SetString(it.key(), value.at("text").get<std::string>());
    }
}

}  // namespace

nlohmann::json CaptureBattleSetup() {
    const auto& data = TarnGame::StrategyGameData::Instance;
    nlohmann::json setup = {{"preferences", CapturePreferences()}};
    if (!data) return setup;
    const TarnGame::StrategyGameProfile& p = data->profile;
    setup["profile"] = {{"gold", p.Gold()},       {"diamond", p.Diamond()}, {"mainMissionProgress", p.MainMissionProgress()},
                        {"adsCount", p.AdsCount()}, {"weaponId", p.WeaponId()}, {"hatId", p.HatId()},
                        {"equipId", p.EquipId()}};
    nlohmann::json units = nlohmann::json::array();
    for (const auto& unit : data->characterDataConfig.characterDataList)
        units.push_back({{"id", unit->Id}, {"level", unit->Level()}, {"unlock", unit->Unlock()}});
    setup["units"] = std::move(units);
    setup["lineUp"] = data->fightCandidateConfig.FightCandidateList();
    return setup;
}

void RestoreBattleSetup(const nlohmann::json& setup) {
    try {
        // Goes first because it empties the store, which would also drop anything the setters
        // below save there.
        RestorePreferences(setup.at("preferences"));
        const auto& data = TarnGame::StrategyGameData::Instance;
        if (!data) return;
        const nlohmann::json& p = setup.at("profile");
        TarnGame::StrategyGameProfile& profile = data->profile;
        profile.SetCurrencies(p.at("gold").get<std::int32_t>(), p.at("diamond").get<std::int32_t>());
        profile.SetMainMissionProgress(p.at("mainMissionProgress").get<std::string>());
        profile.SetAdsCount(p.at("adsCount").get<std::int32_t>());
        profile.SetWeaponId(p.at("weaponId").get<std::string>());
        profile.SetHatId(p.at("hatId").get<std::string>());
        profile.SetEquipId(p.at("equipId").get<std::string>());
        for (const nlohmann::json& unit : setup.at("units")) {
            const std::string id = unit.at("id").get<std::string>();
            TarnGame::CharacterData* record = data->characterDataConfig.Find(id);
            if (!record) throw ReplayError("the replay's line-up has a unit \"" + id + "\" that the game lacks");
            const std::int32_t level = unit.at("level").get<std::int32_t>();
            // The length of growList is itself a valid level: with 5 entries, 0 to 5 pass and 6 is
            // refused.
            if (level < 0 || level > static_cast<std::int32_t>(record->growList.size()))
                throw ReplayError("the replay's unit \"" + id + "\" has a level the game lacks");
            // Setters are called only on a difference, so units that already match are not written
            // again.
            if (record->Level() != level) record->SetLevel(level);
            // The two flags are known to differ here, so the opposite of the current one is the
            // wanted one.
            if (record->Unlock() != unit.at("unlock").get<bool>()) record->SetUnlock(!record->Unlock());
        }
        data->fightCandidateConfig.SetFightCandidateList(setup.at("lineUp").get<std::vector<std::string>>());
    } catch (const nlohmann::json::exception& e) {
        // A missing key or wrong type surfaces as ReplayError, the one kind of failure callers
        // need to expect.
        throw ReplayError(std::string("the replay's player side cannot be read: ") + e.what());
    }
}

}  // namespace app
