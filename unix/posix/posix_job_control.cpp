#include "unix/posix/posix_job_control.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "unix/posix/posix_fcntl.h"
#include "unix/posix/posix_retry.h"
#include "unix/posix/posix_terminal_restore.h"

namespace volmi {
namespace {

constexpr int StopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int StopSignalCount = sizeof StopSignals / sizeof StopSignals[0];

// What each stop signal did before the program took the terminal: one the
// parent set to be ignored (`trap "" TSTP`) stays ignored, and is put back
// as it was found.
struct sigaction stopFound[StopSignalCount];
bool stopIgnored[StopSignalCount];

volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t outputBusy = 0;
volatile sig_atomic_t stopPending = 0;
int wakeRead = -1;
int wakeWrite = -1;

void wake() {
    const int errnoBefore = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = errnoBefore;
}

// The signal's default action again; what was in force goes to `previous`
// when it is given. Async-signal-safe.
void setDefaultAction(int signalNumber, struct sigaction* previous = nullptr) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, previous);
}

// Hands the terminal back, stops by the default action (the whole job, as
// the terminal's own suspend key stops it, when `wholeJob`), and on the way
// back notes the continue. Async-signal-safe.
void stopNow(int signalNumber, bool wholeJob) {
    const int errnoBefore = errno;
    suspendTerminalNow();
    struct sigaction ours {};
    setDefaultAction(signalNumber, &ours);
    sigset_t only, before;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    // The program's own copy stays pending while the signal is blocked (as it
    // is in the handler): it stops the program at the unblock below.
    if (!wholeJob || ::kill(0, signalNumber) != 0) ::raise(signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, &before);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(signalNumber, &ours, nullptr);
    continued = 1;
    wake();
    errno = errnoBefore;
}

void onStop(int signalNumber, siginfo_t* info, void*) {
    // SIGTTOU that the kernel sends for a write in the background is the
    // write itself refused, before any of its bytes went out: it would only
    // be refused again. Any other stop during a write (SIGTTOU from kill
    // included) waits for the end of the write.
    bool writeRefused = false;
#ifdef SI_KERNEL
    writeRefused = signalNumber == SIGTTOU && info != nullptr && info->si_code == SI_KERNEL;
#else
    // Elsewhere a refused write is told from a kill by its sender: none.
    writeRefused = signalNumber == SIGTTOU && info != nullptr && info->si_code != SI_USER &&
                   info->si_code != SI_QUEUE;
#endif
    if (outputBusy && !writeRefused) {
        stopPending = signalNumber;
        return;
    }
    stopNow(signalNumber, false);
}

void onContinue(int) {
    continued = 1;
    wake();
}

void onResize(int) {
    resized = 1;
    wake();
}

void blockStopsIn(struct sigaction& action) {
    sigemptyset(&action.sa_mask);
    for (int stop : StopSignals) sigaddset(&action.sa_mask, stop);
    action.sa_flags = 0;  // no SA_RESTART: a wait returns to look at the notes
}

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    blockStopsIn(action);
    sigaction(signalNumber, &action, nullptr);
}

void installStop(int signalNumber) {
    struct sigaction action {};
    action.sa_sigaction = onStop;
    blockStopsIn(action);
    action.sa_flags |= SA_SIGINFO;
    sigaction(signalNumber, &action, nullptr);
}

// As within a handler: another stop meanwhile waits for this one.
void stopBlocked(int signalNumber, bool wholeJob) {
    sigset_t stops, before;
    sigemptyset(&stops);
    for (int stop : StopSignals) sigaddset(&stops, stop);
    sigprocmask(SIG_BLOCK, &stops, &before);
    stopNow(signalNumber, wholeJob);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

bool suspendJob() {
    static_assert(StopSignals[0] == SIGTSTP, "the first of the stops is SIGTSTP");
    if (stopIgnored[0]) return false;  // nothing may stop: the terminal stays the program's
    stopBlocked(SIGTSTP, true);
    return true;
}

int startJobControl() {
    if (wakeRead >= 0) return wakeRead;
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    for (int fd : ends) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
    continued = 0;
    resized = 0;
    for (int i = 0; i < StopSignalCount; ++i) {
        sigaction(StopSignals[i], nullptr, &stopFound[i]);
        stopIgnored[i] =
            (stopFound[i].sa_flags & SA_SIGINFO) == 0 && stopFound[i].sa_handler == SIG_IGN;
        if (!stopIgnored[i]) installStop(StopSignals[i]);
    }
    install(SIGCONT, onContinue);
    install(SIGWINCH, onResize);
    return wakeRead;
}

void endJobControl() {
    if (wakeRead < 0) return;
    for (int i = 0; i < StopSignalCount; ++i) sigaction(StopSignals[i], &stopFound[i], nullptr);
    setDefaultAction(SIGCONT);
    setDefaultAction(SIGWINCH);
    ::close(wakeRead);
    ::close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

TerminalDevice::Events takeJobControlNotes() {
    char drain[64];
    while (wakeRead >= 0 &&
           retryInterrupted([&] { return ::read(wakeRead, drain, sizeof drain); }) > 0) {
    }
    TerminalDevice::Events notes;
    notes.continued = continued != 0;
    notes.resized = resized != 0;
    continued = 0;
    resized = 0;
    return notes;
}

void beginTerminalOutput() { outputBusy = 1; }

void endTerminalOutput() {
    outputBusy = 0;
    const int pending = stopPending;
    if (pending != 0) {
        stopPending = 0;
        stopBlocked(pending, false);
    }
}

}  // namespace volmi
