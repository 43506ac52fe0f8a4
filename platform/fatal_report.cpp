#include "platform/fatal_report.h"

#include <unistd.h>

#include <string>

#include "platform/program_exit.h"

namespace volmi {

void reportFatalError(const ProgramExit& failure) {
    const std::string line = fatalErrorLine(failure) + '\n';
    // Nothing more can be done if standard error is gone too.
    const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

}  // namespace volmi
