// Two things a signal can do to the program that no script can time: a
// stack overflow (the crash handler must still restore the terminal), and an
// outside SIGTTOU in the middle of a write to the terminal (the stop must
// wait for the end of the write, so the restore never lands inside an escape
// sequence). Each case runs in a child process; exit 0 when it holds.
// usage: signal_cases stack_overflow|outside_stop_in_write
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "unix/posix/posix_job_control.h"
#include "unix/posix/posix_signals.h"
#include "unix/posix/posix_terminal_restore.h"

namespace {

int fail(const char* message) {
    std::fprintf(stderr, "FAIL: %s\n", message);
    return 1;
}

// Deep enough to overflow any stack; the test on `depth` keeps the compiler
// from turning the recursion into a loop.
int recurse(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == -1) return frame[0];
    return recurse(depth + 1) + frame[0];
}

int stackOverflow() {
    char path[] = "/tmp/volmi-restore.XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) return fail("no temporary file");
    unlink(path);
    const pid_t child = fork();
    if (child == 0) {
        volmi::installSignalHandlers();
        volmi::TerminalRestorePlan plan{};
        plan.outputFd = file;
        plan.terminalFd = file;  // no terminal: its mode is not set back
        plan.commonBytes = "RESTORED";
        if (!volmi::armTerminalRestore(plan)) _exit(3);
        _exit(recurse(0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGSEGV)
        return fail("the child did not end by SIGSEGV");
    char restored[16] = {};
    if (pread(file, restored, sizeof restored - 1, 0) < 0)
        return fail("the restore file cannot be read");
    if (std::strncmp(restored, "RESTORED", 8) != 0)
        return fail("the stack overflow missed the restore");
    std::puts("PASS (the restore written, the run ended by SIGSEGV)");
    return 0;
}

int outsideStopInWrite() {
    int ends[2];
    if (pipe(ends) != 0) return fail("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        // A group of its own, which its parent outside keeps from being
        // orphaned: a stop signal to it is not discarded.
        setpgid(0, 0);
        if (volmi::startJobControl() < 0) _exit(3);
        volmi::beginTerminalOutput();
        kill(getpid(), SIGTTOU);  // from outside, in the middle of the write
        const char written = 'w';
        [[maybe_unused]] const ssize_t sent = write(ends[1], &written, 1);
        volmi::endTerminalOutput();  // the stop is taken here
        _exit(0);
    }
    close(ends[1]);
    bool wrote = false;
    for (int waited = 0; waited < 30000; waited += 10) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG | WUNTRACED) == child) {
            if (WIFSTOPPED(status)) {
                if (!wrote) {
                    pollfd in{ends[0], POLLIN, 0};
                    wrote = poll(&in, 1, 0) > 0;
                }
                kill(child, SIGCONT);
                waitpid(child, &status, 0);
                if (!wrote) return fail("stopped in the middle of the write");
                std::puts("PASS (stopped once the write was over)");
                return 0;
            }
            return fail("the child ended without stopping");
        }
        pollfd in{ends[0], POLLIN, 0};
        if (!wrote && poll(&in, 1, 10) > 0) wrote = true;
        else if (wrote) usleep(10000);
    }
    kill(child, SIGKILL);
    return fail("the child never stopped");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "stack_overflow") return stackOverflow();
    if (name == "outside_stop_in_write") return outsideStopInWrite();
    std::fprintf(stderr, "usage: %s stack_overflow|outside_stop_in_write\n", argv[0]);
    return 2;
}
