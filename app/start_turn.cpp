#include "app/start_turn.h"

#include "engine/conversation_state.h"
#include "engine/text.h"
#include "engine/turn_state.h"
#include "engine/typed_line.h"
#include "platform/program_exit.h"
#include "presentation/colour_slots.h"
#include "presentation/console.h"
#include "transcript/transcript.h"

namespace volmi {
namespace {

const Text BlankRow;  // made once, not at every turn

}  // namespace

void startTurn(ConversationState& state, TurnState& turn, Console& console) {
    turn.replyChosen = false;
    console.clearScreen();
    console.writeLine(BlankRow);
    console.setColour(ProgramVoiceSlot);
    console.writeLine(state.replyText);
    console.writeLine(BlankRow);
    console.setColour(UserTextSlot);

    // The line is read into the working text, which takeTypedLine then builds.
    Text& line = turn.workingText;
    console.readLineInto(line);
    upperCaseInPlace(line);
    writeTurnLines(state, line);

    switch (takeTypedLine(state, turn, line)) {
        case TypedLine::Quit: throw ProgramExit{ExitKind::Quit, {}, {}};
        case TypedLine::Empty:
        case TypedLine::Repeat:
            // Leaves the program's colour in force, so the next clear screen
            // carries it, as it always has.
            console.setColour(ProgramVoiceSlot);
            break;
        case TypedLine::Accepted: break;
    }
}

}  // namespace volmi
