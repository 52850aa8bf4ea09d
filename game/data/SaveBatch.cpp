/*
 * Collects the writes of several save files in memory and puts them on disk as one change. Batches
 * may nest: the constructor and destructor count them in the static depth_, Hold gathers into the
 * shared held_ list while that count is above zero, and closing the outermost batch passes the
 * list to Commit. Commit writes the output of Encode as a journal ahead of the files, and Recover
 * turns a leftover journal back into files through Decode.
 */
#include "game/data/SaveBatch.h"

#include <algorithm>
#include <exception>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/data/SaveFile.h"

namespace TarnGame {
namespace {

// "BSJ1", the entries, then the count again: a journal cut short fails the check.
constexpr std::string_view kMagic = "BSJ1";

// Four bytes, lowest first, so the journal does not depend on the machine's byte order: 300
// becomes 2c 01 00 00.
void PutLength(std::string& out, std::size_t n) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

bool TakeLength(std::string_view& in, std::size_t& n) {
    if (in.size() < 4) return false;
    n = 0;
    // Without the unsigned char cast, a byte of 0x80 or more could be sign-extended and set every
    // higher bit of n.
    for (int i = 0; i < 4; ++i) n |= static_cast<std::size_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

bool TakeString(std::string_view& in, std::string& out) {
    std::size_t n = 0;
    // substr would quietly shorten a length that runs past the end, so it is compared with what
    // remains first.
    if (!TakeLength(in, n) || in.size() < n) return false;
    out.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

}  // namespace

// The exception count at opening is the baseline: a batch opened while one exception is already
// unwinding still commits if it closes at one, and drops its saves at two.
SaveBatch::SaveBatch() : exceptions_(std::uncaught_exceptions()) {
    if (depth_++ == 0) held_.clear();
}

SaveBatch::~SaveBatch() {
    if (--depth_ > 0) return;
    Entries entries;
    entries.swap(held_);
    // A change that failed half-way is not saved: the disk keeps the state before it.
    if (std::uncaught_exceptions() > exceptions_) {
        if (!entries.empty()) engine::Log::Error("a change failed half-way; its saves are dropped");
        return;
    }
    if (!entries.empty()) Commit(entries);
}

bool SaveBatch::Hold(std::string_view name, std::string_view bytes) {
    if (depth_ == 0) return false;
    // A repeated name keeps its first place in the list: holding A, B, then A again leaves the new
    // A followed by B.
    auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& e) { return e.first == name; });
    if (it != held_.end())
        it->second.assign(bytes);
    else
        held_.emplace_back(std::string(name), std::string(bytes));
    return true;
}

std::string SaveBatch::Encode(const Entries& entries) {
    std::string out(kMagic);
    PutLength(out, entries.size());
    for (const auto& [name, bytes] : entries) {
        PutLength(out, name.size());
        out += name;
        PutLength(out, bytes.size());
        out += bytes;
    }
    PutLength(out, entries.size());
    return out;
}

std::optional<SaveBatch::Entries> SaveBatch::Decode(std::string_view in) {
    if (in.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    in.remove_prefix(kMagic.size());
    std::size_t count = 0, check = 0;
    if (!TakeLength(in, count)) return std::nullopt;
    Entries entries;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name, bytes;
        // These names come from the disk and become file names in the data folder, so a single one
        // that is not plain refuses the whole journal.
        if (!TakeString(in, name) || !TakeString(in, bytes) || !SaveFile::IsPlainName(name)) return std::nullopt;
        entries.emplace_back(std::move(name), std::move(bytes));
    }
    if (!TakeLength(in, check) || check != count || !in.empty()) return std::nullopt;
    return entries;
}

void SaveBatch::Commit(const Entries& entries) {
    lastBytes_ = 0;
    const bool journalled = entries.size() > 1;
    if (journalled) {
        const std::string journal = Encode(entries);
        if (!SaveFile::Write(kJournal, journal))
            engine::Log::Error("the save journal could not be written; the files are written one by one");
        else
            lastBytes_ += journal.size();
    }
    for (const auto& [name, bytes] : entries)
        if (SaveFile::Write(name, bytes)) lastBytes_ += bytes.size();
    // Removed only after the files are written: a stop before this leaves the journal for Recover,
    // while one left behind for good would put old bytes over newer saves.
    if (journalled) engine::DataFolder::Remove(kJournal);
}

void SaveBatch::Recover() {
    if (!SaveFile::Exists(kJournal)) return;
    const std::optional<std::string> bytes = SaveFile::Read(kJournal);
    const std::optional<Entries> entries = bytes ? Decode(*bytes) : std::nullopt;
    if (!entries) {
        // Written whole or not at all: a journal that does not read was never done.
        engine::Log::Warning(std::string("save journal ") + kJournal + " is not whole; the change it began is dropped");
    } else {
        engine::Log::Info("finishing the change a stop left in the save journal");
        for (const auto& [name, data] : *entries) SaveFile::Write(name, data);
    }
    engine::DataFolder::Remove(kJournal);
}

}  // namespace TarnGame
