// The window's close waits for the page to hand over what the learner typed last.
//   note_on_close typed  types a note with real X key presses and closes the window, as
//                        its window manager does, while the note's save still waits for
//                        its delay; the note must be in the store file afterwards
//   note_on_close hung   closes the window while the page's script never yields; the
//                        window must close all the same, after its short limit
//   note_on_close signal CASE
//                        starts itself as the program, in a process group of its own as a
//                        terminal starts a command; that one types a note as above and
//                        leaves it unsaved; this one then sends the case's signal, to the
//                        group or to every process of the program (WebKit's among them), and
//                        the program must end with 0 and the note be in the store file, the
//                        store whole (no journal left beside it); in the "ignored" cases the
//                        program is started ignoring the signal, as nohup or a script's
//                        `trap '' INT` start it: the signal must leave the program and its
//                        page running and serving, and SIGTERM then closes it as above
// Needs XDG_DATA_HOME (a fresh folder) and a display with xdotool.
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/run_app.hpp"
#include "app/setup_app.hpp"
#include "checks.hpp"
#include "page_driver.hpp"
#include "program_runtime.hpp"
#include "shell/gtk_runtime.hpp"
// As the program does: "held" below is the program that "signal" starts.
#include "shell/hold_quit_signals_first.hpp"
// Last: the X11 headers define macros (None, Bool, Status) that the others must not meet.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

using namespace zhezhai;
using namespace std::chrono_literals;

using testing::expect;
using testing::page_is;

const char* kTyped = "note kept on close";
// Typed in the "ignored" cases once the signal has come.
const char* kTypedAfterwards = " and more";

// What a window manager sends when the learner presses the window's close button.
void close_like_the_window_manager(GtkWidget* toplevel) {
    GdkWindow* surface = gtk_widget_get_window(toplevel);
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(surface));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(surface);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, GDK_WINDOW_XID(surface), False, NoEventMask, &event);
    XFlush(display);
}

// Leaves the note typed and its save waiting for its delay.
void type_a_note(WebKitWebView* view, GtkWidget* toplevel) {
    expect(testing::wait_until(60s, [&] { return page_is(view, "document.documentElement.dataset.ready === '1'"); }),
           "the desk did not show");
    testing::run_js(view, "location.hash = '#/word/负'; return true;");
    expect(testing::wait_until(30s, [&] { return page_is(view, "document.querySelector('textarea.note-editor-input')"); }),
           "the entry page has no note editor");
    testing::run_js(view, "document.querySelector('textarea.note-editor-input').focus(); return true;");

    // Real key presses through the X server, into the focused text area.
    const std::string xid = std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(toplevel)));
    const std::string keys = "xdotool windowfocus --sync " + xid + " type --delay 20 '" + kTyped + "'";
    expect(std::system(keys.c_str()) == 0, "xdotool could not type");
    const std::string typed = std::string("document.querySelector('textarea.note-editor-input').value === '") + kTyped + "'";
    expect(testing::wait_until(30s, [&] { return page_is(view, typed); }), "the typed text did not reach the note");
    // Its save still waits for the delay: this close is the one that must not lose it.
    expect(page_is(view, "document.querySelector('.note-editor-status [aria-live]').textContent === '尚未保存'"),
           "the note was saved before the window was closed; the test proves nothing");
}

void close_while_the_page_hangs(WebKitWebView* view, GtkWidget* toplevel) {
    expect(testing::wait_until(60s, [&] { return page_is(view, "document.documentElement.dataset.ready === '1'"); }),
           "the desk did not show");
    // From the next task on the page's script never yields again.
    webkit_web_view_evaluate_javascript(view, "setTimeout(() => { for (;;) {} }, 0); true;", -1, nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    close_like_the_window_manager(toplevel);
}

std::string stored_note(const std::string& store) {
    sqlite3* db = nullptr;
    std::string body = "(none)";
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const char* sql =
            "SELECT body FROM notes WHERE entry_id = (SELECT id FROM entries WHERE kind = 'word' AND char = '负')";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            body = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            body = std::string("(none: ") + sqlite3_errmsg(db) + ")";
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return body;
}

enum class Target { Program, Group, EveryProcess };

struct SignalCase {
    const char* name;
    int signal;
    Target target;
    // Whether the program is started with the signal ignored; it is at its default otherwise.
    bool started_ignoring = false;
};

// Ctrl+C and a hang-up reach the terminal's whole foreground group; a stop of the session
// may signal every process, here WebKit's before the program's own, the worst order.
constexpr SignalCase kSignalCases[] = {
    {"term-to-the-program", SIGTERM, Target::Program},
    {"int-to-the-group", SIGINT, Target::Group},
    {"hup-to-the-group", SIGHUP, Target::Group},
    {"term-to-every-process", SIGTERM, Target::EveryProcess},
    {"int-ignored-to-the-group", SIGINT, Target::Group, true},
    {"hup-ignored-to-the-group", SIGHUP, Target::Group, true},
};

const SignalCase* signal_case(const std::string& name) {
    for (const SignalCase& item : kSignalCases)
        if (name == item.name) return &item;
    return nullptr;
}

// The processes of group `group` other than its leader.
std::vector<pid_t> others_in_group(pid_t group) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0 || pid == group) continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
        FILE* stat = std::fopen(path, "r");
        if (stat == nullptr) continue;
        char line[1024] = {};
        const bool read = std::fgets(line, sizeof line, stat) != nullptr;
        std::fclose(stat);
        const char* after_name = read ? std::strrchr(line, ')') : nullptr;
        char state = 0;
        int parent = 0, its_group = 0;
        if (after_name && std::sscanf(after_name + 1, " %c %d %d", &state, &parent, &its_group) == 3 &&
            its_group == group)
            found.push_back(pid);
    }
    if (proc) closedir(proc);
    return found;
}

