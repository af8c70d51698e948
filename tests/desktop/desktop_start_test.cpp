// Starts the real program under the test display, as a learner would, and watches it from
// outside: its window, its store file, a screenshot, and how it ends.
#include <gtest/gtest.h>
// After GoogleTest: the X11 headers define macros (None, Bool) that clash with it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string window_title = "柘斋字卷 · 高中文言实词虚词背诵复习";

std::string locale_for_tests() {
    FILE* list = popen("locale -a 2>/dev/null", "r");
    std::string all;
    char buffer[256];
    while (list && fgets(buffer, sizeof buffer, list)) all += buffer;
    if (list) pclose(list);
    return all.find("zh_CN.utf8") != std::string::npos ? "zh_CN.UTF-8" : "C.UTF-8";
}

bool wait_for(std::chrono::milliseconds limit, const std::function<bool()>& done,
              std::chrono::milliseconds step = 50ms) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(step);
    }
    return done();
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RunningProgram {
public:
    RunningProgram(const fs::path& data_home, const fs::path& stderr_file, std::vector<std::string> args = {},
                   std::string display_name = "") {
        std::vector<std::string> env_text;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            for (const char* replaced : {"XDG_DATA_HOME=", "TZ=", "LANG=", "LC_ALL=", "DISPLAY="})
                if (entry.rfind(replaced, 0) == 0) entry.clear();
            if (!entry.empty()) env_text.push_back(entry);
        }
        std::string locale = locale_for_tests();
        env_text.push_back("XDG_DATA_HOME=" + data_home.string());
        env_text.push_back("TZ=Asia/Shanghai");
        env_text.push_back("LANG=" + locale);
        env_text.push_back("LC_ALL=" + locale);
        const char* current_display = getenv("DISPLAY");
        env_text.push_back("DISPLAY=" + (display_name.empty() ? std::string(current_display ? current_display : "")
                                                              : display_name));
        std::vector<char*> env;
        for (std::string& entry : env_text) env.push_back(entry.data());
        env.push_back(nullptr);

        // The package test points this at the program unpacked from the Debian package.
        const char* other_program = getenv("ZHEZHAI_PROGRAM");
        std::string program = other_program && *other_program ? other_program : ZHEZHAI_PROGRAM;
        std::vector<char*> argv{program.data()};
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // Started as from an interactive shell, whatever this test was started with (nohup, a
        // background job): the quit signals at their default action and none blocked.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, signal);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), env.data()), 0);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningProgram() {
        if (pid_ > 0 && !exit_status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit code, or nothing while it still runs after `limit`.
    std::optional<int> wait_exit(std::chrono::milliseconds limit) {
        wait_for(limit, [&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) exit_status_ = status;
            return exit_status_.has_value();
        });
        if (!exit_status_) return std::nullopt;
        return WIFEXITED(*exit_status_) ? WEXITSTATUS(*exit_status_) : 128 + WTERMSIG(*exit_status_);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> exit_status_;
};

// WebKit's short-lived helper windows can vanish between XQueryTree and the next request on
// them; Xlib's default handler would then end the whole test on that BadWindow. A request on a
// vanished window simply finds nothing, and other errors are printed for the log.
int report_x_error(::Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error %d (%s) on request %d\n", error->error_code, text, error->request_code);
    return 0;
}

class Display {
public:
    explicit Display(const char* name = nullptr) : display_(XOpenDisplay(name)) { XSetErrorHandler(report_x_error); }
    ~Display() {
        if (display_) XCloseDisplay(display_);
    }
    ::Display* get() const { return display_; }

    std::string title_of(Window window) {
        Atom name = XInternAtom(display_, "_NET_WM_NAME", False), utf8 = XInternAtom(display_, "UTF8_STRING", False);
        Atom type;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &count, &rest, &data) ==
                Success &&
            data) {
            title.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return title;
    }

    long pid_of(Window window) {
        Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
        Atom type;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &rest,
                               &data) == Success &&
            data) {
            if (count == 1) pid = *reinterpret_cast<long*>(data);
            XFree(data);
        }
        return pid;
    }

    // A top-level window of process `pid` with this title, or 0.
    Window find_by_title(const std::string& wanted, pid_t pid) {
        Window root = DefaultRootWindow(display_), parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display_, root, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i)
                if (title_of(children[i]) == wanted && pid_of(children[i]) == pid) found = children[i];
            if (children) XFree(children);
        }
        return found;
    }

    std::vector<int> icon_sizes(Window window) {
        Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
        Atom type;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        std::vector<int> sizes;
        if (XGetWindowProperty(display_, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &rest,
                               &data) == Success &&
            data) {
            auto* values = reinterpret_cast<long*>(data);
            for (unsigned long i = 0; i + 1 < count;) {
                sizes.push_back(static_cast<int>(values[i]));
                i += 2 + static_cast<unsigned long>(values[i] * values[i + 1]);
            }
            XFree(data);
        }
        return sizes;
    }

    // Where the window's client area is on the screen.
    XRectangle placement(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(attributes.width),
                          static_cast<unsigned short>(attributes.height)};
    }

    // What a window manager sends when the learner closes the window.
    void request_close(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    ::Display* display_;
};

