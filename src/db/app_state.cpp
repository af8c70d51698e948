#include "db/app_state.hpp"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "db/store_close.hpp"

namespace zhezhai {

std::string poisoned_lock_text() { return std::string("数据库锁被污染：") + kPoisonedLockReason; }

AppState::~AppState() {
    const std::string kept = close_store_connection(db);
    if (kept.empty()) return;
    std::fprintf(stderr, "%s\n", kept.c_str());
    std::fflush(stderr);
}

Result<DbGuard> lock_db(AppState& state) {
    std::unique_lock<std::mutex> lock(state.mutex);
    if (state.poisoned) return Error{poisoned_lock_text()};
    return DbGuard(state, std::move(lock));
}

std::string escaped_failure_text(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "命令异常中止：内存不足";
    } catch (const std::exception& e) {
        return std::string("命令异常中止：") + e.what();
    } catch (...) {
    }
    return "命令异常中止";
}

}  // namespace zhezhai
