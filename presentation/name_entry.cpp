/*
 * Asks for a name on a cleared screen until a line yields one, then puts the name and a greeting
 * built around it into the conversation state. A line that yields none starts the whole screen
 * again.
 */
#include "presentation/name_entry.h"

#include "engine/conversation_state.h"
#include "engine/reply_texts.h"
#include "platform/program_exit.h"
#include "presentation/colour_slots.h"
#include "presentation/console.h"

namespace volmi {
namespace {

Text leadingLetters(const Text& line) {
    std::size_t length = 0;
    while (length < line.size() && line[length] >= 'A' && line[length] <= 'Z') ++length;
    return line.substr(0, length);
}

}  // namespace

void askUserName(ConversationState& state, Console& console) {
    for (;;) {
        console.clearScreen();
        console.writeLine("");
        console.writeLine("");
        console.setColour(ProgramVoiceSlot);
        console.writeText("HELLO I AM ");
        console.writeText(state.botName);
        console.writeLine(".  WHO AM I TALKING TO?");
        console.setColour(UserTextSlot);
        // Upper-cased first, since the QUIT test and leadingLetters know capitals only.
        const Text line = upperCased(console.readLine());

        if (line.empty()) continue;
        // Tested before the name is taken, as QUIT would pass for one.
        if (line == "QUIT") throw ProgramExit{ExitKind::Quit, {}, {}};
        if (line.size() < 2) continue;
        const Text name = leadingLetters(line);
        // "A1" passes the length test above but leaves only "A", so the question is asked again.
        if (name.size() < 2) continue;

        state.userName = name;
        state.replyText = greetingReply.prefix;
        state.replyText += name;
        state.replyText += greetingReply.suffix;
        return;
    }
}

}  // namespace volmi
