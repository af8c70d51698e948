#include "shell/quit_signal_rule.hpp"

namespace zhezhai::shell {

bool quit_signal_closes(int signal, bool ignored_at_start) {
    if (signal == SIGTERM) return true;
    return (signal == SIGINT || signal == SIGHUP) && !ignored_at_start;
}

}  // namespace zhezhai::shell
