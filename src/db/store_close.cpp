#include "db/store_close.hpp"

namespace zhezhai {

std::string checkpoint_into_main_file(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string error;
    // The first column is 1 when a reader or writer kept the checkpoint from finishing.
    if (rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0) {
        error = "database is locked";
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return error;
}

std::string close_store_connection(sqlite3* db) {
    if (db == nullptr) return {};
    std::string line;
    if (std::string failure = checkpoint_into_main_file(db); !failure.empty()) {
        const char* log = sqlite3_filename_wal(sqlite3_db_filename(db, "main"));
        line = "[store] the write-ahead log could not be folded into the store file (" + failure +
               "); keep it with the store: " + (log != nullptr ? log : "");
    }
    sqlite3_close_v2(db);
    return line;
}

}  // namespace zhezhai
