// Two program instances saving the settings at the same time, as two processes that use the
// library: every state of the file is one whole save, and no save is lost or reported wrongly.
#ifndef _WIN32

#include "member/MemberCredentials.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>

using namespace belmora::member;
using belmora::test::readBytes;
using belmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int rounds = 1000;

// What a child tells the test when it is done.
struct Report {
    int failures = 0;
    int lastSaved = 0;                     // the round of its last save reported as saved
    std::array<bool, rounds + 1> failed{}; // the rounds whose save was reported as failed
};

// Runs save(round) for rounds 1 to 1000 in a child process.
pid_t saver(const std::function<bool(int round)>& save, int reportPipe)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    Report report;
    for (int round = 1; round <= rounds; ++round) {
        if (save(round)) {
            report.lastSaved = round;
        } else {
            ++report.failures;
            report.failed[round] = true;
        }
    }
    const bool sent = ::write(reportPipe, &report, sizeof(report)) == sizeof(report);
    ::_exit(sent ? 0 : 1);
}

// Starts both savers, calls look() until both have ended, and gives their reports.
std::array<Report, 2> runBoth(const std::function<bool(int process, int round)>& save,
                              const std::function<void()>& look)
{
    std::array<int, 2> pipes[2];
    std::array<pid_t, 2> children{};
    for (int process = 0; process < 2; ++process) {
        if (::pipe(pipes[process].data()) != 0)
            throw std::runtime_error("pipe");
        children[process] =
            saver([&, process](int round) { return save(process, round); }, pipes[process][1]);
        ::close(pipes[process][1]);
    }
    int running = 2;
    std::array<bool, 2> ended{};
    while (running > 0) {
        look();
        // A short pause, so that looking does not take a whole processor from the savers.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (int process = 0; process < 2; ++process) {
            int status = 0;
            if (!ended[process] &&
                ::waitpid(children[process], &status, WNOHANG) == children[process]) {
                ended[process] = true;
                --running;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saver " << process;
            }
        }
    }
    look();
    std::array<Report, 2> reports{};
    for (int process = 0; process < 2; ++process) {
        EXPECT_EQ(::read(pipes[process][0], &reports[process], sizeof(Report)),
                  static_cast<ssize_t>(sizeof(Report)));
        ::close(pipes[process][0]);
    }
    return reports;
}

const std::array<std::string, 2> names{"A", "B"};

std::string wholeSave(int process, int round)
{
    const std::string value = names[process] + std::to_string(round);
    return "[USER]\r\nIDNM=" + value + "\r\nPSWD=pw-" + value + "\r\n";
}

// A save may fail while the other process holds the lock for longer than a save waits (under a
// heavy load); it must then say so and leave the file as it was.
TEST(ConcurrentSaves, EveryStateOfTheFileIsOneWholeSaveAndTheLastSaveStands)
{
    TempDir dir;
    const fs::path file = dir.path() / settingsFileName;
    // Every whole save either process can make, with its process and round.
    std::map<std::string, std::pair<int, int>> whole;
    for (int process = 0; process < 2; ++process)
        for (int round = 1; round <= rounds; ++round)
            whole.emplace(wholeSave(process, round), std::pair{process, round});
    int looks = 0;
    int broken = 0;
    std::set<std::string> states;
    std::array<int, 2> lastSeenRound{};

    const auto reports = runBoth(
        [&](int process, int round) {
            const std::string value = names[process] + std::to_string(round);
            return !saveMemberCredentials(file, value, "pw-" + value);
        },
        [&] {
            const std::string bytes = readBytes(file);
            ++looks;
            if (bytes.empty())
                return;
            const auto found = whole.find(bytes);
            if (found == whole.end()) {
                if (++broken == 1)
                    ADD_FAILURE() << "not one whole save: \"" << bytes << "\"";
                return;
            }
            states.insert(bytes);
            // Each process's saves follow one another: the file never goes back to an older one.
            const auto [process, round] = found->second;
            EXPECT_GE(round, lastSeenRound[process]);
            lastSeenRound[process] = round;
        });

    EXPECT_EQ(broken, 0);
    for (const std::string& state : states) {
        const auto [process, round] = whole.at(state);
        EXPECT_FALSE(reports[process].failed[round])
            << names[process] << round << " was reported as failed but stood in the file";
    }
    // Whichever saved last: its last save reported as saved is the file.
    const std::string final = readBytes(file);
    EXPECT_TRUE(final == wholeSave(0, reports[0].lastSaved) ||
                final == wholeSave(1, reports[1].lastSaved))
        << final;
    EXPECT_EQ(belmora::test::modeOf(file), 0600u);
    EXPECT_EQ(belmora::test::entriesOf(dir.path()),
              (std::set<std::string>{"orvroto6.ini", "orvroto6.ini.lock"}));
    std::cout << "looked " << looks << " times, saw " << states.size()
              << " different saves; failed saves: A " << reports[0].failures << ", B "
              << reports[1].failures << '\n';
}

TEST(ConcurrentSaves, NoSaveOfTheOtherProcessIsLost)
{
    // Each process changes a key of its own: a save that read the file before the other's save
    // and replaced it after would take the other's last value back. The lock forbids that.
    TempDir dir;
    const fs::path file = dir.path() / settingsFileName;
    std::array<int, 2> lastSeen{};
    const auto reports = runBoth(
        [&](int process, int round) {
            const std::string value = std::to_string(round);
            const std::array entry{ProfileEntry{names[process], value}};
            return !writeProfileStrings(file, "COUNT", entry);
        },
        [&] {
            const std::string text = readBytes(file);
            for (int process = 0; process < 2; ++process) {
                const std::string value = profileValue(text, "COUNT", names[process]);
                const int round = value.empty() ? 0 : std::stoi(value);
                EXPECT_GE(round, lastSeen[process]) << names[process] << " went back in:\n" << text;
                lastSeen[process] = round;
            }
        });
    for (int process = 0; process < 2; ++process) {
        EXPECT_GT(reports[process].lastSaved, 0);
        EXPECT_EQ(profileValue(readBytes(file), "COUNT", names[process]),
                  std::to_string(reports[process].lastSaved));
    }
    std::cout << "failed saves: A " << reports[0].failures << ", B " << reports[1].failures
              << '\n';
}

} // namespace

#endif
