#pragma once
// Drives the program's own window through the X server (xdotool) from a test program that runs
// the real runtime in-process: the window as xdotool names it, and a run of the program whose
// body starts once the desk is ready.
#include <gdk/gdkx.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "checks.hpp"
#include "page_driver.hpp"
#include "program_runtime.hpp"

namespace zhezhai::testing {

struct AppWindow {
    WebKitWebView* view;
    std::string xid;
};

// xdotool with these arguments, aimed at the window: the keyboard focus is given to it first.
inline void xdotool(const AppWindow& window, const std::string& args) {
    const std::string command = "xdotool windowfocus --sync " + window.xid + " " + args;
    expect(std::system(command.c_str()) == 0, "xdotool failed: " + command);
}

// On the page's first load, waits for the desk, runs `body` on the window and closes it.
inline void drive_once_the_desk_is_ready(shell::GtkRuntime& runtime, std::function<void(const AppWindow&)> body) {
    install_setup_once(runtime, [body = std::move(body)](WebKitWebView* view) {
        using namespace std::chrono_literals;
        GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
        const AppWindow window{view, std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(toplevel)))};
        const bool ready =
            wait_until(60s, [&] { return page_is(view, "document.documentElement.dataset.ready === '1'"); });
        expect(ready, "the desk did not show");
        if (ready) body(window);
        gtk_window_close(GTK_WINDOW(toplevel));
    });
}

}  // namespace zhezhai::testing
