#include "unix/posix/posix_signals.h"

#include <signal.h>
#include <unistd.h>

#include "unix/posix/posix_terminal_restore.h"

namespace volmi {
namespace {

volatile sig_atomic_t breakArmed = 0;
volatile sig_atomic_t breakSeen = 0;

// Those the system raises for what the program itself did (a bad address,
// a division by zero, abort): they end the run whatever the parent chose,
// so each restores the terminal first, then ends by its default action (a
// core, where the system keeps them). SIGEMT, an emulator trap, is one of
// them where the system has it (macOS, the BSDs).
constexpr int FaultSignals[] = {
    SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP,
#ifdef SIGEMT
    SIGEMT,
#endif
};

// The others whose default action ends the run, apart from SIGTERM, SIGHUP
// and SIGINT: the same restore, then the same end. The real-time signals,
// where the system has them, join them at installation. SIGIO (SIGPOLL),
// SIGPWR and SIGSTKFLT end a run only on Linux; macOS and the BSDs discard
// SIGIO by default, and a signal the system lets go by is left to do so.
constexpr int DefaultActionSignals[] = {
    SIGQUIT,   SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef __linux__
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#endif
};

// The crash handlers' own stack: a stack overflow leaves none to run on.
alignas(16) char alternateStack[64 * 1024];

// While one handler puts the terminal back, every other ending signal is
// held off so that the restore is never cut short. Made once, at installation.
sigset_t endingSignals;

// The fault signals that the parent had set to be ignored: one sent by
// another process is ignored still; one the system raises is not.
sigset_t faultsIgnoredAtStart;

template <typename Each>
void forEachRealTimeSignal(Each each) {
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int realTime = SIGRTMIN, last = SIGRTMAX; realTime <= last; ++realTime) each(realTime);
#else
    (void)each;
#endif
}

void noteEndingSignals() {
    sigemptyset(&endingSignals);
    for (const int ending : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&endingSignals, ending);
    for (const int ending : FaultSignals) sigaddset(&endingSignals, ending);
    for (const int ending : DefaultActionSignals) sigaddset(&endingSignals, ending);
    forEachRealTimeSignal([](int realTime) { sigaddset(&endingSignals, realTime); });
}

bool ignoredAtStart(int signalNumber) {
    struct sigaction found {};
    return sigaction(signalNumber, nullptr, &found) == 0 && (found.sa_flags & SA_SIGINFO) == 0 &&
           found.sa_handler == SIG_IGN;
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

// Sent by another process (kill, sigqueue), rather than raised by the system
// or by the program itself (abort).
bool sentFromOutside(const siginfo_t* info) {
    if (info == nullptr) return false;
    bool sent = info->si_code == SI_USER || info->si_code == SI_QUEUE;
#ifdef SI_TKILL
    sent = sent || info->si_code == SI_TKILL;
#endif
    return sent && info->si_pid != ::getpid();
}

void onFault(int signalNumber, siginfo_t* info, void*) {
    if (sigismember(&faultsIgnoredAtStart, signalNumber) == 1 && sentFromOutside(info)) return;
    endByDefaultAction(signalNumber);
}

void onInterrupt(int signalNumber) {
    if (breakArmed) {
        breakSeen = 1;
        return;
    }
    endOnSignal(signalNumber);
}

struct sigaction actionOf(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = endingSignals;
    action.sa_flags = SA_ONSTACK;  // no SA_RESTART: blocking calls return EINTR
    return action;
}

// A signal the parent set to be ignored stays ignored: nohup's SIGHUP, the
// SIGINT and SIGQUIT of a background job in a non-interactive shell.
void install(int signalNumber, void (*handler)(int)) {
    if (ignoredAtStart(signalNumber)) return;
    const struct sigaction action = actionOf(handler);
    sigaction(signalNumber, &action, nullptr);
}

void installFault(int signalNumber) {
    if (ignoredAtStart(signalNumber)) sigaddset(&faultsIgnoredAtStart, signalNumber);
    struct sigaction action = actionOf(nullptr);
    action.sa_sigaction = onFault;
    action.sa_flags |= SA_SIGINFO;
    sigaction(signalNumber, &action, nullptr);
}

void ignore(int signalNumber) {
    const struct sigaction action = actionOf(SIG_IGN);
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installSignalHandlers() {
    // Whatever mask the parent left, the program blocks nothing outside its
    // own short spans: a resize, a stop or the break must come through.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // Without it the handlers run on the program's stack, as before.
    sigaltstack(&stack, nullptr);
    noteEndingSignals();
    sigemptyset(&faultsIgnoredAtStart);
    install(SIGTERM, endOnSignal);
    install(SIGHUP, endOnSignal);
    install(SIGINT, onInterrupt);
    for (const int signalNumber : FaultSignals) installFault(signalNumber);
    for (const int signalNumber : DefaultActionSignals) install(signalNumber, endByDefaultAction);
    forEachRealTimeSignal([](int realTime) { install(realTime, endByDefaultAction); });
    ignore(SIGPIPE);
    ignore(SIGXFSZ);
}

void armBreak() {
    breakSeen = 0;
    breakArmed = 1;
}

void disarmBreak() { breakArmed = 0; }

bool breakRequested() { return breakSeen != 0; }

}  // namespace volmi
