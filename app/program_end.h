#pragma once

namespace volmi {

class Console;
struct ConversationState;
class ReportSink;
struct ProgramExit;

// The way out of every run: reports a fatal error to `reports`, closes the
// transcript, shows the closing pause after a fatal error or the break, and
// gives the exit status.
int endRun(const ProgramExit& exit, ConversationState& state, Console& console, ReportSink& reports,
           bool inputIsTerminal);

}  // namespace volmi