// What /proc says of signal `signal` in process `pid`: its action, its main thread's mask
// (the one a signal to the process is checked against), whether it waits to be taken, and
// whether a signalfd of the process reads it.
struct SignalState {
    bool found = false;
    bool ignored = false;
    bool blocked = false;
    bool pending = false;
    bool read = false;
};

bool has_signal(const char* text, int signal) {
    unsigned long long mask = 0;
    return std::sscanf(text, "%llx", &mask) == 1 && (mask & (1ULL << (signal - 1)));
}

// Whether a signalfd among the descriptors of `pid` reads `signal` ("sigmask:" in its fdinfo).
bool read_by_a_signalfd(pid_t pid, int signal) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/fdinfo";
    DIR* fds = opendir(folder.c_str());
    bool read = false;
    while (dirent* entry = fds && !read ? readdir(fds) : nullptr) {
        FILE* info = std::fopen((folder + "/" + entry->d_name).c_str(), "r");
        if (info == nullptr) continue;
        char line[256];
        while (std::fgets(line, sizeof line, info) != nullptr)
            if (std::strncmp(line, "sigmask:", 8) == 0 && has_signal(line + 8, signal)) read = true;
        std::fclose(info);
    }
    if (fds) closedir(fds);
    return read;
}

SignalState signal_state(pid_t pid, int signal) {
    SignalState state;
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (status == nullptr) return state;
    state.found = true;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        const std::string field(line, std::strcspn(line, ":"));
        const char* value = line + field.size() + (line[field.size()] == ':' ? 1 : 0);
        if (field == "SigIgn") state.ignored = has_signal(value, signal);
        if (field == "SigBlk") state.blocked = has_signal(value, signal);
        if (field == "SigPnd" || field == "ShdPnd") state.pending = state.pending || has_signal(value, signal);
    }
    std::fclose(status);
    state.read = read_by_a_signalfd(pid, signal);
    return state;
}

std::string process_name(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/comm";
    FILE* comm = std::fopen(path.c_str(), "r");
    char name[64] = {};
    if (comm != nullptr) {
        if (std::fgets(name, sizeof name, comm) == nullptr) name[0] = 0;
        std::fclose(comm);
    }
    std::string text = name;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text + " " + std::to_string(pid);
}

enum class Wait { Held, Ended, TimedOut };

// Polls until the program has ended or `done` holds, for at most 60 s.
Wait wait_for(pid_t program, int& status, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (waitpid(program, &status, WNOHANG) == program) return Wait::Ended;
        if (std::chrono::steady_clock::now() >= until) return Wait::TimedOut;
        std::this_thread::sleep_for(50ms);
    }
    return Wait::Held;
}

std::string describe(const SignalState& state) {
    return std::string(state.ignored ? "ignored" : "not ignored") + (state.blocked ? ", blocked" : ", not blocked") +
           (state.pending ? ", pending" : ", not pending") + (state.read ? ", read by a signalfd" : "");
}

// After a signal that the program was started to ignore. kill() has queued it in every
// process of the group that holds it by the time it returns, so /proc shows at once that it
// reached them and that nothing will act on it: the program ignores it and reads it from no
// signalfd, and WebKit's processes hold it. The program must then still take keys and store
// the note.
Wait check_still_running(const SignalCase& item, pid_t program, const std::string& store, int& status) {
    const char* name = item.signal == SIGINT ? "SIGINT" : "SIGHUP";
    const SignalState own = signal_state(program, item.signal);
    expect(own.found && own.ignored && own.pending && !own.read,
           std::string("the program must keep ") + name + " ignored, pending and unread; it has it " + describe(own));
    const std::vector<pid_t> helpers = others_in_group(program);
    expect(!helpers.empty(), "the program has no helper processes");
    for (pid_t pid : helpers) {
        const SignalState state = signal_state(pid, item.signal);
        if (!state.found) continue;  // a short-lived process of the group that has gone
        expect(state.blocked && state.pending,
               process_name(pid) + " must hold " + name + " pending; it has it " + describe(state));
    }
    // The window still has the keyboard focus on the note.
    const std::string keys = std::string("xdotool type --delay 20 '") + kTypedAfterwards + "'";
    expect(std::system(keys.c_str()) == 0, "xdotool could not type");
    const std::string expected = std::string(kTyped) + kTypedAfterwards;
    const Wait stored = wait_for(program, status, [&] { return stored_note(store) == expected; });
    expect(stored != Wait::Ended, std::string("the program ended after the ignored ") + name);
    expect(stored != Wait::TimedOut, std::string("the keys typed after the ignored ") + name + " were not stored");
    if (stored != Wait::Ended) expect(kill(program, SIGTERM) == 0, "the program could not be signalled");
    return stored;
}

