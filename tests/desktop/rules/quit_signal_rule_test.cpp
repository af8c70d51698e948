#include <gtest/gtest.h>

#include <csignal>

#include "shell/quit_signal_rule.hpp"

namespace zhezhai::shell {
namespace {

TEST(QuitSignalRule, TermAlwaysClosesAndAnIgnoredInterruptOrHangUpStaysIgnored) {
    struct Case {
        int signal;
        bool ignored_at_start;
        bool closes;
    };
    for (const Case& c : {Case{SIGTERM, false, true}, Case{SIGTERM, true, true}, Case{SIGINT, false, true},
                          Case{SIGINT, true, false}, Case{SIGHUP, false, true}, Case{SIGHUP, true, false},
                          Case{SIGQUIT, false, false}, Case{SIGUSR1, false, false}})
        EXPECT_EQ(quit_signal_closes(c.signal, c.ignored_at_start), c.closes)
            << "signal " << c.signal << (c.ignored_at_start ? " ignored at start" : "");
}

}  // namespace
}  // namespace zhezhai::shell
