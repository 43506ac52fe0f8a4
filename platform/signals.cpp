#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/terminal_restore.h"

namespace volmi {
namespace {

volatile sig_atomic_t breakArmed = 0;
volatile sig_atomic_t breakSeen = 0;

// Every signal that ends the run. While one handler puts the terminal back,
// the others are held off so that the restore is never cut short.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Those whose default action also writes a core where the system keeps them.
constexpr int DefaultActionSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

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
    sigemptyset(&action.sa_mask);
    for (const int ending : EndingSignals) sigaddset(&action.sa_mask, ending);
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installSignalHandlers() {
    install(SIGTERM, endOnSignal);
    install(SIGHUP, endOnSignal);
    install(SIGINT, onInterrupt);
    for (const int signalNumber : DefaultActionSignals) install(signalNumber, endByDefaultAction);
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
