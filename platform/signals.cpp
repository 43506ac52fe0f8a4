#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/terminal_restore.h"

namespace volmi {
namespace {

volatile sig_atomic_t breakArmed = 0;
volatile sig_atomic_t breakSeen = 0;

void endOnSignal(int signalNumber) {
    restoreTerminalNow();
    _exit(128 + signalNumber);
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
    // The handlers end the run or set a flag; block the others meanwhile.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGHUP);
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installSignalHandlers() {
    install(SIGTERM, endOnSignal);
    install(SIGHUP, endOnSignal);
    install(SIGINT, onInterrupt);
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
