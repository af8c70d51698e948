#include "app/run_app.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "config/app_context.hpp"
#include "commands/commands.hpp"
#include "app/setup_app.hpp"

namespace zhezhai {
namespace {

constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;

struct ContextJob {
    const AssetTable* assets;
    std::optional<AppContext> context;
};

void* build_context_on_thread(void* raw) {
    auto* job = static_cast<ContextJob*>(raw);
    try {
        job->context = build_app_context(*job->assets);
    } catch (...) {
        job->context.reset();
    }
    return nullptr;
}

[[noreturn]] void stop(int code, const char* message, const std::string& detail) {
    std::fprintf(stderr, "%s%s\n", message, detail.c_str());
    std::fflush(stderr);
    std::_Exit(code);
}

AppContext build_context(const AssetTable& assets) {
    ContextJob job{&assets, std::nullopt};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kContextThreadStack);
    pthread_t thread;
    int failure = pthread_create(&thread, &attributes, build_context_on_thread, &job);
    pthread_attr_destroy(&attributes);
    if (failure != 0) stop(1, "unable to create thread with 8MiB stack: ", std::strerror(failure));
    pthread_join(thread, nullptr);
    if (!job.context) stop(101, "failed to build the application context", "");
    return std::move(*job.context);
}

}  // namespace

bool invoke_handler(InvokeRequest& request) {
    if (request.state == nullptr) {
        request.respond(false, "the application state is not ready");
        return true;
    }
    std::optional<CommandAnswer> answer = run_command(*request.state, request.name, request.args_json);
    if (!answer) return false;
    request.respond(answer->ok, std::move(answer->text));
    return true;
}

bool invoke_handler_call_once(InvokeRequest& request) { return invoke_handler(request); }

void run_app() {
    PageScripts scripts = make_page_scripts();
    AppContext context = build_context(embedded_assets());
    RuntimeOrError created = create_runtime(std::move(context), std::move(scripts));
    if (!created.runtime) stop(1, "error while running the application: ", created.error);
    if (std::optional<std::string> failure = created.runtime->register_builtin_plugins())
        stop(1, "error while running the application: ", *failure);
    created.runtime->install_invoke_handler(invoke_handler_call_once);
    created.runtime->install_setup(setup_app);
    int exit_code = created.runtime->run();
    // Closing the connection folds the write-ahead log into the store file, so the one file
    // holds everything: a learner who copies it has the whole store. A log that cannot be
    // folded in is named on stderr.
    created.runtime->release_state();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exit_code);
}

}  // namespace zhezhai
