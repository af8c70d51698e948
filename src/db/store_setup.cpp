#include "db/store_setup.hpp"

#include <utility>

#include "db/schema.hpp"
#include "db/store_close.hpp"

namespace zhezhai {

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                           SQLITE_OPEN_EXRESCODE;
constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kReadOnlyStoreText = "写不进本地数据文件：";

// The text of a failed sqlite3_open_v2, which may or may not have given a connection.
std::string open_failure_text(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

Status run_pragmas_and_schema(sqlite3* db) {
    if (auto wal = exec_batch(db, "PRAGMA journal_mode = 'WAL'"); !wal) return wal;
    if (auto keys = exec_batch(db, "PRAGMA foreign_keys = 'ON'"); !keys) return keys;
    return run_schema(db);
}

// SQLite opens a store file that it may not write for reading only, and a store whose log or
// shared memory it may not write still reads; either way every grade, star and note would
// fail only when it is made.
bool can_write_store(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") != 0) return false;
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return true;
    }
    // Another program writing the store for longer than the busy timeout is no reason to stop.
    return (rc & 0xff) != SQLITE_READONLY;
}

// Everything after a successful sqlite3_open_v2; an empty text when the store is ready.
std::string prepare_connection(sqlite3* db, const std::filesystem::path& file) {
    if (sqlite3_busy_timeout(db, kBusyTimeoutMs) != SQLITE_OK) return naming(sqlite3_errmsg(db), file);
    if (auto ready = run_pragmas_and_schema(db); !ready) return naming(ready.error_text(), file);
    if (!can_write_store(db)) return std::string(kReadOnlyStoreText) + file.string();
    return {};
}

}  // namespace

std::string naming(std::string text, const std::filesystem::path& path) {
    text += ": ";
    text += path.string();
    return text;
}

Status checkpoint_store_file(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string error;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        error = checkpoint_into_main_file(db);
    } else {
        error = open_failure_text(db, rc);
    }
    sqlite3_close(db);
    if (!error.empty()) return make_error(naming(std::move(error), file));
    return Status{};
}

Result<sqlite3*> open_store_connection(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, kOpenFlags, nullptr);
    std::string error = rc == SQLITE_OK ? prepare_connection(db, file) : naming(open_failure_text(db, rc), file);
    if (error.empty()) return db;
    sqlite3_close(db);
    return make_error(std::move(error));
}

}  // namespace zhezhai
