// What a signal (or the C++ runtime) can do to the program that no script
// can time: a stack overflow (the crash handler must still restore the
// terminal); an outside SIGTTOU in the middle of a write to the terminal (the
// stop must wait for the end of the write, so the restore never lands inside
// an escape sequence); a write of the program's own in the background (its
// SIGTTOU must stop it at once, not wait for a write that is refused again
// and again); a resize that lands outside the key wait (the wake-up must be
// taken as the event it is, not as a key); the C++ runtime ending the
// program for want of memory (the terminal restored all the same); SIGTERM
// to the program on a terminal that has stopped reading (the restore must
// not wait for it for ever). Each case runs in a child process; exit 0 when
// it holds.
// usage: signal_cases stack_overflow|outside_stop_in_write|background_write|
//                     wake_up_outside_the_wait|runtime_out_of_memory
//        signal_cases stopped_terminal VOLMI
#include <fcntl.h>
#include <poll.h>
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
#include "unix/posix/posix_job_control.h"
#include "unix/posix/posix_signals.h"
#include "unix/posix/posix_terminal.h"
#include "unix/posix/posix_terminal_restore.h"
#include "unix/posix/posix_write_all.h"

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

// A new pseudo-terminal's far end, or -1.
int openPseudoTerminal(std::string& name) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    name = ptsname(master);
    return master;
}

// A temporary file, already unlinked, or -1.
int temporaryFile() {
    char path[] = "/tmp/volmi-case.XXXXXX";
    const int file = mkstemp(path);
    if (file >= 0) unlink(path);
    return file;
}

// Waits (up to 30 s) for the child to stop or end; true when it stopped.
bool stoppedWithin30s(pid_t child, bool& ended) {
    ended = false;
    for (int waited = 0; waited < 30000; waited += 10) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG | WUNTRACED) == child) {
            if (WIFSTOPPED(status)) return true;
            ended = true;
            return false;
        }
        usleep(10000);
    }
    return false;
}

int backgroundWrite() {
    std::string name;
    const int master = openPseudoTerminal(name);
    if (master < 0) return fail("no pseudo-terminal");
    const pid_t leader = fork();
    if (leader == 0) {
        // A session of its own on the pseudo-terminal, which stops writes
        // from the background (tostop); the writer a group of its own in it,
        // in the background, and not orphaned: its parent is in the session.
        setsid();
        const int terminal = open(name.c_str(), O_RDWR);
        if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(3);
        termios mode{};
        tcgetattr(terminal, &mode);
        mode.c_lflag |= TOSTOP;
        tcsetattr(terminal, TCSANOW, &mode);
        const pid_t writer = fork();
        if (writer == 0) {
            setpgid(0, 0);
            if (volmi::startJobControl() < 0) _exit(3);
            volmi::beginTerminalOutput();
            [[maybe_unused]] const int error = volmi::writeAll(terminal, "x", 1);
            volmi::endTerminalOutput();
            _exit(0);
        }
        setpgid(writer, writer);
        bool ended = false;
        const bool stopped = stoppedWithin30s(writer, ended);
        kill(writer, SIGKILL);
        _exit(stopped ? 0 : ended ? 4 : 5);
    }
    int status = 0;
    waitpid(leader, &status, 0);
    close(master);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 4) return fail("the write went out in the background");
    if (code == 5) return fail("the program never stopped on its own write in the background");
    if (code != 0) return fail("the case could not be set up");
    std::puts("PASS (stopped at the write in the background)");
    return 0;
}

int wakeUpOutsideTheWait() {
    std::string name;
    const int master = openPseudoTerminal(name);
    if (master < 0) return fail("no pseudo-terminal");
    const pid_t child = fork();
    if (child == 0) {
        const int terminal = open(name.c_str(), O_RDWR | O_NOCTTY);
        if (terminal < 0) _exit(3);
        volmi::PosixTerminal device(terminal, terminal);
        if (device.take(volmi::RestoreSequence{}) != 0) _exit(3);
        raise(SIGWINCH);  // while the program draws: only the wake-up tells the wait
        const volmi::TerminalDevice::Wait wait = device.wait(5000);
        const bool resized = device.takeEvents().resized;
        device.release();
        _exit(wait == volmi::TerminalDevice::Wait::Event && resized ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 4) return fail("the wake-up of a resize was not taken as an event");
    if (code != 0) return fail("the case could not be set up");
    std::puts("PASS (the resize seen at the next wait)");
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
        volmi::TerminalRestorePlan plan{};
        plan.outputFd = restore;
        plan.terminalFd = restore;  // no terminal: its mode is not set back
        plan.commonBytes = "RESTORED";
        if (!volmi::armTerminalRestore(plan)) _exit(3);
        // As the runtime ends a program whose exception it cannot make.
        std::terminate();
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != volmi::OutOfMemoryStatus)
        return fail("the child did not end with the status of a fatal error");
    char restored[16] = {};
    char said[32] = {};
    if (pread(restore, restored, sizeof restored - 1, 0) < 0 ||
        pread(errors, said, sizeof said - 1, 0) < 0)
        return fail("the files cannot be read");
    if (std::strncmp(restored, "RESTORED", 8) != 0) return fail("the terminal was not restored");
    if (std::strcmp(said, "Out of memory\n") != 0) return fail("\"Out of memory\" was not said");
    std::puts("PASS (restored, \"Out of memory\", status 1)");
    return 0;
}

// Reads what the program sends until `text` has come (up to 30 s).
bool readUntil(int master, const char* text) {
    std::string seen;
    for (int waited = 0; waited < 30000;) {
        pollfd in{master, POLLIN, 0};
        if (poll(&in, 1, 100) <= 0) {
            waited += 100;
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) return false;
        seen.append(chunk, static_cast<std::size_t>(got));
        if (seen.find(text) != std::string::npos) return true;
    }
    return false;
}

// Waits (up to 30 s) for the child to end; true when it did, with its status.
bool endedWithin30s(pid_t child, int& status) {
    for (int waited = 0; waited < 30000; waited += 10) {
        if (waitpid(child, &status, WNOHANG) == child) return true;
        usleep(10000);
    }
    return false;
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

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "stack_overflow") return stackOverflow();
    if (name == "outside_stop_in_write") return outsideStopInWrite();
    if (name == "background_write") return backgroundWrite();
    if (name == "wake_up_outside_the_wait") return wakeUpOutsideTheWait();
    if (name == "runtime_out_of_memory") return runtimeOutOfMemory();
    if (name == "stopped_terminal" && argc > 2) return stoppedTerminal(argv[2]);
    std::fprintf(stderr, "usage: %s CASE\n", argv[0]);
    return 2;
}
