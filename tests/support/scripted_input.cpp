/*
 * Hands out scripted lines and keys from two separate queues, ending the run by exception when one
 * is empty.
 */
#include "tests/support/scripted_input.h"

#include "platform/program_exit.h"

namespace volmi {

Text ScriptedInput::nextLine() {
    if (lines_.empty()) throw ProgramExit{ExitKind::EndOfInput, {}, {}};
    // An empty optional marks the break.
    std::optional<Text> line = lines_.front();
    lines_.pop_front();
    if (!line) throw ProgramExit{ExitKind::Break, {}, {}};
    return *line;
}

Text ScriptedInput::nextKey() {
    if (keys_.empty()) throw ProgramExit{ExitKind::EndOfInput, {}, {}};
    Text key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace volmi
