#include "app/program_end.h"

#include "engine/conversation_state.h"
#include "platform/program_exit.h"
#include "platform/report_sink.h"
#include "presentation/console.h"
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

// The report is a line of the console's screen where that screen is also
// standard error's (so that a redraw keeps it); else it goes past the console,
// after what the console still holds, so that it follows that on a row of its
// own and no later clear of the screen wipes it.
void report(const ProgramExit& failure, Console& console, ReportSink& reports) {
    const std::string line = fatalErrorLine(failure);
    try {
        if (console.showReport(line)) return;
    } catch (const ProgramExit&) {
        // The output is gone; standard error may still be read.
    }
    reports.reportLine(line);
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
