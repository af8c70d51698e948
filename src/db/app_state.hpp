#pragma once
// The managed application state: the one store connection behind one mutex.
//
// A command borrows the connection for its whole body:
//
//   Result<std::string> answer = with_db(state, [&](sqlite3* db) -> Result<std::string> { ... });
//
// with_db takes the lock (refusing with the poisoned-lock text once the lock is poisoned),
// runs the body, and releases the lock before returning, so the caller writes its reply
// unlocked. Any exception escaping the body poisons the lock for the rest of the process
// and comes back as an error text: nothing crosses the command boundary as an exception.
#include <sqlite3.h>

#include <exception>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "base/result.hpp"

namespace zhezhai {

inline constexpr const char* kPoisonedLockReason = "poisoned lock: another task failed inside";

// "数据库锁被污染：poisoned lock: another task failed inside"
std::string poisoned_lock_text();

struct AppState {
    // Takes ownership of an open connection. Destroying the state folds the write-ahead log into
    // the store file and closes the connection; a log that has to stay is named on stderr.
    explicit AppState(sqlite3* db) : db(db) {}
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    sqlite3* db;
    std::mutex mutex;
    bool poisoned = false;  // guarded by mutex; never cleared once set
};

// The held store lock. Movable, not copyable; releases the mutex when destroyed.
class DbGuard {
public:
    DbGuard(DbGuard&&) noexcept = default;
    DbGuard& operator=(DbGuard&&) noexcept = default;

    sqlite3* db() const { return state_->db; }
    // Marks the lock poisoned: every later lock_db fails. For a body that ended abnormally.
    void poison() { state_->poisoned = true; }

private:
    friend Result<DbGuard> lock_db(AppState& state);
    DbGuard(AppState& state, std::unique_lock<std::mutex> lock) : state_(&state), lock_(std::move(lock)) {}

    AppState* state_;
    std::unique_lock<std::mutex> lock_;
};

// Waits for the mutex; fails with poisoned_lock_text() when the lock is poisoned.
Result<DbGuard> lock_db(AppState& state);

// Text for an exception that escaped a command body (the lock is poisoned by then).
std::string escaped_failure_text(std::exception_ptr failure);

// Runs `body(sqlite3*)` under the store lock. `body` returns a Result<T>; so does with_db.
template <class Body>
auto with_db(AppState& state, Body&& body) -> std::invoke_result_t<Body&, sqlite3*> {
    auto guard = lock_db(state);
    if (!guard) return guard.error();
    try {
        return body(guard->db());
    } catch (...) {
        guard->poison();
        return Error{escaped_failure_text(std::current_exception())};
    }
}

}  // namespace zhezhai
