// What a signal (or the C++ runtime) can do to the program that no script
// can time, each case in child processes (restore_cases.cpp,
// stop_and_resize_cases.cpp); exit 0 when it holds.
// usage: signal_cases stack_overflow|outside_stop_in_write|background_write|
//                     wake_up_outside_the_wait|runtime_out_of_memory
//        signal_cases stopped_terminal VOLMI
#include <cstdio>
#include <string>

#include "tests/proof/signal_cases.h"

int main(int argc, char** argv) {
    using namespace proof;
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
