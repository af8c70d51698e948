// Keys, mouse buttons and the context menu in the program's own window, sent as real X
// input with xdotool; each outcome is read from the page (its address, its focus) or from
// the menu that the window was about to show.
//   window_input shift-tab     after a click on a card, Shift+Tab to a top-bar link and
//                              Enter open that link
//   window_input history       Alt+Left/Right, the Back and Forward keys and the mouse's
//                              back and forward buttons walk the history; Alt+Left in the
//                              note field, or one that the page has handled, does not
//   window_input context-menu  the menu offers only what works in this window; a row of
//                              a library (a link) gets none; screenshots beside the others
//   window_input back-after-grade  after a grade on the cards, Alt+Left and the mouse's
//                              back button leave the cards and take no grade back
// Needs XDG_DATA_HOME (a fresh folder) and a display with xdotool.
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/run_app.hpp"
#include "app/setup_app.hpp"
#include "checks.hpp"
#include "page_driver.hpp"
#include "program_runtime.hpp"
#include "shell/gtk_runtime.hpp"
#include "store_reading.hpp"
#include "window_driver.hpp"
// Last: the X11 headers define macros (None, Bool, Status) that the others must not meet.

namespace {

using namespace zhezhai;
using namespace std::chrono_literals;

using testing::AppWindow;
using testing::expect;
using testing::page_is;
using testing::menu_shown;
using testing::stored;
using testing::xdotool;

std::string address(WebKitWebView* view) { return testing::run_js(view, "return location.hash;"); }

// Whether the page's address reaches `hash` (as JSON text, "\"#/words\"") in good time.
bool reaches(WebKitWebView* view, const std::string& hash) {
    return testing::wait_until(20s, [&] { return address(view) == hash; });
}

// The pointer over the middle of what `boxed` gives in the page (an element or a range).
void point_at_box(const AppWindow& window, const std::string& boxed) {
    const std::string at = testing::run_js(window.view, "const box = " + boxed + ".getBoundingClientRect();"
                                           " return `${Math.round(box.x + box.width / 2)} ${Math.round(box.y + box.height / 2)}`;");
    expect(at.size() > 2 && at.front() == '"', "nothing at " + boxed + " on the page: " + at);
    xdotool(window, "mousemove --sync --window " + window.xid + " " + at.substr(1, at.size() - 2));
}

// The pointer over the middle of the first element that `selector` finds, scrolled into view.
void point_at(const AppWindow& window, const std::string& selector) {
    point_at_box(window, "(() => { const element = document.querySelector(" + testing::js_text(selector) +
                             "); element.scrollIntoView({ block: 'center', behavior: 'instant' }); return element; })()");
}

// Clicks the middle of the first element that `selector` finds and waits until the page has
// seen the press: keys sent after it could otherwise overtake it on their way to the page.
void click_on(const AppWindow& window, const std::string& selector) {
    testing::run_js(window.view, "window.__presses = 0; addEventListener('pointerdown', () => { __presses += 1; }, true); return true;");
    point_at(window, selector);
    xdotool(window, "click 1");
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "window.__presses > 0"); }),
           "the page never saw the click on " + selector);
}

// Follows the first link that `selector` finds, as a click would, and waits until the
// page it leads to shows `shown`.
void follow_link(WebKitWebView* view, const std::string& selector, const std::string& shown) {
    const std::string hash = testing::run_js(
        view, "const link = document.querySelector(" + testing::js_text(selector) + "); link.click(); return new URL(link.href).hash;");
    expect(testing::wait_until(30s, [&] { return page_is(view, "decodeURI(location.hash) === decodeURI(" + hash + ") && " + shown); }),
           "the link " + selector + " did not show its page: " + address(view));
}

void shift_tab(const AppWindow& window) {
    follow_link(window.view, "a[href='#/review']", "document.querySelector('.review-top')");
    // A click on the card: the focus that a pointer leaves is not the learner's choice.
    click_on(window, ".review-top");
    xdotool(window, "key shift+Tab");
    const bool on_link = testing::wait_until(20s, [&] {
        return page_is(window.view, "document.activeElement.matches('.top-bar a[href]')");
    });
    expect(on_link, "Shift+Tab did not reach a link of the top bar: " +
                        testing::run_js(window.view, "return document.activeElement.outerHTML.slice(0, 80);"));
    if (!on_link) return;
    const std::string target = testing::run_js(window.view, "return new URL(document.activeElement.href).hash;");
    xdotool(window, "key Return");
    expect(reaches(window.view, target), "Enter on the link to " + target + " led to " + address(window.view));
}

