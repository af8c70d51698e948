#pragma once
// Drives the program's page from a test program that runs the real runtime in-process:
// runs script in the page and waits on the GLib loop, never for a fixed time.
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <string>

namespace zhezhai::testing {

// Runs `body` as an async function in the view's page and waits for its JSON result
// ("script error: …" when it throws).
inline std::string run_js(WebKitWebView* view, const std::string& body) {
    struct Outcome {
        bool done = false;
        std::string text;
    } outcome;
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* out = static_cast<Outcome*>(data);
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (value != nullptr) {
                char* json = jsc_value_to_json(value, 0);
                out->text = json ? json : "null";
                g_free(json);
                g_object_unref(value);
            } else {
                out->text = std::string("script error: ") + (error ? error->message : "?");
                g_clear_error(&error);
            }
            out->done = true;
        },
        &outcome);
    while (!outcome.done) g_main_context_iteration(nullptr, TRUE);
    return outcome.text;
}

// Whether the JavaScript expression `condition` holds in the page now.
inline bool page_is(WebKitWebView* view, const std::string& condition) {
    return run_js(view, "return Boolean(" + condition + ");") == "true";
}

// Turns the loop until `done` holds or `limit` has passed; whether it held.
inline bool wait_until(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        bool ticked = false;
        g_timeout_add_once(20, [](gpointer flag) { *static_cast<bool*>(flag) = true; }, &ticked);
        while (!ticked) g_main_context_iteration(nullptr, TRUE);
    }
    return true;
}

// A JavaScript string literal of ASCII text.
inline std::string js_text(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Whether a menu of the window (a GTK popup) is on the screen.
inline bool menu_shown() {
    bool shown = false;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* link = toplevels; link != nullptr; link = link->next) {
        GtkWindow* popup = GTK_WINDOW(link->data);
        if (gtk_window_get_window_type(popup) != GTK_WINDOW_POPUP || !gtk_widget_get_mapped(GTK_WIDGET(popup))) continue;
        shown = shown || GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(popup)));
    }
    g_list_free(toplevels);
    return shown;
}

}  // namespace zhezhai::testing
