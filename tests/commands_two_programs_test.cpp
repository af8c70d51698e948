// Two programs on one store file. The second program is this test program started again
// in a role (ZHEZHAI_SECOND_PROGRAM), so that it shares no SQLite state with the first.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands_fixture.hpp"
#include "db/dates.hpp"
#include "db/records.hpp"
#include "commands/command_grade_rule.hpp"

namespace zhezhai::commands_test {
namespace {

constexpr const char* kStoreFile = "zhezhai-mobei.sqlite3";
constexpr int kRounds = 400;

// One deterministic mix of grades and undos on senses 2 and 3 per program.
struct Step {
    const char* command;
    std::string args;
};
Step step_of(int program, int round) {
    const unsigned mix = static_cast<unsigned>(round * 7 + program * 3) % 5;
    const std::string sense = (round + program) % 2 == 0 ? "2" : "3";
    if (mix == 4) return {"undo_review", "{\"senseId\":" + sense + "}"};
    static const char* const kGrades[] = {"known", "vague", "forgot", "known"};
    return {"grade_sense", "{\"senseId\":" + sense + ",\"grade\":\"" + kGrades[mix] + "\"}"};
}

// The two programs keep the pace of two windows of the program, each waiting for its
// learner: neither begins a command while the other is more than one command behind, so a
// command waits for at most one write of the other, and the two still meet at the lock
// often. Without that, a program that begins its next write the moment it has committed can
// keep the lock for longer than the other's busy timeout: SQLite's busy wait sleeps between
// its tries (100 ms apart after the first few), and the lock is free only for the moment
// between two writes.
// Each program writes a line "STEP" to the other after each command; a line of another kind,
// or the end of the stream, means that the other has stopped.
class Pace {
public:
    Pace(FILE* to_other, FILE* from_other) : to_other_(to_other), from_other_(from_other) {}
    void wait_until_other_finished(int commands) {
        char buffer[1024];
        while (!other_stopped_ && other_finished_ < commands) {
            if (std::fgets(buffer, sizeof buffer, from_other_) == nullptr) {
                other_stopped_ = true;
            } else if (std::string(buffer) == "STEP\n") {
                ++other_finished_;
            } else {
                other_stopped_ = true;
                unread_ = buffer;
            }
        }
    }
    void finished_one() {
        std::fputs("STEP\n", to_other_);
        std::fflush(to_other_);
    }
    // The line that told that the other had stopped, if it was read here.
    const std::string& unread() const { return unread_; }

private:
    FILE* to_other_;
    FILE* from_other_;
    int other_finished_ = 0;
    bool other_stopped_ = false;
    std::string unread_;
};

// Runs the steps of `program` on the store in `folder`; the nothing-to-undo answer is an
// answer like any other. Gives the first failure, or nothing. The second program says
// READY once its store is open.
std::string run_program(const std::filesystem::path& folder, int program, Pace& pace) {
    auto opened = open_store(folder);
    if (!opened.state) return opened.error;
    if (program != 0) {
        std::printf("READY\n");
        std::fflush(stdout);
    }
    for (int round = 0; round < kRounds; ++round) {
        pace.wait_until_other_finished(round - 1);
        const Step step = step_of(program, round);
        auto answer = run_command(*opened.state, step.command, step.args);
        if (!answer) return "declined";
        if (!answer->ok && answer->text != "这个义项还没有可撤回的复习记录") return step.command + (": " + answer->text);
        pace.finished_one();
    }
    return {};
}

// The second program's roles; skipped unless this program was started as one.
TEST(SecondProgram, Role) {
    const char* role = std::getenv("ZHEZHAI_SECOND_PROGRAM");
    const char* folder = std::getenv("ZHEZHAI_STORE_FOLDER");
    if (role == nullptr || folder == nullptr) GTEST_SKIP() << "only as the second program of a test below";
    if (std::string(role) == "hold-write-lock") {
        // Holds the write lock for a while after saying so, as a program in a long write would.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((std::filesystem::path(folder) / kStoreFile).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE notes SET body = body", nullptr, nullptr, nullptr), SQLITE_OK);
        std::printf("LOCKED\n");
        std::fflush(stdout);
        ::usleep(1500 * 1000);
        EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else {
        FILE* from_first = ::fdopen(std::atoi(std::getenv("ZHEZHAI_FIRST_PROGRAM_STEPS")), "r");
        ASSERT_NE(from_first, nullptr);
        Pace pace(stdout, from_first);
        const std::string failure = run_program(folder, 1, pace);
        std::fclose(from_first);
        std::printf("%s\n", failure.empty() ? "DONE" : ("FAILED " + failure).c_str());
    }
}

class TwoPrograms : public SeededStore {
public:
    // Starts the second program in `role` on this store; its output is read from second_,
    // and what this program writes to steps_to_second_ is its input of this program's steps.
    void start_second(const char* role) {
        // A step written after the second program stopped must not end this one unheard.
        previous_sigpipe_ = std::signal(SIGPIPE, SIG_IGN);
        int steps[2];
        ASSERT_EQ(::pipe2(steps, O_CLOEXEC), 0);
        ASSERT_EQ(::fcntl(steps[0], F_SETFD, 0), 0);
        const std::string command = "ZHEZHAI_SECOND_PROGRAM=" + std::string(role) + " ZHEZHAI_STORE_FOLDER='" +
                                    dir_.path().string() + "' ZHEZHAI_FIRST_PROGRAM_STEPS=" + std::to_string(steps[0]) +
                                    " /proc/" + std::to_string(::getpid()) + "/exe --gtest_filter=SecondProgram.Role 2>&1";
        second_ = ::popen(command.c_str(), "r");
        ::close(steps[0]);
        steps_to_second_ = ::fdopen(steps[1], "w");
        ASSERT_NE(second_, nullptr);
        ASSERT_NE(steps_to_second_, nullptr);
    }
    // Tells the second program that this one has stopped.
    void close_steps_to_second() {
        if (steps_to_second_ != nullptr) std::fclose(steps_to_second_);
        steps_to_second_ = nullptr;
    }
    // Reads the second program's output, from `first_line` on when it is not empty, up to a
    // line starting with `marker`; the line's rest, or everything else it wrote when it ended
    // without such a line.
    std::string wait_for_line(const std::string& marker, const std::string& first_line = {}) {
        std::string output;
        char buffer[1024];
        for (std::string line = first_line; !line.empty() || std::fgets(buffer, sizeof buffer, second_) != nullptr;
             line.clear()) {
            if (line.empty()) line = buffer;
            if (line.rfind(marker, 0) == 0) return line.substr(marker.size());
            if (line != "STEP\n") output += line;
        }
        return output;
    }
    void TearDown() override {
        close_steps_to_second();
        if (second_ != nullptr) {
            char buffer[1024];
            while (std::fgets(buffer, sizeof buffer, second_) != nullptr) {
            }
            EXPECT_EQ(::pclose(second_), 0);
        }
        std::signal(SIGPIPE, previous_sigpipe_);
    }
    FILE* second_ = nullptr;
    FILE* steps_to_second_ = nullptr;
    void (*previous_sigpipe_)(int) = SIG_DFL;
};

TEST_F(TwoPrograms, GradeWaitsWhileTheOtherProgramHoldsTheWriteLock) {
    start_second("hold-write-lock");
    ASSERT_EQ(wait_for_line("LOCKED"), "\n");
    auto answer = run_command(*state_, "grade_sense", R"({"senseId":2,"grade":"known"})");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok) << answer->text;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM reviews WHERE sense_id = 2"), "1\n");
}

struct Schedule {
    int64_t mastery;
    std::string next_review;  // "null" when none
};

// Every review of a sense must start from what the one before it left, and the sense must
// hold what its latest review set: no program graded from a stale schedule and no undo
// restored one that another program had replaced.
void expect_consistent_log(SeededStore& store, int64_t sense, const Schedule& initial, const Settings& settings) {
    const std::string id = std::to_string(sense);
    Schedule expected = initial;
    std::string log = store.rows("SELECT prev_mastery, prev_next_review, grade, reviewed_at FROM reviews WHERE sense_id = " +
                                 id + " ORDER BY id");
    std::size_t at = 0;
    int row = 0;
    while (at < log.size()) {
        const std::size_t end = log.find('\n', at);
        const std::string line = log.substr(at, end - at);
        at = end + 1;
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t bar = line.find('|', from);
            fields.push_back(line.substr(from, bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        ASSERT_EQ(fields.size(), 4u) << line;
        EXPECT_EQ(fields[0] + "|" + fields[1], std::to_string(expected.mastery) + "|" + expected.next_review)
            << "sense " << sense << ", review " << row;
        const GradeOutcome outcome = apply_grade(fields[2], std::stoll(fields[0]), settings);
        expected = {outcome.mastery, add_days(first_chars(fields[3], 10), outcome.days).value()};
        ++row;
    }
    EXPECT_EQ(store.rows("SELECT mastery, next_review FROM senses WHERE id = " + id),
              std::to_string(expected.mastery) + "|" + expected.next_review + "\n")
        << "sense " << sense;
}

TEST_F(TwoPrograms, MixedGradesAndUndosKeepEverySensesLogAndScheduleConsistent) {
    const Schedule sense2{std::stoll(rows("SELECT mastery FROM senses WHERE id = 2")), "null"};
    const Schedule sense3{std::stoll(rows("SELECT mastery FROM senses WHERE id = 3")), "null"};
    start_second("grade-and-undo");
    ASSERT_EQ(wait_for_line("READY"), "\n");
    Pace pace(steps_to_second_, second_);
    EXPECT_EQ(run_program(dir_.path(), 0, pace), "");
    close_steps_to_second();
    EXPECT_EQ(wait_for_line("DONE", pace.unread()), "\n");
    const Settings settings{12, 38, 1, 3, 7, "2027-06-07", "demo"};
    ASSERT_EQ(rows("SELECT interval_forgot, interval_vague, interval_known FROM settings"), "1|3|7\n");
    expect_consistent_log(*this, 2, sense2, settings);
    expect_consistent_log(*this, 3, sense3, settings);
}

}  // namespace
}  // namespace zhezhai::commands_test
