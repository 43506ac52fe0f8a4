// Stops and a resize at the moments no script can time: an outside SIGTTOU
// in the middle of a write to the terminal (the stop must wait for the end
// of the write, so the restore never lands inside an escape sequence); a
// write of the program's own in the background (its SIGTTOU must stop it at
// once, not wait for a write that is refused again and again); a resize that
// lands outside the key wait (the wake-up must be taken as the event it is,
// not as a key).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/proof/child_process.h"
#include "tests/proof/signal_cases.h"
#include "unix/posix/posix_job_control.h"
#include "unix/posix/posix_terminal.h"
#include "unix/posix/posix_write_all.h"

namespace proof {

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

}  // namespace proof
