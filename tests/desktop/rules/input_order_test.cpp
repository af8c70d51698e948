#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/input_order.hpp"

namespace zhezhai::shell {
namespace {

using Clock = InputOrder<std::string>::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kPatience{3000};

// The window as the shell drives it: events from the display go to the view now or are
// kept, and every key that reaches the view is counted as handed to the page.
struct Window {
    InputOrder<std::string> order{kPatience};
    Clock::time_point now{};
    std::vector<std::string> view;  // what the view was handed, in order

    static InputKind kind_of(const std::string& event) {
        if (event.starts_with("click")) return InputKind::button;
        if (event.starts_with("move")) return InputKind::pointer;
        return InputKind::key;
    }
    void hand_on(const std::string& event) {
        view.push_back(event);
        if (kind_of(event) == InputKind::key) order.key_handed();
    }
    void release() {
        while (auto next = order.next()) hand_on(*next);
    }
    void display(const std::vector<std::string>& events) {
        for (const std::string& event : events) {
            if (order.must_wait(kind_of(event))) order.keep(kind_of(event), event, now);
            else hand_on(event);
        }
    }
    void page_takes(int keys) {
        for (int i = 0; i < keys; ++i) {
            order.key_seen(now);
            release();
        }
    }
};

using Events = std::vector<std::string>;

TEST(InputOrder, KeysAndPointerMovesGoAtOnceWhileNothingIsKept) {
    Window window;
    window.display({"a", "b", "move", "1"});
    EXPECT_EQ(window.view, (Events{"a", "b", "move", "1"}));
    EXPECT_EQ(window.order.unseen(), 3u);
    EXPECT_FALSE(window.order.keeping());
}

TEST(InputOrder, AClickGoesAtOnceWhenThePageHasTakenEveryKey) {
    Window window;
    window.display({"a"});
    window.page_takes(1);
    window.display({"click"});
    EXPECT_EQ(window.view, (Events{"a", "click"}));
}

TEST(InputOrder, AClickWaitsUntilThePageHasTakenTheKeysBeforeIt) {
    Window window;
    window.display({"a", "b", "1", "click"});
    EXPECT_EQ(window.view, (Events{"a", "b", "1"}));
    window.page_takes(2);
    EXPECT_EQ(window.view, (Events{"a", "b", "1"}));
    window.page_takes(1);
    EXPECT_EQ(window.view, (Events{"a", "b", "1", "click"}));
    EXPECT_FALSE(window.order.keeping());
}

TEST(InputOrder, WhatComesAfterAKeptClickWaitsBehindItInOrder) {
    Window window;
    window.display({"a", "click-press", "move", "x", "click-release", "y"});
    EXPECT_EQ(window.view, (Events{"a"}));
    // The key behind the press goes with it, and the release waits in turn for that key.
    window.page_takes(1);
    EXPECT_EQ(window.view, (Events{"a", "click-press", "move", "x"}));
    window.page_takes(1);
    EXPECT_EQ(window.view, (Events{"a", "click-press", "move", "x", "click-release", "y"}));
    EXPECT_EQ(window.order.unseen(), 1u);
}

TEST(InputOrder, AKeyThePageTookThatWasNeverCountedChangesNothing) {
    Window window;
    window.page_takes(2);
    window.display({"a", "click"});
    EXPECT_EQ(window.view, (Events{"a"}));
    window.page_takes(1);
    EXPECT_EQ(window.view, (Events{"a", "click"}));
}

TEST(InputOrder, KeysForgottenLetTheKeptClickGo) {
    Window window;
    window.display({"a", "b", "click", "c"});
    window.order.forget_keys();
    window.release();
    EXPECT_EQ(window.view, (Events{"a", "b", "click", "c"}));
    EXPECT_EQ(window.order.unseen(), 1u);
}

TEST(InputOrder, PatienceRunsFromTheFirstKeptEventAndEachKeyThePageTakes) {
    Window window;
    EXPECT_FALSE(window.order.patience_left(window.now));
    window.display({"a", "b"});
    EXPECT_FALSE(window.order.patience_left(window.now)) << "keys alone keep nothing";
    window.now += milliseconds(5000);
    window.display({"click"});
    window.now += milliseconds(1000);
    EXPECT_EQ(window.order.patience_left(window.now), Clock::duration(milliseconds(2000)));
    window.page_takes(1);
    window.now += milliseconds(500);
    EXPECT_EQ(window.order.patience_left(window.now), Clock::duration(milliseconds(2500)));
    window.now += milliseconds(4000);
    EXPECT_EQ(window.order.patience_left(window.now), Clock::duration::zero());
    window.page_takes(1);
    EXPECT_FALSE(window.order.patience_left(window.now)) << "nothing is kept once the click went";
}

}  // namespace
}  // namespace zhezhai::shell
