#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TarnGame {

// Several save files changed as one: while a batch is open, the records' writes are
// held; when the outermost batch closes they are written through a journal. The
// journal is one file written whole (its rename is the moment the change happens),
// then each file is replaced and the journal removed. A start-up after a crash
// finishes a journal it finds, so a purchase (the price in the profile, the level in
// the unit's file) is on disk whole or not at all.
class SaveBatch {
public:
    static constexpr const char* kJournal = "PendingSaves";

    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Takes the write of save file `name` when a batch is open (the last write of a
    // file wins); false when none is, and the caller writes it itself.
    static bool Hold(std::string_view name, std::string_view bytes);
    // Finishes the journal a crash left, if any, before the records read their files.
    static void Recover();
    // The bytes the last closed batch put on disk, journal included.
    static std::size_t LastBytesWritten() { return lastBytes_; }

    using Entries = std::vector<std::pair<std::string, std::string>>;
    static std::string Encode(const Entries& entries);
    // None when the journal is not whole.
    static std::optional<Entries> Decode(std::string_view journal);

private:
    static void Commit(const Entries& entries);

    int exceptions_;

    static inline int depth_ = 0;
    static inline Entries held_;
    static inline std::size_t lastBytes_ = 0;
};

}  // namespace TarnGame
