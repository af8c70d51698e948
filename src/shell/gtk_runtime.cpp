#include "shell/gtk_runtime.hpp"

#include <glob.h>

#include <cstdio>
#include <cstdlib>

#include "config/plugin_commands.hpp"
#include "shell/asset_scheme.hpp"
#include "shell/back_forward_buttons.hpp"
#include "shell/command_scheme.hpp"
#include "shell/callback_guard.hpp"
#include "shell/close_wait.hpp"
#include "shell/context_menu.hpp"
#include "shell/data_folder.hpp"
#include "shell/lost_display.hpp"
#include "shell/ordered_input.hpp"
#include "shell/page_origin.hpp"
#include "shell/page_scripts.hpp"
#include "shell/quit_signals.hpp"

namespace zhezhai::shell {
namespace {

constexpr const char* kUnreachableProxy = "http://127.0.0.1:0";

bool has_gpu_render_node() {
    glob_t found{};
    bool any = ::glob("/dev/dri/renderD*", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

std::string text_property(JSCValue* object, const char* name) {
    std::string text;
    if (JSCValue* value = jsc_value_object_get_property(object, name)) {
        if (jsc_value_is_string(value)) {
            char* chars = jsc_value_to_string(value);
            text = chars;
            g_free(chars);
        }
        g_object_unref(value);
    }
    return text;
}

void decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (!webkit_response_policy_decision_is_mime_type_supported(response)) webkit_policy_decision_ignore(decision);
        else webkit_policy_decision_use(decision);
        return;
    }
    // The view shows the program's own pages and nothing else; new windows are never opened.
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri != nullptr && is_app_page(uri))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    guarded("a navigation decision", [&] { decide_policy(decision, type); },
            [&](const char*) { webkit_policy_decision_ignore(decision); });
    return TRUE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

}  // namespace

GtkRuntime::GtkRuntime(AppContext context, PageScripts scripts)
    : context_(std::move(context)), scripts_(std::move(scripts)) {}

std::optional<std::string> GtkRuntime::register_builtin_plugins() {
    plugins_.register_all();
    return std::nullopt;
}

void GtkRuntime::install_invoke_handler(InvokeHandler handler) { invoke_handler_ = std::move(handler); }
void GtkRuntime::install_setup(SetupHook setup) { setup_ = std::move(setup); }

void GtkRuntime::release_state() { state_.reset(); }

FolderOrError GtkRuntime::app_data_folder() { return shell::app_data_folder(context_.config.identifier); }
void GtkRuntime::manage_state(std::shared_ptr<AppState> state) { state_ = std::move(state); }

ShellWindow* GtkRuntime::window_by_label(std::string_view label) {
    if (window_ != nullptr && window_->label() == label) return window_.get();
    return nullptr;
}

WebKitUserContentManager* GtkRuntime::make_content_manager() {
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    std::string pattern(kAppUrlPattern);
    const char* own_pages[] = {pattern.c_str(), nullptr};
    for (const std::string& source : scripts_.scripts) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, own_pages, nullptr);
        webkit_user_content_manager_add_script(manager, script);
        webkit_user_script_unref(script);
    }
    std::string console(kConsoleHandlerName);
    webkit_user_content_manager_register_script_message_handler(manager, console.c_str());
    g_signal_connect(manager, ("script-message-received::" + console).c_str(), G_CALLBACK(on_console_message),
                     nullptr);
    return manager;
}

void GtkRuntime::create_main_window() {
    const WindowConfig& config = context_.config.windows.front();
    window_ = std::make_unique<GtkShellWindow>(config, context_.default_window_icon);
    g_signal_connect(window_->gtk(), "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                         auto* runtime = static_cast<GtkRuntime*>(self);
                         runtime->exit_code_ = 0;
                         runtime->window_closed_ = true;
                         gtk_main_quit();
                     }),
                     this);

    // Desktop mode keeps nothing in web storage, so nothing needs to outlive the process.
    WebKitWebContext* web_context = webkit_web_context_new_ephemeral();
    // A document browser's small memory cache hands the page's preloaded font to the style sheet
    // that asks for it; a document viewer keeps none, and the font was read twice.
    webkit_web_context_set_cache_model(web_context, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
    // The program makes no network requests: should anything in the page ask for one, it goes
    // to a proxy address that nothing can listen on and fails on this machine.
    WebKitNetworkProxySettings* nowhere = webkit_network_proxy_settings_new(kUnreachableProxy, nullptr);
    webkit_website_data_manager_set_network_proxy_settings(webkit_web_context_get_website_data_manager(web_context),
                                                           WEBKIT_NETWORK_PROXY_MODE_CUSTOM, nowhere);
    webkit_network_proxy_settings_free(nowhere);
    register_asset_scheme(web_context, *context_.assets);
    commands_.invoke_key = scripts_.invoke_key;
    commands_.dispatch = [this](const CommandCall& call) { return dispatch(call); };
    register_command_scheme(web_context, commands_);

    WebKitSettings* settings = webkit_settings_new();
    if (!has_gpu_render_node())
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);

    WebKitUserContentManager* manager = make_content_manager();
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "settings", settings,
                                         "user-content-manager", manager, nullptr));
    g_object_unref(manager);
    g_object_unref(settings);
    g_object_unref(web_context);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(view_, "create", G_CALLBACK(on_create), nullptr);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    offer_working_menu_items(view_);
    walk_history_with_mouse_buttons(view_);
    keep_clicks_behind_keys(view_);
    gtk_container_add(GTK_CONTAINER(window_->gtk()), GTK_WIDGET(view_));
    // What the learner typed last is handed over before the window goes.
    close_after_page_finishes(window_->gtk(), view_);
    // Files dropped on the window are refused: the view would otherwise open them.
    gtk_drag_dest_unset(GTK_WIDGET(view_));
    gtk_widget_show_all(GTK_WIDGET(window_->gtk()));
}

