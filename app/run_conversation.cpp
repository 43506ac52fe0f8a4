#include "app/run_conversation.h"

#include <new>

#include "app/program_end.h"
#include "app/start_turn.h"
#include "engine/conversation_state.h"
#include "engine/engine_stages.h"
#include "engine/program_name.h"
#include "engine/random_source.h"
#include "engine/tables.h"
#include "engine/turn_state.h"
#include "platform/program_exit.h"
#include "platform/report_sink.h"
#include "presentation/name_entry.h"
#include "presentation/title_screen.h"
#include "transcript/transcript.h"

namespace volmi {
namespace {

[[noreturn]] void converse(ConversationState& state, Console& console,
                           const ProgramEnvironment& environment) {
    showTitleScreen(console);
    offerInstructions(console);

    state.botName = ProgramName;
    openTranscript(state, environment.fileSystem);
    seedRandom(state.random, environment.clock);
    writeSeparatorLine(state);

    askUserName(state, console);
    writeStartLine(state, environment.clock);
    loadTables(state.conjugations, state.keywords, state.keywordIndex);

    TurnState turn;
    for (;;) {
        startTurn(state, turn, console);
        runEngineStages(state, turn);
    }
}

// The end of the run; should memory run out on the way (the report, the
// closing pause), the last of it is said in a line short enough to need no
// allocation, and the transcript is closed with the state.
int endRunWithin(const ProgramExit& exit, ConversationState& state,
                 const ProgramEnvironment& environment) {
    try {
        return endRun(exit, state, environment.console, environment.reports,
                      environment.inputIsTerminal);
    } catch (const std::bad_alloc&) {
        environment.reports.reportLine("Out of memory");
        return exitStatus(ExitKind::Fatal);
    }
}

// The end of a run that ran out of memory; should even its report not fit,
// the short form.
int endOutOfMemory(ConversationState& state, const ProgramEnvironment& environment) {
    try {
        return endRunWithin(
            ProgramExit{ExitKind::Fatal, "Out of memory", "running the conversation"}, state,
            environment);
    } catch (const std::bad_alloc&) {
        environment.reports.reportLine("Out of memory");
        return exitStatus(ExitKind::Fatal);
    }
}

}  // namespace

// Running out of memory before the conversation (the state) reaches the
// host's own catch.
int runConversation(const ProgramEnvironment& environment) {
    ConversationState state;
    try {
        converse(state, environment.console, environment);
    } catch (const ProgramExit& exit) {
        return endRunWithin(exit, state, environment);
    } catch (const std::bad_alloc&) {
        return endOutOfMemory(state, environment);
    }
}

}  // namespace volmi
