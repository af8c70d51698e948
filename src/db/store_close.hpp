#pragma once
// Folding the write-ahead log into the store file, and closing the store connection with it.
//
// SQLite folds the log in by itself only when the last connection to the file anywhere closes:
// another program that has the store open (a second window of this one, a backup or browsing
// tool) keeps the log beside the file, and a full disk makes the fold fail without a word. The
// close therefore folds it in first and says when it could not.
#include <sqlite3.h>

#include <string>

namespace zhezhai {

// Moves every transaction of the connection's write-ahead log into the main file and empties
// the log, waiting for the busy timeout while another connection still reads from it. The
// failure's text, "database is locked" when a reader or writer kept it from finishing, or an
// empty text once the log is in the main file.
std::string checkpoint_into_main_file(sqlite3* db);

// Folds the log in and closes `db`. An empty text when the store file alone holds the whole
// store; else the line for the learner, naming the log file that must stay beside it:
//   "[store] the write-ahead log could not be folded into the store file ({reason}); keep it with the store: {file}-wal"
std::string close_store_connection(sqlite3* db);

}  // namespace zhezhai