// A logout, `kill` or Ctrl+C in the terminal asks window "main" to close just as its close
// button does (the same delete event), so the program leaves by the one ordinary way.
// One that came before the window existed was held until now and closes it once the loop runs.
void GtkRuntime::on_quit_signal(void* self) {
    guarded("a quit signal", [&] {
        auto* runtime = static_cast<GtkRuntime*>(self);
        if (!runtime->window_closed_) gtk_window_close(runtime->window_->gtk());
    });
}

int GtkRuntime::run() {
    release_state_when_display_is_lost(gdk_display_get_default(), [this] { release_state(); });
    create_main_window();
    watch_quit_signals(on_quit_signal, this);
    if (setup_) {
        if (std::optional<std::string> failure = setup_(*this)) {
            std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n", failure->c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    // The page loads only now, so its first request finds the managed state.
    std::string url = app_page_url(context_.config.windows.front().page);
    webkit_web_view_load_uri(view_, url.c_str());
    gtk_main();
    return exit_code_;
}

void GtkRuntime::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                           gpointer self) {
    guarded("a page process ending", [&] {
        // The page's process is gone (it crashed or was killed): load the page anew, so the
        // learner gets the desk back instead of a window that never answers again. An ending
        // asked for through the API is deliberate and stays.
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
        std::fprintf(stderr, "[shell] the page's process ended (%s); loading the page again\n",
                     reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit" : "crashed or killed");
        auto* runtime = static_cast<GtkRuntime*>(self);
        std::string url = app_page_url(runtime->context_.config.windows.front().page);
        webkit_web_view_load_uri(view, url.c_str());
    });
}

CommandReply GtkRuntime::dispatch(const CommandCall& call) {
    const std::string& name = call.name;
    std::string_view args = call.args_json.empty() ? std::string_view("{}") : std::string_view(call.args_json);
    // Both lists of nine are the product's: "channel" is set up with nothing to grant, "tray" granted but not set up.
    if (auto plugin = split_plugin_command(name); plugin && plugins_.is_registered(plugin->first)) {
        const char* page = webkit_web_view_get_uri(view_);
        AccessDecision access = check_access(context_.access, name, window_->label(), is_app_page(page ? page : ""));
        if (!access.allowed) return {false, access.refusal};
        PluginTarget target{context_, *window_};
        if (std::optional<PluginAnswer> answer = plugins_.call(plugin->first, plugin->second, args, target))
            return {answer->ok, std::move(answer->text)};
    }
    std::optional<CommandReply> reply;
    InvokeRequest request{name, args, state_.get(), [&reply](bool ok, std::string text) {
                              if (!reply) reply = CommandReply{ok, std::move(text)};
                          }};
    bool taken = invoke_handler_ && invoke_handler_(request);
    if (!taken) return {false, "command " + name + " not found"};
    if (!reply) return {false, "command " + name + " gave no answer"};
    return std::move(*reply);
}

void GtkRuntime::on_console_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    guarded("a console message", [&] {
        JSCValue* message = webkit_javascript_result_get_js_value(result);
        if (!jsc_value_is_object(message)) return;
        std::string level = text_property(message, "level");
        std::string text = text_property(message, "text");
        std::fprintf(stderr, "[page %s] %s\n", level.c_str(), text.c_str());
    });
}

}  // namespace zhezhai::shell

namespace zhezhai {

RuntimeOrError create_runtime(AppContext context, PageScripts scripts) {
    // Without a GPU render node WebKit's DMA-BUF renderer has nothing to render with.
    if (!shell::has_gpu_render_node()) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", TRUE);
    // GTK gets no command line to parse.
    if (!gtk_init_check(nullptr, nullptr)) return {nullptr, "cannot open a display"};
    return {std::make_unique<shell::GtkRuntime>(std::move(context), std::move(scripts)), {}};
}

}  // namespace zhezhai
