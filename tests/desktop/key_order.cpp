// Keys typed into a note field stay the field's when a click follows them while the page is
// slow: the page's web process is stopped, "ab1" is typed into the note and a click sent,
// all as real X input, and only then is the web process let go on. The note must read
// "ab1", no key may become a command of the page (no review row is written), and the click
// must still act, after the keys.
//   key_order PAGE CLICK
//     PAGE   card   the note beside a review card (where 1 grades the card)
//            entry  the note of an entry page
//     CLICK  left     a left click on plain text of the page
//            right    a right click on plain text, whose menu must then show
//            control  a left click on a button of the page, which must act
// Needs XDG_DATA_HOME (a fresh folder) and a display with xdotool.
#include <signal.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/run_app.hpp"
#include "app/setup_app.hpp"
#include "checks.hpp"
#include "page_driver.hpp"
#include "program_runtime.hpp"
#include "shell/gtk_runtime.hpp"
#include "store_reading.hpp"
#include "window_driver.hpp"
// Last: the X11 headers define macros (None, Bool, Status) that the others must not meet.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

namespace {

using namespace zhezhai;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::AppWindow;
using testing::menu_shown;
using testing::stored;
using testing::xdotool;

using testing::expect;
using testing::page_is;

struct PageCase {
    const char* name;
    const char* link;       // followed from the desk
    const char* plain;      // plain text of the page
    const char* control;    // a button that changes its label when clicked
};

constexpr PageCase kPages[] = {
    {"card", "a[href='#/review']", ".review-sheet-top span", ".review-top .review-outline-button"},
    {"entry", "a[href='#/words']", ".entry-head span", ".entry-top-line .ghost-button"},
};

enum class Click { left, right, control };

const char* kNote = "textarea.note-editor-input";

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state letter of process `pid` (R, S, T, …), or 0 when it is gone.
char process_state(int pid) {
    const std::string stat = read_text(fs::path("/proc") / std::to_string(pid) / "stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// The page's web process: this process's child of that name.
int web_process() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const int pid = std::atoi(entry.path().filename().c_str());
        if (pid <= 0) continue;
        const std::string stat = read_text(entry.path() / "stat");
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() &&
            stat.compare(open + 1, close - open - 1, "WebKitWebProces") == 0)
            return pid;
    }
    return 0;
}

// Button releases that the X server has delivered to this client (as XInput 2 events, as
// GTK asks for them), counted before GDK or the shell sees them.
int x_releases = 0;

GdkFilterReturn count_releases(GdkXEvent* native, GdkEvent*, gpointer) {
    const XEvent* event = static_cast<XEvent*>(native);
    if (event->type == ButtonRelease || (event->type == GenericEvent && event->xcookie.evtype == XI_ButtonRelease))
        ++x_releases;
    return GDK_FILTER_CONTINUE;
}

// Moves the pointer over the middle of the first element that `selector` finds and waits
// until the page has seen it there, so that no pointer event of the page's is still on its way.
void point_at(const AppWindow& window, const std::string& selector) {
    const std::string found = "document.querySelector(" + testing::js_text(selector) + ")";
    const std::string at = testing::run_js(
        window.view, "const element = " + found + "; element.scrollIntoView({ block: 'center', behavior: 'instant' });"
                     " window.__over = null; addEventListener('pointermove', (e) => { __over = e.target; }, true);"
                     " const box = element.getBoundingClientRect();"
                     " return `${Math.round(box.x + box.width / 2)} ${Math.round(box.y + box.height / 2)}`;");
    expect(at.size() > 2 && at.front() == '"', "nothing at " + selector + " on the page: " + at);
    xdotool(window, "mousemove --sync --window " + window.xid + " " + at.substr(1, at.size() - 2));
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "window.__over && " + found + ".contains(__over)"); }),
           "the page never saw the pointer over " + selector);
}


void open_note(const AppWindow& window, const PageCase& page) {
    const std::string link = testing::js_text(page.link);
    testing::run_js(window.view, "document.querySelector(" + link + ").click(); return true;");
    if (std::string(page.name) == "entry") {
        expect(testing::wait_until(30s, [&] { return page_is(window.view, "document.querySelector('a.library-row')"); }),
               "the library shows no rows");
        testing::run_js(window.view, "document.querySelector('a.library-row').click(); return true;");
    }
    const std::string shown = std::string("document.querySelector('") + kNote + "') && document.querySelector(" +
                              testing::js_text(page.control) + ")";
    expect(testing::wait_until(30s, [&] { return page_is(window.view, shown); }), std::string("the ") + page.name +
                                                                                   " page shows no note field");
    point_at(window, kNote);
    xdotool(window, "click 1");
    expect(testing::wait_until(20s, [&] { return page_is(window.view, std::string("document.activeElement.matches('") + kNote + "')"); }),
           "a click on the note field did not focus it");
}

