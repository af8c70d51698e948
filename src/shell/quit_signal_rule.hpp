#pragma once
// Which of the quit signals close the program. SIGTERM always: it is how `kill`, a logout or
// a stop of the session ends the program in order. Ctrl+C (SIGINT) and a hang-up (SIGHUP)
// only when the program was not started ignoring them: nohup, a script's `trap '' INT` or a
// background job of a script start it so that it outlives the terminal or the key.
#include <csignal>

namespace zhezhai::shell {

inline constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

bool quit_signal_closes(int signal, bool ignored_at_start);

}  // namespace zhezhai::shell
