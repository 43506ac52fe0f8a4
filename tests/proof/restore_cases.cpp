// The terminal restored on the ways out that no script can time: a stack
// overflow (the crash handler must still restore it), the C++ runtime ending
// the program for want of memory, and SIGTERM on a terminal that has
// stopped reading (the restore must not wait for it for ever).
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/out_of_memory.h"
#include "tests/proof/child_process.h"
#include "tests/proof/signal_cases.h"
#include "unix/posix/posix_signals.h"
#include "unix/posix/posix_terminal_restore.h"

namespace proof {
namespace {

// Deep enough to overflow any stack; the test on `depth` keeps the compiler
// from turning the recursion into a loop.
int recurse(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == -1) return frame[0];
    return recurse(depth + 1) + frame[0];
}

// Arms the restore to write RESTORED into `file`, which stands in for the
// terminal (so the terminal's mode is not set back); false if it cannot.
bool armRestoreInto(int file) {
    volmi::TerminalRestorePlan plan{};
    plan.outputFd = file;
    plan.terminalFd = file;
    plan.commonBytes = "RESTORED";
    return volmi::armTerminalRestore(plan);
}

// Whether the restore armed by armRestoreInto was written into `file`.
bool restoredInto(int file) {
    char restored[16] = {};
    return pread(file, restored, sizeof restored - 1, 0) >= 0 &&
           std::strncmp(restored, "RESTORED", 8) == 0;
}

}  // namespace

int stackOverflow() {
    const int file = temporaryFile();
    if (file < 0) return fail("no temporary file");
    const pid_t child = fork();
    if (child == 0) {
        volmi::installSignalHandlers();
        if (!armRestoreInto(file)) _exit(3);
        _exit(recurse(0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGSEGV)
        return fail("the child did not end by SIGSEGV");
    if (!restoredInto(file)) return fail("the stack overflow missed the restore");
    std::puts("PASS (the restore written, the run ended by SIGSEGV)");
    return 0;
}

int runtimeOutOfMemory() {
    const int restore = temporaryFile();
    const int errors = temporaryFile();
    if (restore < 0 || errors < 0) return fail("no temporary file");
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors, STDERR_FILENO);
        volmi::installOutOfMemoryEnd();
        if (!armRestoreInto(restore)) _exit(3);
        // As the runtime ends a program whose exception it cannot make.
        std::terminate();
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != volmi::OutOfMemoryStatus)
        return fail("the child did not end with the status of a fatal error");
    if (!restoredInto(restore)) return fail("the terminal was not restored");
    char said[32] = {};
    if (pread(errors, said, sizeof said - 1, 0) < 0) return fail("the errors cannot be read");
    if (std::strcmp(said, "Out of memory\n") != 0) return fail("\"Out of memory\" was not said");
    std::puts("PASS (restored, \"Out of memory\", status 1)");
    return 0;
}

// The program at its title on a pseudo-terminal, whose output is then
// stopped (as Ctrl+S stops it, or a window that nobody reads); SIGTERM must
// still end it, its mode handed back.
int stoppedTerminal(const char* volmi) {
    std::string name;
    const int master = openPseudoTerminal(name);
    if (master < 0) return fail("no pseudo-terminal");
    char folder[] = "/tmp/volmi-stopped.XXXXXX";
    if (mkdtemp(folder) == nullptr) return fail("no temporary folder");
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const int terminal = open(name.c_str(), O_RDWR);
        if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0 || chdir(folder) != 0) _exit(3);
        for (int fd = 0; fd <= 2; ++fd) dup2(terminal, fd);
        close(terminal);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C", 1);
        execl(volmi, "volmi", static_cast<char*>(nullptr));
        _exit(3);
    }
    const int terminal = open(name.c_str(), O_RDWR | O_NOCTTY);
    const auto cleanUp = [&] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string removed = folder;
        unlink((removed + "/VOLMI.OUT").c_str());
        rmdir(folder);
    };
    if (terminal < 0 || !readUntil(master, "Press enter/return to continue.")) {
        cleanUp();
        return fail("the program never showed its title");
    }
    // The title waits for its key now, its mode raw; the output stops.
    tcflow(terminal, TCOOFF);
    kill(child, SIGTERM);
    int status = 0;
    const bool ended = endedWithin30s(child, status);
    tcflow(terminal, TCOON);
    termios mode{};
    const bool canonical = tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ICANON) != 0;
    cleanUp();
    if (!ended) return fail("SIGTERM did not end the program while the terminal was not read");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 128 + SIGTERM)
        return fail("the program did not end with the status of SIGTERM");
    if (!canonical) return fail("the terminal's mode was not handed back");
    std::puts("PASS (ended by SIGTERM, the mode handed back)");
    return 0;
}

}  // namespace proof
