#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/DataEnums.h"

namespace TarnGame {

class RecordReader;

// Base of the records that carry a price or persisted progress. A persisted record
// mirrors itself in one save file of the data folder, written whole on every change.
class TarnGameObject {
public:
    virtual ~TarnGameObject() = default;

    TarnGameObjectType objectType = TarnGameObjectType::CHARACTER;
    std::int32_t adsNeed = -1;
    bool privateAds = false;
    std::int32_t adsFinished = 0;
    std::int32_t goldNeed = -1;
    std::int32_t diamondNeed = -1;
    std::string protobufFilePath;

    // Adverts watched for this record since the game started (not saved).
    virtual std::int32_t AdsFinished() const { return adsWatched_; }
    virtual void SetAdsFinished(std::int32_t value) { adsWatched_ = value; }
    // The record's start-up hook.
    virtual void Init() {}
    virtual void ReadFromProtobuf() {}
    virtual void WriteToProtobuf() {}

    // Points the record at its save file and loads it, or creates it from the values
    // the record has now. A name that is not plain touches no file: the record then
    // lives in memory only, with an error in the log.
    void Initialize(const std::string& fileName);
    // The same for the file `prefix` + `id`, where the id itself must be a plain name
    // (an empty id would otherwise reach the bare prefix's file).
    void Initialize(const std::string& prefix, const std::string& id);

    // The save file's name ("" until Initialize accepted one).
    const std::string& SaveFileName() const { return saveFileName_; }

    // The authored price and advert fields.
    void ReadPrice(const RecordReader& reader);

protected:
    // Hands the file's bytes to `parse`; a file that is empty or cannot be parsed is
    // kept aside, logged, and the record goes on from its current (authored) values.
    template <class Parse>
    void ReadSaveFile(Parse&& parse);
    // Writes `bytes` as the whole file; nothing when the record has no save file.
    void WriteSaveFile(const std::string& bytes) const;
    // Forgets the save file (a clone must never write its original's file).
    void DetachSaveFile() {
        protobufFilePath.clear();
        saveFileName_.clear();
    }
    // False when there is nothing to read; a file that is there but cannot be read
    // is left alone and the record is no longer saved, so that it is never
    // overwritten with values that were not read from it.
    bool ReadBytes(std::string& bytes);
    void HandleCorruptFile(const char* why);

private:
    std::int32_t adsWatched_ = 0;
    std::string saveFileName_;
};

template <class Parse>
void TarnGameObject::ReadSaveFile(Parse&& parse) {
    std::string bytes;
    if (!ReadBytes(bytes)) return;
    // No record is ever written empty: a zero-length file is what a lost write leaves.
    if (bytes.empty())
        HandleCorruptFile("it is empty");
    else if (!parse(bytes))
        HandleCorruptFile("it is not a valid save message");
}

}  // namespace TarnGame
