#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value preference store: integers, floats and texts under text keys, kept
// in one SQLite file. Each write is its own committed transaction, so there is no
// save step and nothing already set is lost when the process dies. A value stored
// under another type reads as the caller's default, as a missing key does.
class PreferencesModule : public Module {
public:
    // A stored value with the type it was written as.
    struct Value {
        enum class Kind { Int, Float, Text } kind = Kind::Int;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };

    // An empty path keeps the store in memory. A file that can't be opened is
    // reported once and the store falls back to memory, so the game still runs; a
    // file that isn't a preference database is set aside first, under a name
    // of its own for each fault (".unreadable-<UTC time>").
    explicit PreferencesModule(const std::filesystem::path& file);
    ~PreferencesModule() override;
    PreferencesModule(const PreferencesModule&) = delete;
    PreferencesModule& operator=(const PreferencesModule&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, in byte order (for reports).
    std::vector<std::string> Keys() const;
    // The value under `key` with the type it was stored as; nothing when absent or
    // when the file holds something this store never writes (NULL, a blob, 64 bits).
    std::optional<Value> Read(std::string_view key) const;

    // False when the values live in memory only (no file, or it couldn't be opened).
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& File() const { return file_; }

    // Groups the writes until the matching End into one transaction (PreferencesChange).
    void Begin();
    void End(bool keep);

private:
    enum Statement { kSelect, kUpsert, kDelete, kDeleteAll, kKeys, kStatementCount };

    bool Open(const std::string& location);
    void Close();
    // Runs a write statement whose parameters are bound; reports the first failure.
    void RunWrite(sqlite3_stmt* statement, std::string_view key);
    // Steps the lookup of `key`; true with the row ready when it exists.
    bool Find(std::string_view key) const;
    void ReportFailure(std::string_view what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[kStatementCount] = {};
    bool persistent_ = false;
    mutable bool failureReported_ = false;
    int changing_ = 0;
    bool failedInChange_ = false;
};

// Several writes to the running engine's store as one: they are committed together
// when the outermost change ends, so a process killed before that keeps none of them.
// Left by an exception, or after a write failed, the change keeps nothing.
class PreferencesChange {
public:
    PreferencesChange();
    ~PreferencesChange();
    PreferencesChange(const PreferencesChange&) = delete;
    PreferencesChange& operator=(const PreferencesChange&) = delete;

private:
    int exceptions_;
};

// Shorthand for the running engine's preference store.
class Preferences {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static std::vector<std::string> Keys();
    // Counts the writes to any store (and the stores opened or closed): a reader
    // polling a value each frame reads it again only when this moved.
    static std::uint64_t Writes() { return writes_; }

private:
    friend class PreferencesModule;
    static inline std::uint64_t writes_ = 0;
};

}  // namespace engine