void history(const AppWindow& window) {
    follow_link(window.view, "a[href='#/words']", "document.querySelector('a.library-row')");
    follow_link(window.view, "a[href='#/particles']", "document.querySelector('a.library-row')");
    struct Step {
        const char* xdotool;
        const char* reached;
    };
    const Step steps[] = {
        {"key alt+Left", "\"#/words\""}, {"key alt+Right", "\"#/particles\""}, {"key XF86Back", "\"#/words\""},
        {"key XF86Forward", "\"#/particles\""}, {"click 8", "\"#/words\""}, {"click 9", "\"#/particles\""},
    };
    point_at(window, ".page-title");
    for (const Step& step : steps) {
        xdotool(window, step.xdotool);
        expect(reaches(window.view, step.reached),
               std::string(step.xdotool) + " led to " + address(window.view) + ", not " + step.reached);
    }

    // From here every step through the history is written down, to find any that should not be.
    follow_link(window.view, "a.library-row", "document.querySelector('textarea.note-editor-input')");
    const std::string entry = address(window.view);
    testing::run_js(window.view, "window.__steps = []; addEventListener('popstate', () => __steps.push(location.hash)); return true;");

    // In the note field Alt+Left is the field's; the typing after it lands in the field.
    click_on(window, "textarea.note-editor-input");
    xdotool(window, "key alt+Left type x");
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "document.activeElement.value === 'x'"); }),
           "the typing after Alt+Left did not reach the note field");

    // A key whose default the page's own listener prevents is the page's.
    testing::run_js(window.view,
                    "window.__handled = 0; addEventListener('keydown', (e) => { if (e.altKey && e.key === 'ArrowLeft') {"
                    " e.preventDefault(); __handled += 1; } }); document.querySelector('main').focus(); return true;");
    xdotool(window, "key alt+Left");
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "window.__handled === 1"); }),
           "the page's own listener never saw Alt+Left");

    // Back and forward once more: these two are the only steps, and they end on the entry.
    xdotool(window, "key XF86Back XF86Forward");
    const std::string wanted = "[\"#/particles\"," + entry + "]";
    const auto steps_seen = [&] { return testing::run_js(window.view, "return __steps.slice(0, 2);"); };
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "__steps.length >= 2"); }) && steps_seen() == wanted,
           "the steps through the history were " + steps_seen() + ", not " + wanted);
}

// Alt+Left is the window's, not the cards' left arrow: it walks back and leaves the grade
// standing, as the mouse's back button does.
void back_after_grade(const AppWindow& window, const std::string& store) {
    const std::string reviews = "SELECT count(*) FROM reviews";
    for (const char* back : {"key alt+Left", "click 8"}) {
        const std::string before = address(window.view);
        follow_link(window.view, "a[href='#/review']", "document.querySelectorAll('.review-grade-button').length === 3");
        const std::string rows = stored(store, reviews);
        if (rows.empty()) return expect(false, "cannot read the reviews in " + store);
        const std::string graded = std::to_string(std::stol(rows) + 1);
        xdotool(window, "key space 3");
        expect(testing::wait_until(30s, [&] { return stored(store, reviews) == graded; }),
               "no review row after Space and 3: " + stored(store, reviews) + " rows, " + rows + " before");
        expect(testing::wait_until(30s, [&] { return page_is(window.view, "document.querySelector('.review-next-button')"); }),
               "the card does not show as graded");

        // The mouse button needs the pointer over the card; the keys do not, and a second
        // move to the same spot would keep xdotool waiting for a motion that never comes.
        if (std::string(back).starts_with("click")) point_at(window, ".review-top");
        xdotool(window, back);
        expect(reaches(window.view, before), std::string(back) + " after a grade led to " + address(window.view) + ", not " + before);
        // The shell answers the page's commands one at a time in the order sent, so once this
        // one is answered a take-back sent with the key has been done too.
        const std::string settled = testing::run_js(window.view, "await __ZHEZHAI_BRIDGE__.invoke('load_state', {}); return true;");
        expect(settled == "true", "the page's command after going back was refused: " + settled);
        expect(stored(store, reviews) == graded,
               std::string(back) + " after a grade took it back: " + stored(store, reviews) + " rows, not " + graded);
    }
}

// The menus the window was about to show, each as its items' actions (a separator as
// NO_ACTION); the shell's own handler has cut them down before this one sees them.
std::vector<std::vector<WebKitContextMenuAction>> menus_seen;

gboolean record_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
    std::vector<WebKitContextMenuAction> actions;
    for (GList* link = webkit_context_menu_get_items(menu); link != nullptr; link = link->next)
        actions.push_back(webkit_context_menu_item_get_stock_action(WEBKIT_CONTEXT_MENU_ITEM(link->data)));
    menus_seen.push_back(actions);
    return FALSE;
}

std::string actions_text(const std::vector<WebKitContextMenuAction>& actions) {
    std::string text;
    for (WebKitContextMenuAction action : actions) text += (text.empty() ? "" : " ") + std::to_string(action);
    return "[" + text + "]";
}


