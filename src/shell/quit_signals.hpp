#pragma once
// The signals that ask the program to end: `kill` (SIGTERM), Ctrl+C in the terminal (SIGINT)
// and a hang-up (SIGHUP). They are blocked before anything of the process runs and read from
// a file descriptor on the main loop instead of interrupting anything. The block is
// inherited by every thread and by the processes started later, WebKit's page and network
// processes among them: a signal sent to the whole process group (Ctrl+C, a hang-up) or to
// every process of the program stays pending in those, and only the program ends its page,
// after the page has handed over what the learner typed last.

namespace zhezhai::shell {

// Blocks the three signals in the calling thread; called before any other thread exists (see
// hold_quit_signals_first.hpp). It also notes which of them close the program
// (quit_signal_rule.hpp) from the actions the program was started with, before any library
// could change one. A signal that the program was started to ignore (nohup, a background
// job) stays ignored: it is held all the same, so that it ends none of WebKit's processes
// either, and never read.
void hold_quit_signals();

// Reads the held signals that close the program on the default main context: `on_quit` runs
// for each one, including one that arrived before this call. The watch lasts as long as the
// process.
void watch_quit_signals(void (*on_quit)(void* data), void* data);

}  // namespace zhezhai::shell
