#pragma once
// The order in which the window's input reaches the page. WebKit sends the page a key only
// once the page has taken the one before, while mouse buttons go their own way at once, so a
// click made while the page is slow would overtake keys typed before it: the focus leaves the
// field they were typed into and they reach whatever the click chose. So a button waits while
// keys handed to the view are still unseen by the page, and anything that comes after a
// waiting event waits behind it. Counting can go wrong (a key the page never sees), so events
// never wait longer than `patience` without the page taking a key.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace zhezhai::shell {

enum class InputKind {
    key,      // a key press or release for the view
    button,   // a mouse button pressed or released on the view
    pointer,  // anything else of the pointer on the view: a move, a scroll, entering or leaving
};

template <class Event>
class InputOrder {
public:
    using Clock = std::chrono::steady_clock;

    explicit InputOrder(Clock::duration patience) : patience_(patience) {}

    // Whether an event from the display must wait (be kept) rather than go to the view now.
    bool must_wait(InputKind kind) const { return !kept_.empty() || (kind == InputKind::button && unseen_ > 0); }

    // Keeps an event that must wait; it comes out of `next` in its turn.
    void keep(InputKind kind, Event event, Clock::time_point now) {
        if (kept_.empty()) waiting_since_ = now;
        kept_.push_back({kind, std::move(event)});
    }

    // The first kept event, when it may go now. Each key that goes is handed to the view
    // before the next call, and `key_handed` says so.
    std::optional<Event> next() {
        if (kept_.empty() || (kept_.front().kind == InputKind::button && unseen_ > 0)) return std::nullopt;
        Event event = std::move(kept_.front().event);
        kept_.pop_front();
        return event;
    }

    void key_handed() { ++unseen_; }

    // The page has taken a key. One it took that was never counted (from before the page
    // began counting) changes nothing.
    void key_seen(Clock::time_point now) {
        if (unseen_ > 0) --unseen_;
        waiting_since_ = now;
    }

    // The page counts afresh (a new document, a new web process) or has overrun its patience:
    // the keys still unseen are not waited for.
    void forget_keys() { unseen_ = 0; }

    bool keeping() const { return !kept_.empty(); }
    std::size_t unseen() const { return unseen_; }

    // How long the kept events may still wait for the page to take a key; nothing while none is kept.
    std::optional<Clock::duration> patience_left(Clock::time_point now) const {
        if (kept_.empty()) return std::nullopt;
        const Clock::duration waited = now - waiting_since_;
        return waited >= patience_ ? Clock::duration::zero() : patience_ - waited;
    }

private:
    struct Kept {
        InputKind kind;
        Event event;
    };
    Clock::duration patience_;
    std::deque<Kept> kept_;
    std::size_t unseen_ = 0;
    Clock::time_point waiting_since_{};
};

}  // namespace zhezhai::shell
