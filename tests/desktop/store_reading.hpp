#pragma once
// Reads the program's store file beside the running program, as a second connection would.
#include <sqlite3.h>

#include <string>

namespace zhezhai::testing {

// The first column of the first row of a query on the store file, as text ("" when none).
inline std::string stored(const std::string& store, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
            sqlite3_column_text(stmt, 0) != nullptr)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// The store file of the program under XDG_DATA_HOME `data_home`.
inline std::string store_file(const std::string& data_home) { return data_home + "/com.zhezhai.yunpo/zhezhai-mobei.sqlite3"; }

}  // namespace zhezhai::testing
