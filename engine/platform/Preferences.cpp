/*
 * Keeps typed values under text keys in one SQLite table, reached through five statements that are
 * prepared when the store opens and then reused. A write binds its parameters and goes through
 * RunWrite; a typed read goes through Read and Find; both reset the statement afterwards. Begin
 * and End count nested changes and turn the outermost pair into one transaction. The static
 * shorthands at the end look up the running engine's module on each call and forward to it.
 */
#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <exception>
#include <limits>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/ModuleAccess.h"
#include "engine/platform/WholeFile.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// The value column has no declared type, so SQLite keeps each value's own storage
// class (INTEGER, REAL, TEXT): that is how a value of the wrong type is told apart.
constexpr const char* kStatementSql[] = {
    "SELECT value FROM preferences WHERE key = ?1",
    "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
    "SELECT key FROM preferences ORDER BY key",
};

// A writer in another process holds the lock briefly; waiting longer would stall frames.
constexpr int kBusyTimeoutMs = 250;

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive the call. The
// length is passed along because a view has no terminating zero.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty view may have one.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Leaves a statement ready for its next use whichever way the caller returns.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        // A SELECT left standing on its row would keep its read lock on the file, so the reset
        // matters for reads as much as for writes.
        sqlite3_reset(statement);
        // A reset alone keeps the bound parameters, and with them SQLite's copies of the texts.
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

PreferencesModule::PreferencesModule(const std::filesystem::path& file) : file_(file) {
    if (file_.empty()) {
        Open(":memory:");
        return;
    }
    if (Open(file_.string())) {
        persistent_ = true;
        return;
    }
    // Code and message belong to the connection, so both are copied before Close destroys it.
    // SQLite leaves the handle null only when it had no memory for one.
    const int failure = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    // Only a file whose content is at fault is moved away. One that is locked or may not be opened
    // stays where it is, and this run uses memory.
    if (failure == SQLITE_NOTADB || failure == SQLITE_CORRUPT) {
        const std::filesystem::path aside =
            file_.parent_path() / whole_file::KeptCopyName(file_.filename().string(), "unreadable", [&](const std::string& name) {
                std::error_code taken;
                return std::filesystem::exists(file_.parent_path() / name, taken);
            });
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        if (!ec && Open(file_.string())) {
            persistent_ = true;
            Log::Error("Preferences: " + file_.string() + " was not a preference store (" + reason +
                       "); it is kept as " + aside.string() + " and a new store was started");
            return;
        }
        Close();
    }
    Log::Error("Preferences: cannot open " + file_.string() + " (" + reason +
               "); preferences are kept in memory and will not be saved this run");
    Open(":memory:");
}

PreferencesModule::~PreferencesModule() { Close(); }

