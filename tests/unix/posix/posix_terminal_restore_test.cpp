#include "unix/posix/posix_terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace volmi {
namespace {

std::string readAvailable(int descriptor) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; (got = ::read(descriptor, chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < sizeof chunk) break;
    }
    return bytes;
}

void restoreFromHandler(int) { restoreTerminalNow(); }

// A terminfo entry may give restore bytes of any length (padding, long
// attribute resets): they are all written, from a signal handler, whatever
// their size, and arming anew for a larger size keeps the row in force.
TEST(TerminalRestore, WritesRestoreBytesOfAnyLengthFromASignalHandler) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    TerminalRestorePlan plan{};
    plan.outputFd = ends[1];
    plan.terminalFd = ends[1];  // not a terminal: its mode is left alone
    plan.commonBytes = std::string(600, 'c');
    for (int row = 0; row < RestoreRowCount; ++row)
        plan.rowPlacement[row] = std::string(100, static_cast<char>('A' + row));
    ASSERT_TRUE(armTerminalRestore(plan));
    setRestoreRow(3);

    plan.commonBytes = std::string(5000, 'C');  // the terminal grew: armed again
    plan.rowPlacement[3] = std::string(2000, 'D');
    ASSERT_TRUE(armTerminalRestore(plan));

    struct sigaction action {};
    action.sa_handler = restoreFromHandler;
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &before), 0);
    ::raise(SIGUSR1);
    sigaction(SIGUSR1, &before, nullptr);

    ::close(ends[1]);
    EXPECT_EQ(readAvailable(ends[0]), std::string(5000, 'C') + std::string(2000, 'D'));
    restoreTerminalNow();  // once only
    ::close(ends[0]);
}

}  // namespace
}  // namespace volmi