// Counts in the store; -1 while it cannot be read.
long long count_rows(const fs::path& store, const char* table) {
    sqlite3* db = nullptr;
    long long count = -1;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* stmt = nullptr;
        std::string sql = std::string("SELECT count(*) FROM ") + table;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
}

// What a learner's backup holds: a copy of the store file alone, without the write-ahead log
// or shared memory beside it. "senses entries", or SQLite's complaint.
std::string copied_store_alone(const fs::path& store, const fs::path& copy) {
    std::error_code failed;
    fs::copy_file(store, copy, fs::copy_options::overwrite_existing, failed);
    if (failed) return "cannot copy: " + failed.message();
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM senses), (SELECT count(*) FROM entries)", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            out = std::to_string(sqlite3_column_int64(stmt, 0)) + " " + std::to_string(sqlite3_column_int64(stmt, 1));
        else
            out = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// The processes whose parent is `pid` (the WebKit web and network processes).
std::vector<pid_t> children_of(pid_t pid) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        pid_t child = std::atoi(entry.path().filename().c_str());
        if (child <= 0) continue;
        std::string stat = read_text(entry.path() / "stat");
        std::size_t close = stat.rfind(')');
        char state;
        int parent;
        if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == pid)
            found.push_back(child);
    }
    return found;
}

bool process_gone(pid_t pid) {
    std::string stat = read_text(fs::path("/proc") / std::to_string(pid) / "stat");
    std::size_t close = stat.rfind(')');
    return stat.empty() || (close != std::string::npos && stat[close + 2] == 'Z');
}

std::vector<std::string> page_console_lines(const fs::path& stderr_file) {
    std::istringstream lines(read_text(stderr_file));
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[page ", 0) == 0) found.push_back(line);
    return found;
}

class DesktopStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.get()) GTEST_SKIP() << "no X display (scripts/test.sh starts Xvfb)";
    }
    zhezhai::testing::TempDir data_home;
    Display display;
};

