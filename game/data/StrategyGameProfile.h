#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

    // Runs `change` as one change of the profile: everything it assigns is saved by
    // one write once it returns, and only then are the refresh callbacks called, in
    // the order of the assignments; if it throws, the profile takes back what it held
    // before and nothing is saved. Other records it saves (a unit's level) reach the
    // disk with the profile through one journal (SaveBatch). A change inside a change
    // is part of the outer one. A purchase is one: the price and what it buys are
    // never saved apart.
    void Change(const std::function<void()>& change);

    // "StrategyGameProfile" + id, as it is named in the data folder.
    std::string FileName() const { return "StrategyGameProfile" + std::to_string(id); }
    void Init() override;
    void ReadFromProtobuf() override;
    void WriteToProtobuf() override;

    void Read(const RecordReader& reader);

private:
    struct Values {
        std::int32_t gold, diamond, adsCount;
        std::string mainMissionProgress, weaponId, hatId, equipId;
    };
    Values Take() const;
    void Restore(const Values& values);
    // Writes the file now and then calls `notify`, or both when the open change ends.
    void Saved(std::function<void()> notify = nullptr);

    int changing_ = 0;
    bool unsaved_ = false;
    std::vector<std::function<void()>> pending_;
};

}  // namespace TarnGame
