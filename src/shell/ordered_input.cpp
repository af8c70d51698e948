#include "shell/ordered_input.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "shell/callback_guard.hpp"
#include "shell/input_order.hpp"
#include "shell/page_scripts.hpp"

namespace zhezhai::shell {
namespace {

using Clock = std::chrono::steady_clock;

// Longer than a busy page takes over a key; short enough that a click held by a key the page
// never reported is not taken for a lost one.
constexpr std::chrono::milliseconds kPatience{3000};

struct FreeEvent {
    void operator()(GdkEvent* event) const { gdk_event_free(event); }
};
using KeptEvent = std::unique_ptr<GdkEvent, FreeEvent>;

struct OrderedInput {
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* manager = nullptr;
    gulong report_handler = 0;
    InputOrder<KeptEvent> order{kPatience};
    // The display's event on its way through GTK now: a key that reaches the view as this
    // one is handed to the page. WebKit hands a key the page left alone back to GTK, and
    // that second pass must not count.
    GdkEvent* handing = nullptr;
    bool releasing = false;
    guint patience_timer = 0;
};

std::optional<InputKind> kind_of(const OrderedInput& input, GdkEvent* event) {
    GtkWidget* view = GTK_WIDGET(input.view);
    GtkWidget* target = gtk_get_event_widget(event);
    if (target == nullptr) return std::nullopt;
    switch (event->type) {
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
            // Keys come to the window, which hands them on to its focus; a menu's go to the menu.
            return target == gtk_widget_get_toplevel(view) ? std::optional(InputKind::key) : std::nullopt;
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
            return target == view ? std::optional(InputKind::button) : std::nullopt;
        case GDK_MOTION_NOTIFY:
        case GDK_SCROLL:
        case GDK_ENTER_NOTIFY:
        case GDK_LEAVE_NOTIFY:
            return target == view ? std::optional(InputKind::pointer) : std::nullopt;
        default:
            return std::nullopt;
    }
}

void hand_on(OrderedInput& input, GdkEvent* event) {
    GdkEvent* outer = input.handing;
    input.handing = event;
    gtk_main_do_event(event);
    input.handing = outer;
}

void release(OrderedInput& input);

gboolean on_patience_over(gpointer data) {
    auto& input = *static_cast<OrderedInput*>(data);
    guarded("the wait for the page's keys", [&] {
        input.patience_timer = 0;
        const std::optional<Clock::duration> left = input.order.patience_left(Clock::now());
        if (left && *left == Clock::duration::zero()) {
            std::fprintf(stderr, "[shell] the page took none of %zu keys in %lld ms; the input behind them goes on\n",
                         input.order.unseen(), static_cast<long long>(kPatience.count()));
            input.order.forget_keys();
        }
        release(input);
    });
    return G_SOURCE_REMOVE;
}

void watch_patience(OrderedInput& input) {
    if (input.patience_timer != 0) return;
    const std::optional<Clock::duration> left = input.order.patience_left(Clock::now());
    if (!left) return;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*left).count();
    input.patience_timer = g_timeout_add(static_cast<guint>(ms), on_patience_over, &input);
}

// Hands on, in order, every kept event whose turn has come.
void release(OrderedInput& input) {
    if (input.releasing) return;
    input.releasing = true;
    while (std::optional<KeptEvent> next = input.order.next()) hand_on(input, next->get());
    input.releasing = false;
    watch_patience(input);
}

void on_display_event(GdkEvent* event, gpointer data) {
    auto& input = *static_cast<OrderedInput*>(data);
    guarded("an input event", [&] {
        const std::optional<InputKind> kind = kind_of(input, event);
        if (!kind || !input.order.must_wait(*kind)) return hand_on(input, event);
        input.order.keep(*kind, KeptEvent(gdk_event_copy(event)), Clock::now());
        watch_patience(input);
    });
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto& input = *static_cast<OrderedInput*>(data);
    if (reinterpret_cast<GdkEvent*>(event) == input.handing) input.order.key_handed();
    return FALSE;
}

void on_key_seen(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    auto& input = *static_cast<OrderedInput*>(data);
    guarded("a key the page took", [&] {
        input.order.key_seen(Clock::now());
        release(input);
    });
}

// A new document or a new web process counts from nothing: keys handed to the old one are not waited for.
void count_afresh(OrderedInput& input) {
    guarded("a new page", [&] {
        input.order.forget_keys();
        release(input);
    });
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_COMMITTED) count_afresh(*static_cast<OrderedInput*>(data));
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    count_afresh(*static_cast<OrderedInput*>(data));
}

void forget(gpointer data) {
    auto* input = static_cast<OrderedInput*>(data);
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
    if (input->patience_timer != 0) g_source_remove(input->patience_timer);
    g_signal_handler_disconnect(input->manager, input->report_handler);
    g_object_unref(input->manager);
    delete input;
}

}  // namespace

void keep_clicks_behind_keys(WebKitWebView* view) {
    auto* input = new OrderedInput;
    input->view = view;
    input->manager = WEBKIT_USER_CONTENT_MANAGER(g_object_ref(webkit_web_view_get_user_content_manager(view)));
    const std::string handler(kKeyReportHandlerName);
    webkit_user_content_manager_register_script_message_handler(input->manager, handler.c_str());
    input->report_handler = g_signal_connect(input->manager, ("script-message-received::" + handler).c_str(),
                                             G_CALLBACK(on_key_seen), input);
    g_signal_connect(view, "key-press-event", G_CALLBACK(on_key), input);
    g_signal_connect(view, "key-release-event", G_CALLBACK(on_key), input);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), input);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), input);
    // The view's input from the display passes here before GTK sees it; the view owns the
    // state, and its end gives GTK its own handler back.
    g_object_set_data_full(G_OBJECT(view), "zhezhai-ordered-input", input, forget);
    gdk_event_handler_set(on_display_event, input, nullptr);
}

}  // namespace zhezhai::shell