TEST_F(DesktopStart, BootsThePageSeedsTheStoreAndEndsWithZeroWhenClosed) {
    fs::path err = data_home.path() / "stderr.txt";
    fs::path store = data_home.path() / "com.zhezhai.yunpo" / "zhezhai-mobei.sqlite3";
    // GTK must not read the command line: a display option here would break start-up.
    RunningProgram program(data_home.path(), err, {"--display=:4242", "--help"});

    Window window = 0;
    ASSERT_TRUE(wait_for(60s, [&] { return (window = display.find_by_title(window_title, program.pid())) != 0; }))
        << read_text(err);

    // The title comes before the window is mapped with its size hints.
    XWindowAttributes attributes{};
    EXPECT_TRUE(wait_for(30s, [&] {
        XGetWindowAttributes(display.get(), window, &attributes);
        return attributes.map_state == IsViewable;
    }));
    EXPECT_EQ(attributes.width, 1280);
    EXPECT_EQ(attributes.height, 800);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display.get(), window, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 1024);
    EXPECT_EQ(hints.min_height, 640);

    // The page's boot (bootstrap_seed, then load_state) fills the store through the bridge.
    bool seeded = wait_for(90s, [&] { return count_rows(store, "senses") == 907; });
    ASSERT_TRUE(seeded) << "store not seeded; stderr:\n" << read_text(err);
    EXPECT_EQ(count_rows(store, "entries"), 138);

    std::vector<int> icons = display.icon_sizes(window);
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, (std::vector<int>{16, 24, 32, 48, 64, 256}));

    // The desk has painted once three looks at the screen in a row agree: the loading
    // skeleton pulses, so it never holds still that long.
    fs::path look = data_home.path() / "look.rgba";
    const std::string take_look = "import -window root -depth 8 'rgba:" + look.string() + "'";
    std::vector<std::string> looks;
    EXPECT_TRUE(wait_for(60s, [&] {
        if (std::system(take_look.c_str()) != 0) return false;
        if (looks.size() == 3) looks.erase(looks.begin());
        looks.push_back(read_text(look));
        return looks.size() == 3 && looks[0] == looks[1] && looks[1] == looks[2];
    })) << "the screen never held still";
    fs::path shot = fs::path(ZHEZHAI_SCREENSHOT_DIR) / "desktop-start.png";
    std::string import = "import -window root '" + shot.string() + "'";
    EXPECT_EQ(std::system(import.c_str()), 0);
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10'000u);

    std::vector<pid_t> helpers = children_of(program.pid());
    EXPECT_GE(helpers.size(), 1u) << "no WebKit helper processes";
    display.request_close(window);
    std::optional<int> code = program.wait_exit(15s);
    ASSERT_TRUE(code) << "still running after the window was closed";
    EXPECT_EQ(*code, 0) << read_text(err);
    for (pid_t helper : helpers)
        EXPECT_TRUE(wait_for(10s, [&] { return process_gone(helper); })) << "helper " << helper << " left behind";
    EXPECT_EQ(page_console_lines(err), std::vector<std::string>{});
    EXPECT_TRUE(display.find_by_title(window_title, program.pid()) == 0);
    // The store was closed: its log went into the one file, which a backup copies alone.
    EXPECT_FALSE(fs::exists(store.string() + "-wal"));
    EXPECT_EQ(copied_store_alone(store, data_home.path() / "backup.sqlite3"), "907 138");
}

// A logout, `kill` or Ctrl+C ends the program as closing its window does: exit code 0, no
// helper left behind, and the store closed whole.
class QuitSignal : public DesktopStart, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignal, ClosesTheWindowAndTheStoreAndEndsWithZero) {
    fs::path err = data_home.path() / "stderr.txt";
    fs::path store = data_home.path() / "com.zhezhai.yunpo" / "zhezhai-mobei.sqlite3";
    RunningProgram program(data_home.path(), err);
    Window window = 0;
    ASSERT_TRUE(wait_for(60s, [&] { return (window = display.find_by_title(window_title, program.pid())) != 0; }))
        << read_text(err);
    ASSERT_TRUE(wait_for(90s, [&] { return count_rows(store, "senses") == 907; })) << read_text(err);
    std::vector<pid_t> helpers = children_of(program.pid());

