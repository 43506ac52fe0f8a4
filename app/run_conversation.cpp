#include "app/run_conversation.h"

#include <new>

#include "app/program_end.h"
#include "app/start_turn.h"
#include "console/name_entry.h"
#include "console/title_screen.h"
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

[[noreturn]] void converse(ConversationState& state, const ProgramEnvironment& environment) {
    Console& console = environment.console;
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
    try {
        converse(state, environment);
    } catch (const ProgramExit& exit) {
        return endRun(exit, state, environment.console, environment.inputIsTerminal);
    } catch (const std::bad_alloc&) {
        return endRun(ProgramExit{ExitKind::Fatal, "Out of memory", "running the conversation"}, state,
                      environment.console, environment.inputIsTerminal);
    }
}

}  // namespace volmi