// On failure db_ and some statements may stay set, so that the caller can read the error; it must
// call Close before opening again.
bool PreferencesModule::Open(const std::string& location) {
    ++Preferences::writes_;
    if (sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite opens files lazily, so this is the first step that really reads the file, and a file
    // that is not a database fails here rather than in the open call above.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // The loop index is also the Statement enumerator, so kStatementSql must keep the order of
    // that enum.
    for (int i = 0; i < kStatementCount; ++i)
        if (sqlite3_prepare_v2(db_, kStatementSql[i], -1, &statements_[i], nullptr) != SQLITE_OK) return false;
    return true;
}

void PreferencesModule::Close() {
    ++Preferences::writes_;
    // Statements go first, since sqlite3_close refuses a connection that still has any. Nulling
    // them lets the accessors' null checks work while no store is open.
    for (sqlite3_stmt*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void PreferencesModule::ReportFailure(std::string_view what) const {
    if (failureReported_) return;
    failureReported_ = true;
    Log::Error("Preferences (" + (file_.empty() ? std::string("memory") : file_.string()) + "): " + std::string(what) +
               "; later failures are not reported");
}

// The counter moves even when the write fails. The error message is built before `reset` runs at
// the end of the scope, while it still belongs to this step.
void PreferencesModule::RunWrite(sqlite3_stmt* statement, std::string_view key) {
    ++Preferences::writes_;
    ResetOnExit reset{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return;
    // Remembered until the outermost End, which then rolls back the writes that did succeed.
    if (changing_ > 0) failedInChange_ = true;
    ReportFailure("could not write \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
}

// The depth is counted even without a database, so that each End still finds its Begin.
void PreferencesModule::Begin() {
    if (changing_++ > 0 || !db_) return;
    failedInChange_ = false;
    // IMMEDIATE takes the write lock now, waiting up to kBusyTimeoutMs, instead of at the first
    // write inside the change.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        ReportFailure(std::string("could not begin a change: ") + sqlite3_errmsg(db_));
}

void PreferencesModule::End(bool keep) {
    // With two nested changes the depth goes 2, 1, 0, and only the step to 0 goes on. Autocommit
    // is on when no transaction is open, because BEGIN failed or SQLite already rolled back by
    // itself, so there is nothing to end.
    if (changing_ == 0 || --changing_ > 0 || !db_ || sqlite3_get_autocommit(db_)) return;
    const bool commit = keep && !failedInChange_;
    ++Preferences::writes_;  // a change taken back restores the values before it
    if (sqlite3_exec(db_, commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    ReportFailure(std::string("could not end a change: ") + sqlite3_errmsg(db_));
    // A COMMIT that fails, for instance on a busy file, can leave the transaction open; later
    // writes would then land inside it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Leaves the statement on its row so that the caller can read the column. The caller has to check
// that the statement exists and must hold a ResetOnExit.
bool PreferencesModule::Find(std::string_view key) const {
    sqlite3_stmt* select = statements_[kSelect];
    BindText(select, 1, key);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ReportFailure("could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    return false;
}

void PreferencesModule::SetInt(std::string_view key, std::int32_t value) {
    sqlite3_stmt* upsert = statements_[kUpsert];
    // The statement is null when the store could not be opened, even in memory; the write is then
    // dropped.
    if (!upsert) return;
    BindText(upsert, 1, key);
    sqlite3_bind_int64(upsert, 2, value);
    RunWrite(upsert, key);
}

std::int32_t PreferencesModule::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::optional<Value> value = Read(key);
    // Kinds are not converted: 2.0 stored by SetFloat comes back from GetInt as the default.
    return value && value->kind == Value::Kind::Int ? value->intValue : defaultValue;
}

std::optional<PreferencesModule::Value> PreferencesModule::Read(std::string_view key) const {
    sqlite3_stmt* row = statements_[kSelect];
    if (!row) return std::nullopt;
    ResetOnExit reset{row};
    if (!Find(key)) return std::nullopt;
    Value value;
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(row, 0);
            // Only an edited file holds more than 32 bits; that is not a value we wrote.
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            value.intValue = static_cast<std::int32_t>(number);
            return value;
        }
        case SQLITE_FLOAT:
            value.kind = Value::Kind::Float;
            // Each float fits a double exactly, so the value written by SetFloat returns
            // unchanged.
            value.floatValue = static_cast<float>(sqlite3_column_double(row, 0));
            return value;
        case SQLITE_TEXT:
            value.kind = Value::Kind::Text;
            // The text is copied here because SQLite's pointer dies with the reset. Taking the
            // length from SQLite keeps zero bytes inside the text.
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0)))
                value.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            return value;
        default:
            // SQLite stores a NaN as NULL; neither NULL nor a blob is a value we wrote.
            return std::nullopt;
    }
}

void PreferencesModule::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* upsert = statements_[kUpsert];
    if (!upsert) return;
    BindText(upsert, 1, key);
    sqlite3_bind_double(upsert, 2, static_cast<double>(value));
    RunWrite(upsert, key);
}

float PreferencesModule::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<Value> value = Read(key);
    return value && value->kind == Value::Kind::Float ? value->floatValue : defaultValue;
}

void PreferencesModule::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* upsert = statements_[kUpsert];
    if (!upsert) return;
    BindText(upsert, 1, key);
    BindText(upsert, 2, value);
    RunWrite(upsert, key);
}

std::string PreferencesModule::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<Value> value = Read(key);
    return value && value->kind == Value::Kind::Text ? std::move(value->text) : std::string(defaultValue);
}

// Asks only whether the row exists, so it is true even for a value that Read turns down, such as
// NULL.
bool PreferencesModule::HasKey(std::string_view key) const {
    if (!statements_[kSelect]) return false;
    ResetOnExit reset{statements_[kSelect]};
    return Find(key);
}

void PreferencesModule::DeleteKey(std::string_view key) {
    sqlite3_stmt* erase = statements_[kDelete];
    if (!erase) return;
    BindText(erase, 1, key);
    RunWrite(erase, key);
}

void PreferencesModule::DeleteAll() {
    // The statement has no parameter; "*" only fills the key's place in a failure message.
    if (statements_[kDeleteAll]) RunWrite(statements_[kDeleteAll], "*");
}

std::vector<std::string> PreferencesModule::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt* list = statements_[kKeys];
    if (!list) return keys;
    ResetOnExit reset{list};
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
    }
    // Keys gathered before a failure are still returned, so the list may be partial.
    if (rc != SQLITE_DONE) ReportFailure(std::string("could not list keys: ") + sqlite3_errmsg(db_));
    return keys;
}

namespace {
PreferencesModule& Store() { return RequireModule<PreferencesModule>("Preferences"); }
}  // namespace

// The exception count is taken first and compared at the end. Built at 0 and destroyed at 1, the
// change is being unwound and is rolled back; built at 1 during another unwinding and destroyed at
// 1, it is kept. If Store throws here, the destructor does not run, so no End goes unmatched.
PreferencesChange::PreferencesChange() : exceptions_(std::uncaught_exceptions()) { Store().Begin(); }
// Looks the store up again, so the engine in which the change began must still be current with its
// module installed; an exception leaving a destructor ends the program.
PreferencesChange::~PreferencesChange() { Store().End(std::uncaught_exceptions() == exceptions_); }

void Preferences::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
std::vector<std::string> Preferences::Keys() { return Store().Keys(); }

}  // namespace engine
