#include "unix/posix/posix_signals.h"

#include <signal.h>
#include <unistd.h>

#include "unix/posix/posix_terminal_restore.h"

namespace volmi {
namespace {

volatile sig_atomic_t breakArmed = 0;
volatile sig_atomic_t breakSeen = 0;

// Those whose default action ends the run, apart from SIGTERM, SIGHUP and
// SIGINT: each restores the terminal first, then ends by its default action
// (a core, where the system keeps them, for those that write one). The
// real-time signals join them at installation.
constexpr int DefaultActionSignals[] = {
    SIGQUIT,   SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGSYS, SIGTRAP,
    SIGXCPU,   SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// The crash handlers' own stack: a stack overflow leaves none to run on.
alignas(16) char alternateStack[64 * 1024];

// While one handler puts the terminal back, every other ending signal is
// held off so that the restore is never cut short. Made once, at installation.
sigset_t endingSignals;

void noteEndingSignals() {
    sigemptyset(&endingSignals);
    for (const int ending : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&endingSignals, ending);
    for (const int ending : DefaultActionSignals) sigaddset(&endingSignals, ending);
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime)
        sigaddset(&endingSignals, realTime);
}

void endOnSignal(int signalNumber) {
    restoreTerminalNow();
    _exit(128 + signalNumber);
}

// The end by the signal's own default action: the parent sees the signal
// (and a core), not an ordinary exit.
void endByDefaultAction(int signalNumber) {
    restoreTerminalNow();
    signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    raise(signalNumber);  // pending while blocked; delivered on the unblock below
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + signalNumber);  // not reached unless the signal could not be delivered
}

void onInterrupt(int signalNumber) {
    if (breakArmed) {
        breakSeen = 1;
        return;
    }
    endOnSignal(signalNumber);
}

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = endingSignals;
    action.sa_flags = SA_ONSTACK;  // no SA_RESTART: blocking calls return EINTR
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installSignalHandlers() {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // Without it the handlers run on the program's stack, as before.
    sigaltstack(&stack, nullptr);
    noteEndingSignals();
    install(SIGTERM, endOnSignal);
    install(SIGHUP, endOnSignal);
    install(SIGINT, onInterrupt);
    for (const int signalNumber : DefaultActionSignals) install(signalNumber, endByDefaultAction);
    for (int realTime = SIGRTMIN, last = SIGRTMAX; realTime <= last; ++realTime)
        install(realTime, endByDefaultAction);
    install(SIGPIPE, SIG_IGN);
    install(SIGXFSZ, SIG_IGN);
}

void armBreak() {
    breakSeen = 0;
    breakArmed = 1;
}

void disarmBreak() { breakArmed = 0; }

bool breakRequested() { return breakSeen != 0; }

}  // namespace volmi