void type_then_click(const AppWindow& window, const PageCase& page, Click click, const std::string& store) {
    const std::string reviews_before = stored(store, "SELECT count(*) FROM reviews");
    expect(!reviews_before.empty(), "cannot read the reviews in " + store);
    open_note(window, page);
    // What the page sees from here on: every key, and the presses of a pointer.
    testing::run_js(window.view, "window.__log = [];"
                                 " for (const type of ['keydown', 'pointerdown'])"
                                 "   addEventListener(type, (e) => __log.push(type === 'keydown' ? e.key : 'press'), true);"
                                 " window.__label = document.querySelector(" + testing::js_text(page.control) + ").textContent;"
                                 " return true;");
    point_at(window, click == Click::control ? page.control : page.plain);

    const int pid = web_process();
    expect(pid > 0, "no web process found");
    if (pid <= 0) return;
    kill(pid, SIGSTOP);
    expect(testing::wait_until(20s, [&] { return process_state(pid) == 'T'; }), "the web process did not stop");
    const int releases = x_releases;
    xdotool(window, "type ab1");
    xdotool(window, click == Click::right ? "click 3" : "click 1");
    // Everything sent has reached the window and been handled there before the page goes on.
    expect(testing::wait_until(20s, [&] { return x_releases > releases && !gdk_events_pending(); }),
           "the click never reached the window");
    kill(pid, SIGCONT);
    const auto seen = [&] { return testing::run_js(window.view, "const note = document.querySelector('" + std::string(kNote) + "');"
                                                                    " return __log.join(' ') + (note ? ', the note reads ' + note.value : ', no note field');"); };
    // The three keys and the press, in whatever order the page took them.
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "__log.length >= 4"); }),
           "the page did not take the three keys and the press: " + seen());
    expect(seen() == "\"a b 1 press, the note reads ab1\"", "the page saw " + seen());

    if (click == Click::left)
        expect(testing::wait_until(20s, [&] { return page_is(window.view, std::string("!document.activeElement.matches('") + kNote + "')"); }),
               "the click on plain text left the focus in the note");
    if (click == Click::control)
        expect(testing::wait_until(20s, [&] { return page_is(window.view, "document.querySelector(" + testing::js_text(page.control) +
                                                                          ").textContent !== __label"); }),
               "the button did not act on the click");
    if (click == Click::right) {
        expect(testing::wait_until(20s, [] { return menu_shown(); }), "the right click showed no menu");
        xdotool(window, "key Escape");
        expect(testing::wait_until(20s, [] { return !menu_shown(); }), "Escape did not close the menu");
    }

    // Once the note is in the store, any command that a key had asked for before it is done.
    const std::string note = "SELECT count(*) FROM notes WHERE body = 'ab1'";
    expect(testing::wait_until(30s, [&] { return stored(store, note) == "1"; }), "the note 'ab1' never reached the store");
    const std::string reviews_after = stored(store, "SELECT count(*) FROM reviews");
    expect(reviews_after == reviews_before, "review rows " + reviews_before + " before, " + reviews_after + " after");
    std::printf("%s: the page saw %s\n", page.name, seen().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string page_name = argc > 2 ? argv[1] : "", click_name = argc > 2 ? argv[2] : "";
    const PageCase* page = nullptr;
    for (const PageCase& each : kPages)
        if (page_name == each.name) page = &each;
    const Click click = click_name == "right" ? Click::right : click_name == "control" ? Click::control : Click::left;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home == nullptr || page == nullptr || (click_name != "left" && click_name != "right" && click_name != "control")) {
        std::fprintf(stderr, "usage: XDG_DATA_HOME=DIR key_order card|entry left|right|control\n");
        return 2;
    }
    const std::string store = testing::store_file(data_home);
    std::unique_ptr<shell::GtkRuntime> runtime = testing::program_runtime();
    if (!runtime) return 1;
    gdk_window_add_filter(nullptr, count_releases, nullptr);
    testing::drive_once_the_desk_is_ready(
        *runtime, [&](const AppWindow& window) { type_then_click(window, *page, click, store); });
    const int code = runtime->run();
    runtime->release_state();
    expect(code == 0, "the loop ended with " + std::to_string(code));
    std::printf("%s %s: %s\n", page_name.c_str(), click_name.c_str(), testing::checks().failed ? "failures" : "all hold");
    return testing::exit_code();
}
