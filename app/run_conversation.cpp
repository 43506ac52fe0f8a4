#include "app/run_conversation.h"

#include <new>

#include "app/program_end.h"
#include "app/start_turn.h"
#include "presentation/colour_table.h"
#include "presentation/name_entry.h"
#include "presentation/title_screen.h"
#include "engine/conversation_state.h"
#include "engine/engine_stages.h"
#include "engine/program_name.h"
#include "engine/random_source.h"
#include "engine/tables.h"
#include "engine/turn_state.h"
#include "platform/program_exit.h"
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
    loadTables(state);

    TurnState turn;
    for (;;) {
        startTurn(state, turn, console);
        runEngineStages(state, turn);
    }
}

}  // namespace

int runConversation(const ProgramEnvironment& environment) {
    ConversationState state;
    initColourTable(environment.colours, environment.commandLineText);
    Console& console = environment.console;
    try {
        converse(state, console, environment);
    } catch (const ProgramExit& exit) {
        return endRun(exit, state, console, environment.reports, environment.inputIsTerminal);
    } catch (const std::bad_alloc&) {
        return endRun(ProgramExit{ExitKind::Fatal, "Out of memory", "running the conversation"},
                      state, console, environment.reports, environment.inputIsTerminal);
    }
}

}  // namespace volmi
