#include "app/program_end.h"

#include "console/console.h"
#include "engine/conversation_state.h"
#include "platform/fatal_report.h"
#include "platform/program_exit.h"
#include "transcript/transcript.h"

namespace volmi {
namespace {

// Closing can fail only on a file that was already failing; that failure
// then becomes the run's end.
ProgramExit closeTranscriptFor(const ProgramExit& exit, ConversationState& state) {
    try {
        closeTranscript(state);
    } catch (const ProgramExit& failure) {
        if (exit.kind != ExitKind::Fatal) return failure;
    }
    return exit;
}

void closingPause(Console& console, bool inputIsTerminal) {
    try {
        console.writeLine("Hit any key to return to system");
        if (inputIsTerminal) console.waitKey();
    } catch (const ProgramExit&) {
        // Input or output gone during the pause: nothing left to wait for.
    }
}

}  // namespace

int endRun(const ProgramExit& exit, ConversationState& state, Console& console, bool inputIsTerminal) {
    if (exit.kind == ExitKind::Fatal) reportFatalError(exit);
    const ProgramExit end = closeTranscriptFor(exit, state);
    if (end.kind == ExitKind::Fatal && exit.kind != ExitKind::Fatal) reportFatalError(end);
    if (end.kind == ExitKind::Fatal || end.kind == ExitKind::Break) closingPause(console, inputIsTerminal);
    return exitStatus(end.kind);
}

}  // namespace volmi