    ASSERT_EQ(kill(program.pid(), GetParam()), 0);
    std::optional<int> code = program.wait_exit(15s);
    ASSERT_TRUE(code) << "still running after the signal";
    EXPECT_EQ(*code, 0) << read_text(err);
    for (pid_t helper : helpers)
        EXPECT_TRUE(wait_for(10s, [&] { return process_gone(helper); })) << "helper " << helper << " left behind";
    EXPECT_FALSE(fs::exists(store.string() + "-wal"));
    EXPECT_EQ(copied_store_alone(store, data_home.path() / "backup.sqlite3"), "907 138");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// SQLite folds the log into the store file by itself only when the last connection to it
// anywhere closes; a second window, a browser of the store or a backup tool that has it open
// keeps that from happening. The program folds it in on its close all the same.
TEST_F(DesktopStart, FoldsTheLogIntoTheStoreFileWhileAnotherProgramHasItOpen) {
    fs::path err = data_home.path() / "stderr.txt";
    fs::path store = data_home.path() / "com.zhezhai.yunpo" / "zhezhai-mobei.sqlite3";
    RunningProgram program(data_home.path(), err);
    ASSERT_TRUE(wait_for(90s, [&] { return count_rows(store, "senses") == 907; })) << read_text(err);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> held(other, sqlite3_close);
    // Its first read keeps a shared lock on the file for as long as it stays open.
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM entries", nullptr, nullptr, nullptr), SQLITE_OK);

    // The page's first commands after the seed are still coming in.
    ASSERT_EQ(kill(program.pid(), SIGINT), 0);
    std::optional<int> code = program.wait_exit(30s);
    ASSERT_TRUE(code) << "still running after the signal";
    EXPECT_EQ(*code, 0) << read_text(err);
    EXPECT_EQ(copied_store_alone(store, data_home.path() / "backup.sqlite3"), "907 138");
    EXPECT_EQ(read_text(err).find("[store]"), std::string::npos) << read_text(err);

    // The last connection to go removes the emptied log and the shared memory.
    held.reset();
    EXPECT_FALSE(fs::exists(store.string() + "-wal"));
    EXPECT_FALSE(fs::exists(store.string() + "-shm"));
}

std::size_t thread_count(pid_t pid) {
    std::error_code failed;
    fs::directory_iterator tasks(fs::path("/proc") / std::to_string(pid) / "task", failed);
    return failed ? 0 : static_cast<std::size_t>(std::distance(tasks, fs::directory_iterator()));
}

// A quit signal that comes while the program is still starting waits for the window and then
// closes it like any other: exit code 0, and a store that was opened is whole.
enum class StartPoint { SecondThread, Window };

class EarlyQuitSignal : public DesktopStart, public ::testing::WithParamInterface<StartPoint> {};

TEST_P(EarlyQuitSignal, WaitsForTheWindowAndEndsInOrder) {
    fs::path err = data_home.path() / "stderr.txt";
    fs::path store = data_home.path() / "com.zhezhai.yunpo" / "zhezhai-mobei.sqlite3";
    RunningProgram program(data_home.path(), err);
    if (GetParam() == StartPoint::SecondThread)
        // The libraries' start-up code has run: WebKit's starts a thread before main.
        ASSERT_TRUE(wait_for(30s, [&] { return thread_count(program.pid()) > 1; }, 1ms));
    else
        ASSERT_TRUE(wait_for(60s, [&] { return display.find_by_title(window_title, program.pid()) != 0; }, 1ms))
            << read_text(err);

    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    std::optional<int> code = program.wait_exit(30s);
    ASSERT_TRUE(code) << "still running after the signal";
    EXPECT_EQ(*code, 0) << read_text(err);
    EXPECT_FALSE(fs::exists(store.string() + "-wal"));
    EXPECT_FALSE(fs::exists(store.string() + "-shm"));
    if (fs::exists(store)) {
        std::string counts = copied_store_alone(store, data_home.path() / "backup.sqlite3");
        EXPECT_TRUE(std::regex_match(counts, std::regex("[0-9]+ [0-9]+"))) << counts;
    }
}

INSTANTIATE_TEST_SUITE_P(StartPoints, EarlyQuitSignal, ::testing::Values(StartPoint::SecondThread, StartPoint::Window),
                         [](const auto& info) {
                             return std::string(info.param == StartPoint::SecondThread ? "SecondThread" : "Window");
                         });

// A display of its own with one screen of `screen` (width x height x depth), gone with the test.
class PrivateDisplay {
public:
    // Xvfb picks a free display itself and writes its number to the pipe: a number chosen here
    // could belong to a server that is already running, whose screen is not this one.
    explicit PrivateDisplay(std::string screen) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return;
        std::string fd_text = std::to_string(pipe_fds[1]);
        // -noreset: the check below connects and leaves, and a server that resets when its last
        // client goes refuses the test's own connection that follows at once.
        std::vector<std::string> args{"Xvfb", "-displayfd", fd_text, "-noreset", "-screen", "0", screen,
                                      "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipe_fds[0]);
        if (number.empty()) return;
        number_ = ":" + number;
        wait_for(60s, [&] {
            display_ = XOpenDisplay(number_.c_str());
            XSetErrorHandler(report_x_error);
            return display_ != nullptr;
        });
        if (display_) XCloseDisplay(display_);
    }
    ~PrivateDisplay() { end(); }
    // Ends the server, as a logout does, and waits until it is gone.
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool ready() const { return display_ != nullptr; }
    const std::string& name() const { return number_; }

private:
    std::string number_;
    pid_t pid_ = -1;
    ::Display* display_ = nullptr;
};

TEST_F(DesktopStart, ShrinksAndCentresTheWindowOnASmallMonitor) {
    PrivateDisplay screen("1366x768x24");
    if (!screen.ready()) GTEST_SKIP() << "cannot start a second Xvfb";
    Display small(screen.name().c_str());
    ASSERT_NE(small.get(), nullptr);
    fs::path err = data_home.path() / "stderr.txt";
    RunningProgram program(data_home.path(), err, {}, screen.name());

    Window window = 0;
    ASSERT_TRUE(wait_for(60s, [&] { return (window = small.find_by_title(window_title, program.pid())) != 0; }))
        << read_text(err);
    // 1366 × 768 at scale 1: the height shrinks to 768 − 120, the width of 1280 stays.
    XRectangle where{};
    EXPECT_TRUE(wait_for(30s, [&] {
        where = small.placement(window);
        return where.width == 1280 && where.height == 648 && where.x == 43 && where.y == 60;
    })) << where.width << "x" << where.height << " at " << where.x << "," << where.y;

    small.request_close(window);
    std::optional<int> code = program.wait_exit(15s);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << read_text(err);
}

// A logout that ends the X server before any signal comes: the program ends with exit code 1
// (no ordinary close) and closes the store first, so the one file holds everything.
TEST_F(DesktopStart, ClosesTheStoreWhenTheDisplayGoes) {
    PrivateDisplay screen("1920x1080x24");
    if (!screen.ready()) GTEST_SKIP() << "cannot start a second Xvfb";
    fs::path err = data_home.path() / "stderr.txt";
    fs::path store = data_home.path() / "com.zhezhai.yunpo" / "zhezhai-mobei.sqlite3";
    RunningProgram program(data_home.path(), err, {}, screen.name());
    {
        // Gone before the server: Xlib would end the test itself on a connection it loses.
        Display own(screen.name().c_str());
        ASSERT_TRUE(wait_for(60s, [&] { return own.find_by_title(window_title, program.pid()) != 0; }))
            << read_text(err);
    }
    ASSERT_TRUE(wait_for(90s, [&] { return count_rows(store, "senses") == 907; })) << read_text(err);
    ASSERT_NE(copied_store_alone(store, data_home.path() / "before.sqlite3"), "907 138")
        << "the seed is in the store file already; the test proves nothing";

    screen.end();
    std::optional<int> code = program.wait_exit(30s);
    ASSERT_TRUE(code) << "still running after its display was gone";
    EXPECT_EQ(*code, 1) << read_text(err);
    EXPECT_FALSE(fs::exists(store.string() + "-wal"));
    EXPECT_FALSE(fs::exists(store.string() + "-shm"));
    EXPECT_EQ(copied_store_alone(store, data_home.path() / "backup.sqlite3"), "907 138");
}

TEST_F(DesktopStart, AStoreThatIsNotADatabaseEndsStartUpAndStaysAsItWas) {
    fs::path folder = data_home.path() / "com.zhezhai.yunpo";
    fs::create_directories(folder);
    std::string junk(8192, 'j');
    std::ofstream(folder / "zhezhai-mobei.sqlite3", std::ios::binary) << junk;
    fs::path err = data_home.path() / "stderr.txt";

    RunningProgram program(data_home.path(), err);
    std::optional<int> code = program.wait_exit(20s);
    ASSERT_TRUE(code) << "still running";
    EXPECT_NE(*code, 0);
    EXPECT_NE(read_text(err).find("Failed to setup app: error encountered during setup hook: file is not a database"),
              std::string::npos)
        << read_text(err);
    EXPECT_EQ(read_text(folder / "zhezhai-mobei.sqlite3"), junk);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
