// The review cards in the program's own window: one card graded with the key 3 pressed
// through the X server writes one review row (known, recite, today) to the store file; a
// second 3 on the graded card writes nothing, so the left arrow after it takes back the one
// grade. Every wait is for a fact of the page or the store. Needs XDG_DATA_HOME (a fresh
// folder) and a display with xdotool.
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/run_app.hpp"
#include "app/setup_app.hpp"
#include "checks.hpp"
#include "page_driver.hpp"
#include "program_runtime.hpp"
#include "shell/gtk_runtime.hpp"
#include "store_reading.hpp"
// Last: the X11 headers define macros (None, Bool, Status) that the others must not meet.
#include <gdk/gdkx.h>

namespace {

using namespace zhezhai;
using namespace std::chrono_literals;

using testing::expect;
using testing::page_is;
using testing::stored;

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%F", &local);
    return text;
}

// Keys through the X server into the program's window, focused first.
bool press(GtkWidget* toplevel, const std::string& keys) {
    const std::string xid = std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(toplevel)));
    return std::system(("xdotool windowfocus --sync " + xid + " key --delay 100 " + keys).c_str()) == 0;
}

void grade_one_card(WebKitWebView* view, GtkWidget* toplevel, const std::string& store) {
    expect(testing::wait_until(90s, [&] { return page_is(view, "document.documentElement.dataset.ready === '1'"); }),
           "the desk did not show");
    const std::string before = stored(store, "SELECT count(*) FROM reviews");
    const std::string last = stored(store, "SELECT max(id) FROM reviews");
    if (before.empty() || last.empty()) return expect(false, "cannot read the reviews in " + store);
    auto reviews_are = [&](long count) { return stored(store, "SELECT count(*) FROM reviews") == std::to_string(count); };

    testing::run_js(view, "location.hash = '#/review'; return true;");
    expect(testing::wait_until(60s, [&] { return page_is(view, "document.querySelectorAll('.review-grade-button').length === 3"); }),
           "the review cards show no grade buttons");

    expect(press(toplevel, "3"), "xdotool could not press 3");
    const long count = std::stol(before);
    expect(testing::wait_until(30s, [&] { return reviews_are(count + 1); }),
           "no new review row after the key 3: " + stored(store, "SELECT count(*) FROM reviews") + " rows, " + before +
               " before");
    const std::string row = stored(store, "SELECT grade || '|' || mode || '|' || substr(reviewed_at, 1, 10) FROM reviews WHERE id > " + last);
    expect(row == "known|recite|" + today(), "the new row reads '" + row + "'");

    // The page takes the next key once it shows the card as graded.
    expect(testing::wait_until(30s, [&] { return page_is(view, "document.querySelector('.review-next-button')"); }),
           "the card does not show as graded");
    expect(press(toplevel, "3 Left"), "xdotool could not press 3 and Left");
    expect(testing::wait_until(30s, [&] { return reviews_are(count); }),
           "a second 3 on the graded card wrote a review, or the left arrow took back none: " +
               stored(store, "SELECT count(*) FROM reviews") + " rows, " + before + " before");
    std::printf("one card graded with the key 3: review row %s\n", row.c_str());
}

}  // namespace

int main() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home == nullptr) {
        std::fprintf(stderr, "usage: XDG_DATA_HOME=DIR review_key\n");
        return 2;
    }
    const std::string store = testing::store_file(data_home);
    std::unique_ptr<shell::GtkRuntime> runtime = testing::program_runtime();
    if (!runtime) return 1;
    testing::install_setup_once(*runtime, [&](WebKitWebView* view) {
        GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
        grade_one_card(view, toplevel, store);
        gtk_window_close(GTK_WINDOW(toplevel));
    });
    const int code = runtime->run();
    runtime->release_state();
    expect(code == 0, "the loop ended with " + std::to_string(code));
    return testing::exit_code();
}
