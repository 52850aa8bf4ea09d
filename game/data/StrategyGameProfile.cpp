/*
 * Changes the player's currencies, progress and gear, saves them as one protobuf message and then
 * tells the listeners. Each setter assigns its fields and ends in Saved, which writes and notifies
 * at once, or, inside Change, marks the profile unsaved and queues the notification. Change thus
 * turns a group of setters into one write followed by the queued calls, and puts the earlier
 * values back if the group throws.
 */
#include "game/data/StrategyGameProfile.h"

#include <stdexcept>

#include "ProfileDataProtobuf.pb.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveBatch.h"

namespace TarnGame {

void StrategyGameProfile::Read(const RecordReader& reader) {
    ReadPrice(reader);
    reader.Read("id", id);
    reader.Read("gold", gold);
    reader.Read("diamond", diamond);
    reader.Read("mainMissionProgress", mainMissionProgress);
    reader.Read("adsCount", adsCount);
    reader.Read("weaponId", weaponId);
    reader.Read("hatId", hatId);
    reader.Read("equipId", equipId);
}

void StrategyGameProfile::SetGold(std::int32_t value) {
    // Taken before the assignment, because listeners receive the difference and not the balance:
    // going from 500 to 420 sends -80.
    const std::int32_t change = value - gold;
    gold = value;
    // Saved before the listeners, so that one which throws cannot skip the save.
    Saved([this, change] { goldRefreshEvent.Invoke(change); });
}

void StrategyGameProfile::SetDiamond(std::int32_t value) {
    const std::int32_t change = value - diamond;
    diamond = value;
    Saved([this, change] { diamondRefreshEvent.Invoke(change); });
}

void StrategyGameProfile::SetCurrencies(std::int32_t goldValue, std::int32_t diamondValue) {
    const std::int32_t goldChange = goldValue - gold;
    const std::int32_t diamondChange = diamondValue - diamond;
    // Both balances are set before Saved, so one write holds the pair and a listener of either
    // event sees both new values. A balance that did not move sends no event.
    gold = goldValue;
    diamond = diamondValue;
    Saved([this, goldChange, diamondChange] {
        if (goldChange != 0) goldRefreshEvent.Invoke(goldChange);
        if (diamondChange != 0) diamondRefreshEvent.Invoke(diamondChange);
    });
}

void StrategyGameProfile::SetMainMissionProgress(std::string value) {
    mainMissionProgress = std::move(value);
    Saved();
}

void StrategyGameProfile::SetAdsCount(std::int32_t value) {
    adsCount = value;
    Saved([this] { AdsFinishedEvent.Invoke(); });
}

void StrategyGameProfile::SetWeaponId(std::string value) {
    weaponId = std::move(value);
    Saved();
}

void StrategyGameProfile::SetHatId(std::string value) {
    hatId = std::move(value);
    Saved();
}

void StrategyGameProfile::SetEquipId(std::string value) {
    equipId = std::move(value);
    Saved();
}

void StrategyGameProfile::Change(const std::function<void()>& change) {
    // A nested call joins the outer one without a snapshot of its own; an exception that leaves it
    // reaches the outer call, which restores everything.
    if (changing_ > 0) {
        change();
        return;
    }
    const Values before = Take();
    ++changing_;
    try {
        // The other records the change saves (a unit's level) go to the disk with the
        // profile, through one journal, when the batch closes.
        SaveBatch batch;
        change();
        --changing_;
        // Set only if a setter ran, so a change that touched other records alone does not rewrite
        // the profile. The write happens while the batch is still open, which lets it join the
        // same journal.
        if (unsaved_) {
            unsaved_ = false;
            WriteToProtobuf();
        }
    } catch (...) {
        // The batch dropped the writes it held: the disk keeps the state before.
        changing_ = 0;
        // The counter above is set to zero, not lowered, because the exception may come before or
        // after the decrement in the try block.
        Restore(before);
        pending_.clear();
        unsaved_ = false;
        throw;
    }
    std::vector<std::function<void()>> notify;
    // Emptied before the calls, so a listener that uses a setter or starts another Change does not
    // alter the list being walked. By now the batch has closed, and a listener that throws undoes
    // nothing.
    notify.swap(pending_);
    for (const auto& call : notify) call();
}

void StrategyGameProfile::Saved(std::function<void()> notify) {
    if (changing_ > 0) {
        unsaved_ = true;
        if (notify) pending_.push_back(std::move(notify));
        return;
    }
    WriteToProtobuf();
    if (notify) notify();
}

StrategyGameProfile::Values StrategyGameProfile::Take() const {
    // Filled by position, so the order matters here. The id is left out, as no setter changes it.
    return {gold, diamond, adsCount, mainMissionProgress, weaponId, hatId, equipId};
}

void StrategyGameProfile::Restore(const Values& values) {
    gold = values.gold;
    diamond = values.diamond;
    adsCount = values.adsCount;
    mainMissionProgress = values.mainMissionProgress;
    weaponId = values.weaponId;
    hatId = values.hatId;
    equipId = values.equipId;
}

void StrategyGameProfile::Init() { Initialize(FileName()); }

void StrategyGameProfile::ReadFromProtobuf() {
    ReadSaveFile([this](const std::string& bytes) {
        ProfileDataProtobuf message;
        // Parsing goes into a separate message, so bytes that fail to parse leave every field as
        // it was.
        if (!message.ParseFromString(bytes)) return false;
        id = message.id();
        gold = message.gold();
        diamond = message.diamond();
        mainMissionProgress = message.mainmissionprogress();
        adsCount = message.adscount();
        weaponId = message.weaponid();
        hatId = message.hatid();
        equipId = message.equipid();
        return true;
    });
}

void StrategyGameProfile::WriteToProtobuf() {
    // Without a save file name the setters still change the values in memory, but nothing is
    // written.
    if (SaveFileName().empty()) return;
    ProfileDataProtobuf message;
    message.set_id(id);
    message.set_gold(gold);
    message.set_diamond(diamond);
    message.set_mainmissionprogress(mainMissionProgress);
    message.set_adscount(adsCount);
    message.set_weaponid(weaponId);
    message.set_hatid(hatId);
    message.set_equipid(equipId);
    std::string bytes;
    if (!message.SerializeToString(&bytes))
        throw std::runtime_error(FileName() + ": the save message could not be serialised");
    WriteSaveFile(bytes);
}

}  // namespace TarnGame
