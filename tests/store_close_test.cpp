// The store's close: the write-ahead log goes into the store file, so that a copy of that one
// file is the whole store, and a log that cannot go in is named on stderr.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "commands/commands.hpp"
#include "db/app_state.hpp"
#include "support/seed_fixtures.hpp"
#include "support/synthetic_seed.hpp"
#include "support/test_support.hpp"

namespace zhezhai {
namespace {

namespace fs = std::filesystem;

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection open_file(const fs::path& file, int flags) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    return Connection(db, sqlite3_close);
}

// "entries senses" of the file as it is, or SQLite's complaint. The file is read through a
// copy, as a backup of the one file would be, so the log beside it plays no part.
std::string counts_of_the_file_alone(const fs::path& store, const fs::path& copy) {
    fs::copy_file(store, copy, fs::copy_options::overwrite_existing);
    Connection db = open_file(copy, SQLITE_OPEN_READONLY);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db.get(), "SELECT (SELECT count(*) FROM entries), (SELECT count(*) FROM senses)", -1,
                           &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        out = std::to_string(sqlite3_column_int64(stmt, 0)) + " " + std::to_string(sqlite3_column_int64(stmt, 1));
    else
        out = sqlite3_errmsg(db.get());
    sqlite3_finalize(stmt);
    return out;
}

OpenedStore seeded_store(const fs::path& folder, const std::string& seed) {
    OpenedStore opened = open_store(folder);
    if (!opened.state) return opened;
    std::optional<CommandAnswer> seeded = run_command(*opened.state, "bootstrap_seed", testing::seed_args(seed));
    EXPECT_TRUE(seeded && seeded->ok) << (seeded ? seeded->text : "declined");
    return opened;
}

// What the close prints on stderr.
std::string said_on_close(OpenedStore& opened) {
    ::testing::internal::CaptureStderr();
    opened.state.reset();
    return ::testing::internal::GetCapturedStderr();
}

// A second window of the program, or a tool browsing or backing up the store, has it open.
TEST(StoreClose, FoldsTheLogInWhileAnotherConnectionHasTheStoreOpen) {
    testing::TempDir dir;
    const fs::path store = dir.path() / "zhezhai-mobei.sqlite3";
    OpenedStore opened = seeded_store(dir.path(), testing::kTwoEntrySeed);
    ASSERT_TRUE(opened.state) << opened.error;
    Connection other = open_file(store, SQLITE_OPEN_READWRITE);
    // Its first read keeps a shared lock on the file for as long as it stays open.
    ASSERT_EQ(sqlite3_exec(other.get(), "SELECT count(*) FROM entries", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(said_on_close(opened), "");
    EXPECT_EQ(counts_of_the_file_alone(store, dir.path() / "backup.sqlite3"), "2 3");

    // The last connection to go removes the emptied log and the shared memory.
    other.reset();
    EXPECT_FALSE(fs::exists(store.string() + "-wal"));
    EXPECT_FALSE(fs::exists(store.string() + "-shm"));
}

// A small file system of its own, mounted on a fresh folder and gone with the test; root only.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* size) {
        const std::string options = std::string("size=") + size;
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    const fs::path& path() const { return dir_.path(); }

private:
    testing::TempDir dir_;
    bool mounted_ = false;
};

// The first start's seed fits into the log on a nearly full disk, but not a second time into
// the store file: the close cannot fold it in, and says which file must stay with the store.
TEST(StoreClose, NamesTheLogThatMustStayWhenTheDiskIsFull) {
    SmallFileSystem disk("900k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs (needs root and a mount-capable container)";
    const fs::path store = disk.path() / "zhezhai-mobei.sqlite3";
    const std::string log = store.string() + "-wal";
    OpenedStore opened = seeded_store(disk.path(), testing::synthetic_seed_json({.reviews = 2000, .quizzes = 1000}));
    ASSERT_TRUE(opened.state) << opened.error;
    ASSERT_TRUE(fs::exists(log));

    EXPECT_EQ(said_on_close(opened),
              "[store] the write-ahead log could not be folded into the store file (database or disk is full); "
              "keep it with the store: " + log + "\n");
    EXPECT_GT(fs::file_size(log), 0u);
    // With its log the store is whole.
    Connection reader = open_file(store, SQLITE_OPEN_READONLY);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader.get(), "SELECT count(*) FROM senses", -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(reader.get());
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(stmt, 0), 907);
    sqlite3_finalize(stmt);
}

}  // namespace
}  // namespace zhezhai