// Right-clicks the middle of what `boxed` gives, waits for the menu and keeps a screenshot
// of the screen with the menu open, then closes the menu. The menu seen is always the last
// of `menus_seen`.
void right_click_with_menu(const AppWindow& window, const std::string& boxed, const std::string& picture) {
    const std::size_t before = menus_seen.size();
    point_at_box(window, boxed);
    xdotool(window, "click 3");
    const bool shown = testing::wait_until(20s, [&] { return menus_seen.size() > before && menu_shown(); });
    expect(shown, "a right click on " + boxed + " showed no menu");
    if (!shown) {
        menus_seen.emplace_back();
        return;
    }
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    const std::string file = std::string(ZHEZHAI_SCREENSHOT_DIR) + "/" + picture + ".png";
    expect(std::system(("import -window root " + file).c_str()) == 0, "cannot take " + file);
    xdotool(window, "key Escape");
    expect(testing::wait_until(20s, [] { return !menu_shown(); }), "Escape did not close the menu");
}

void context_menu(const AppWindow& window) {
    g_signal_connect(window.view, "context-menu", G_CALLBACK(record_menu), nullptr);

    // The note field: its editing items stay, and nothing else joins them. (First, since
    // WebKit drops the first left click after a menu closed with Escape.)
    follow_link(window.view, "a[href='#/words']", "document.querySelector('a.library-row')");
    follow_link(window.view, "a.library-row", "document.querySelector('textarea.note-editor-input')");
    click_on(window, "textarea.note-editor-input");
    xdotool(window, "type note");
    expect(testing::wait_until(20s, [&] { return page_is(window.view, "document.activeElement.value === 'note'"); }),
           "the typing did not reach the note field");
    xdotool(window, "key ctrl+a");
    right_click_with_menu(window, "document.activeElement", "context-menu-note");
    const std::set<WebKitContextMenuAction> editing{
        WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION, WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY,
        WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, WEBKIT_CONTEXT_MENU_ACTION_DELETE,
        WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS, WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
        WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI};
    const auto& note = menus_seen.back();
    const auto has = [&](WebKitContextMenuAction action) { return std::find(note.begin(), note.end(), action) != note.end(); };
    const bool tidy = !note.empty() && note.front() != WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION &&
                      note.back() != WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION &&
                      std::adjacent_find(note.begin(), note.end(), [](auto a, auto b) {
                          return a == WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION && b == WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;
                      }) == note.end();
    expect(tidy && has(WEBKIT_CONTEXT_MENU_ACTION_COPY) && has(WEBKIT_CONTEXT_MENU_ACTION_PASTE) &&
               std::all_of(note.begin(), note.end(), [&](auto action) { return editing.contains(action); }),
           "the note field's menu holds " + actions_text(note));

    // A row of a library is a link: opening it in a new window or downloading it does not
    // work here, so its menu offers the page's moves instead (with nothing ahead, no forward).
    follow_link(window.view, "a[href='#/words']", "document.querySelector('a.library-row')");
    const std::vector<WebKitContextMenuAction> moves{WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_RELOAD};
    right_click_with_menu(window, "document.querySelector('a.library-row')", "context-menu-row");
    expect(actions_text(menus_seen.back()) == actions_text(moves), "the menu of a row holds " + actions_text(menus_seen.back()));

    // The page itself: its moves, and nothing that does not work here.
    right_click_with_menu(window, "document.querySelector('.page-title')", "context-menu-page");
    const auto& page = menus_seen.back();
    const std::set<WebKitContextMenuAction> allowed{WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
                                                    WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD};
    expect(!page.empty() && std::all_of(page.begin(), page.end(), [&](auto action) { return allowed.contains(action); }),
           "the page's menu holds " + actions_text(page));
    expect(menus_seen.size() == 3, std::to_string(menus_seen.size()) + " menus for three right clicks");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const std::set<std::string> modes{"shift-tab", "history", "context-menu", "back-after-grade"};
    if (data_home == nullptr || !modes.contains(mode)) {
        std::fprintf(stderr, "usage: XDG_DATA_HOME=DIR window_input shift-tab|history|context-menu|back-after-grade\n");
        return 2;
    }
    std::unique_ptr<shell::GtkRuntime> runtime = testing::program_runtime();
    if (!runtime) return 1;
    testing::drive_once_the_desk_is_ready(*runtime, [&](const AppWindow& window) {
        if (mode == "shift-tab") shift_tab(window);
        if (mode == "history") history(window);
        if (mode == "context-menu") context_menu(window);
        if (mode == "back-after-grade") back_after_grade(window, testing::store_file(data_home));
    });
    const int code = runtime->run();
    runtime->release_state();
    expect(code == 0, "the loop ended with " + std::to_string(code));
    std::printf("%s: %s\n", mode.c_str(), testing::checks().failed ? "failures" : "all hold");
    return testing::exit_code();
}
