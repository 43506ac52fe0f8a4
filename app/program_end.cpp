#include "app/program_end.h"

#include "presentation/console.h"
#include "engine/conversation_state.h"
#include "platform/program_exit.h"
#include "platform/report_sink.h"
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

// The report goes past the console (to standard error, at a terminal): what
// the console still holds is shown first, so that the report follows it on
// a row of its own and no later clear of the screen wipes it.
void report(const ProgramExit& failure, Console& console, ReportSink& reports) {
    try {
        console.makeRoomForReport();
    } catch (const ProgramExit&) {
        // The output is gone; standard error may still be read.
    }
    reports.reportLine(fatalErrorLine(failure));
}

}  // namespace

int endRun(const ProgramExit& exit, ConversationState& state, Console& console, ReportSink& reports,
           bool inputIsTerminal) {
    if (exit.kind == ExitKind::Fatal) report(exit, console, reports);
    const ProgramExit end = closeTranscriptFor(exit, state);
    if (end.kind == ExitKind::Fatal && exit.kind != ExitKind::Fatal) report(end, console, reports);
    if (end.kind == ExitKind::Fatal || end.kind == ExitKind::Break)
        closingPause(console, inputIsTerminal);
    return exitStatus(end.kind);
}

}  // namespace volmi