void send(const SignalCase& item, pid_t program) {
    if (item.target == Target::Group) {
        expect(kill(-program, item.signal) == 0, "the group could not be signalled");
        return;
    }
    if (item.target == Target::EveryProcess) {
        const std::vector<pid_t> helpers = others_in_group(program);
        expect(!helpers.empty(), "the program has no helper processes");
        for (pid_t helper : helpers) kill(helper, item.signal);
    }
    expect(kill(program, item.signal) == 0, "the program could not be signalled");
}

// Runs this program as the program, in a group of its own, and signals it once the note waits.
int signal_the_program(const SignalCase& item, const std::string& store) {
    int typed[2];
    if (pipe(typed) != 0) return 1;
    const std::string fd = std::to_string(typed[1]);
    const pid_t program = fork();
    if (program == 0) {
        setpgid(0, 0);
        close(typed[0]);
        // As a shell starts a command: nothing blocked, the signal ignored or at its default.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(item.signal, item.started_ignoring ? SIG_IGN : SIG_DFL);
        execl("/proc/self/exe", "note_on_close", "held", fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(typed[1]);
    setpgid(program, program);
    pollfd ready{typed[0], POLLIN, 0};
    char byte = 0;
    const bool waiting = poll(&ready, 1, 150'000) == 1 && read(typed[0], &byte, 1) == 1;
    close(typed[0]);
    expect(waiting, "the program did not get to the unsaved note");
    if (waiting) send(item, program);

    int status = 0;
    Wait end = Wait::Held;
    if (waiting && item.started_ignoring) end = check_still_running(item, program, store, status);
    if (end != Wait::Ended) end = wait_for(program, status, [] { return false; });
    if (end == Wait::TimedOut) {
        expect(false, "the program still runs 60 s after the signal");
        kill(-program, SIGKILL);
        waitpid(program, &status, 0);
        return testing::exit_code();
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    expect(code == 0, "the program ended with " + std::to_string(code));
    // Before the store is read: a reader of the file leaves its own journal beside it.
    expect(access((store + "-wal").c_str(), F_OK) != 0, "the store's journal is left beside it");
    const std::string body = stored_note(store);
    const std::string expected = std::string(kTyped) + (item.started_ignoring ? kTypedAfterwards : "");
    expect(body == expected, "the store holds the note '" + body + "'");
    std::printf("%s: the program ended with %d\n", item.name, code);
    return testing::exit_code();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "typed";
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const SignalCase* signalled = mode == "signal" && argc > 2 ? signal_case(argv[2]) : nullptr;
    if (data_home == nullptr || (mode != "typed" && mode != "hung" && mode != "held" && !signalled)) {
        std::fprintf(stderr, "usage: XDG_DATA_HOME=DIR note_on_close typed|hung|signal CASE\n");
        return 2;
    }
    const std::string store = std::string(data_home) + "/com.zhezhai.yunpo/zhezhai-mobei.sqlite3";
    if (signalled) return signal_the_program(*signalled, store);
    const int typed_fd = mode == "held" && argc > 2 ? std::atoi(argv[2]) : -1;
    std::unique_ptr<shell::GtkRuntime> runtime = testing::program_runtime();
    if (!runtime) return 1;
    auto closed_at = std::chrono::steady_clock::time_point{};
    testing::install_setup_once(*runtime, [&](WebKitWebView* view) {
        GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
        if (mode == "hung") {
            close_while_the_page_hangs(view, toplevel);
        } else {
            type_a_note(view, toplevel);
            if (mode == "typed") close_like_the_window_manager(toplevel);
        }
        closed_at = std::chrono::steady_clock::now();
        if (typed_fd >= 0) {
            // The signal comes from the parent, which is told that the note waits.
            expect(write(typed_fd, "n", 1) == 1, "the parent could not be told");
            close(typed_fd);
            return;
        }
        // Should the close never come, the test says so instead of running into its timeout.
        g_timeout_add_seconds(60, [](gpointer) -> gboolean {
            std::printf("FAIL: the window did not close within 60 s of the close request\n");
            std::fflush(stdout);
            std::_Exit(1);
        }, nullptr);
    });
    const int code = runtime->run();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closed_at);
    runtime->release_state();
    expect(code == 0, "the loop ended with " + std::to_string(code));
    if (mode == "typed") {
        const std::string body = stored_note(store);
        expect(body == kTyped, "the store holds the note '" + body + "'");
    }
    std::printf("%s: the window closed %lld ms after the request\n", mode.c_str(), static_cast<long long>(waited.count()));
    return testing::exit_code();
}
