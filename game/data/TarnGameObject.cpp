/*
 * Ties a record to one save file and decides what happens when that file is new, readable,
 * unreadable or damaged. Initialize sets the name, then calls the record's own ReadFromProtobuf or
 * WriteToProtobuf, which can use ReadSaveFile and WriteSaveFile for the bytes. An empty
 * saveFileName_ is the shared sign for "not saved": reads and writes then return at once, so
 * detaching is how each failure path protects what is on disk.
 */
#include "game/data/TarnGameObject.h"

#include "engine/platform/Log.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveFile.h"

namespace TarnGame {

void TarnGameObject::ReadPrice(const RecordReader& reader) {
    reader.Read("objectType", objectType, TarnGameObjectType::EQUIPMENT);
    reader.Read("adsNeed", adsNeed);
    reader.Read("privateAds", privateAds);
    reader.Read("adsFinished", adsFinished);
    reader.Read("goldNeed", goldNeed);
    reader.Read("diamondNeed", diamondNeed);
}

void TarnGameObject::Initialize(const std::string& fileName) {
    if (!SaveFile::IsPlainName(fileName)) {
        engine::Log::Error("save file name \"" + fileName +
                           "\" is not a plain name (letters, digits, '_', '-'); the record is not saved");
        DetachSaveFile();
        return;
    }
    // Must be set before the calls below, because ReadBytes and WriteSaveFile do nothing while the
    // name is empty.
    saveFileName_ = fileName;
    protobufFilePath = SaveFile::FullPath(fileName);
    // An existing file wins over the values in memory; those are written only when there is no
    // file yet.
    if (SaveFile::Exists(fileName))
        ReadFromProtobuf();
    else
        WriteToProtobuf();
}

void TarnGameObject::Initialize(const std::string& prefix, const std::string& id) {
    if (!SaveFile::IsPlainName(id)) {
        engine::Log::Error(prefix + " id \"" + id +
                           "\" is not a plain name (letters, digits, '_', '-'); the record is not saved");
        DetachSaveFile();
        return;
    }
    // The joined name is checked again there, so a prefix that is not plain also leaves the record
    // unsaved.
    Initialize(prefix + id);
}

bool TarnGameObject::ReadBytes(std::string& bytes) {
    if (saveFileName_.empty()) return false;
    std::optional<std::string> read = SaveFile::Read(saveFileName_);
    if (!read) {
        engine::Log::Error("save file " + saveFileName_ +
                           " could not be read; it is left as it is, and the record starts from the authored "
                           "values and is not saved this run");
        DetachSaveFile();
        return false;
    }
    bytes = std::move(*read);
    return true;
}

void TarnGameObject::HandleCorruptFile(const char* why) {
    // The damaged file has to be moved before WriteToProtobuf below, which would otherwise write
    // over it under the same name.
    const std::string kept = SaveFile::MoveAside(saveFileName_);
    if (kept.empty()) {
        // Overwriting the only copy would lose what the player had: run unsaved instead.
        engine::Log::Error("save file " + saveFileName_ + " cannot be read (" + why +
                           ") and could not be kept aside; starting from the authored values, unsaved");
        DetachSaveFile();
        return;
    }
    engine::Log::Error("save file " + saveFileName_ + " cannot be read (" + why + "); kept aside as " + kept +
                       ", starting from the authored values");
    WriteToProtobuf();
}

void TarnGameObject::WriteSaveFile(const std::string& bytes) const {
    if (saveFileName_.empty()) return;
    // A message of defaults only encodes to nothing, and nothing is what a lost write
    // leaves. Such a record carries field 15 (reserved in every save message, so
    // every reader skips it) so that an empty file always means damage.
    static const std::string kDefaultsOnly("\x78\x00", 2);
    // The length 2 given above is needed because the second byte is zero: a plain C string would
    // end after the first. A record whose fields are all defaults thus gives a two-byte file,
    // which ReadSaveFile does not take for an empty one.
    const std::string& whole = bytes.empty() ? kDefaultsOnly : bytes;
    // When the batch takes the bytes there is no direct write here.
    if (SaveBatch::Hold(saveFileName_, whole)) return;
    SaveFile::Write(saveFileName_, whole);
}

}  // namespace TarnGame
