#include "shell/quit_signals.hpp"

#include <glib-unix.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "shell/quit_signal_rule.hpp"

namespace zhezhai::shell {
namespace {

// The held signals that close the program, decided by hold_quit_signals. Constant-initialised:
// a dynamic initialiser would run after the pre-initialisation and empty it again.
sigset_t closing_signals{};

bool ignored_now(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
           current.sa_handler == SIG_IGN;
}

struct QuitWatch {
    void (*on_quit)(void*);
    void* data;
};

gboolean on_readable(gint fd, GIOCondition, gpointer raw) {
    auto* watch = static_cast<QuitWatch*>(raw);
    signalfd_siginfo info{};
    while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) watch->on_quit(watch->data);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void hold_quit_signals() {
    sigset_t held;
    sigemptyset(&held);
    sigemptyset(&closing_signals);
    for (int signal : kQuitSignals) {
        sigaddset(&held, signal);
        if (quit_signal_closes(signal, ignored_now(signal))) sigaddset(&closing_signals, signal);
    }
    // An ignored one is held all the same: the processes WebKit starts take the mask, but GLib
    // starts them with these three at their default action, which would end the page.
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

void watch_quit_signals(void (*on_quit)(void* data), void* data) {
    int fd = ::signalfd(-1, &closing_signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "[shell] cannot read quit signals: %s\n", std::strerror(errno));
        return;
    }
    g_unix_fd_add(fd, G_IO_IN, on_readable, new QuitWatch{on_quit, data});
}

}  // namespace zhezhai::shell
