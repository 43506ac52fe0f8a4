#pragma once
#include "engine/text.h"

namespace volmi {

struct ConversationState;
class Clock;
class FileSystem;

// The transcript of a run, VOLMI.OUT in the current directory. Every line
// ends in CR LF and goes to the operating system as soon as it is complete.
// A failure ends the run: it is thrown as a fatal ProgramExit.
void openTranscript(ConversationState& state, FileSystem& fileSystem);
void writeSeparatorLine(ConversationState& state);
void writeStartLine(ConversationState& state, const Clock& clock);
// A turn's two lines: the reply line ("S> " and the reply shown) and the user
// line ("U> " and the line typed), complete at the same moment and written
// together, in this order.
void writeTurnLines(ConversationState& state, const Text& line);
void closeTranscript(ConversationState& state);

}  // namespace volmi
