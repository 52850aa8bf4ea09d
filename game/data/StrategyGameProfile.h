#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/data/TarnGameObject.h"

namespace TarnGame {

class RecordReader;

// The player's profile: currencies, story progress, advert tickets and the hero's
// gear. Every assignment saves "StrategyGameProfile" + id at once.
class StrategyGameProfile : public TarnGameObject {
public:
    std::int32_t id = 0;
    std::int32_t gold = 0;
    std::int32_t diamond = 0;
    // Called with the change (new - old) whenever Gold or Diamond is assigned.
    engine::Event<std::int32_t> goldRefreshEvent;
    engine::Event<std::int32_t> diamondRefreshEvent;
    std::string mainMissionProgress;
    std::int32_t adsCount = 0;
    std::string weaponId;
    std::string hatId;
    std::string equipId;
    // Called after every assignment of AdsCount.
    engine::Event<> AdsFinishedEvent;

    std::int32_t Gold() const { return gold; }
    void SetGold(std::int32_t value);
    std::int32_t Diamond() const { return diamond; }
    void SetDiamond(std::int32_t value);
    // Sets both currencies with one write of the save file, so that a trade between
    // them is saved whole or not at all; the refresh callbacks of the changed ones
    // follow the write.
    void SetCurrencies(std::int32_t goldValue, std::int32_t diamondValue);
    const std::string& MainMissionProgress() const { return mainMissionProgress; }
    void SetMainMissionProgress(std::string value);
    std::int32_t AdsCount() const { return adsCount; }
    void SetAdsCount(std::int32_t value);
    const std::string& WeaponId() const { return weaponId; }
    void SetWeaponId(std::string value);
    const std::string& HatId() const { return hatId; }
    void SetHatId(std::string value);
    const std::string& EquipId() const { return equipId; }
    void SetEquipId(std::string value);

    // "StrategyGameProfile" + id, as it is named in the data folder.
    std::string FileName() const { return "StrategyGameProfile" + std::to_string(id); }
    void Init() override;
    void ReadFromProtobuf() override;
    void WriteToProtobuf() override;

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
