#include "platform/fatal_report.h"

#include <unistd.h>

#include <string>

#include "platform/program_exit.h"

namespace volmi {

void reportFatalError(const ProgramExit& failure) {
    std::string line = failure.message;
    if (!failure.where.empty()) line += " while " + failure.where;
    line += '\n';
    // Nothing more can be done if standard error is gone too.
    const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

}  // namespace volmi
