#include "transcript/transcript.h"

#include <cerrno>
#include <string>

#include "engine/clock.h"
#include "engine/conversation_state.h"
#include "engine/program_name.h"
#include "transcript/transcript_file.h"

namespace volmi {
namespace {

// Lines handed over together go out in one write; none before the file is open.
void writeTranscriptLines(ConversationState& state, std::initializer_list<TranscriptLine> lines) {
    if (state.transcript) state.transcript->writeLines(lines);
}

}  // namespace

void openTranscript(ConversationState& state, FileSystem& fileSystem) {
    std::unique_ptr<WritableFile> file;
    const int error = fileSystem.createFile(TranscriptFileName, file);
    // Told apart from the other access errors by where it happened.
    if (error == FileInUse)
        failFileOperation(EACCES, "creating", ", already in use by another run");
    if (error) failFileOperation(error, "creating");
    state.transcript = std::make_unique<TranscriptFile>(std::move(file));
}

void writeSeparatorLine(ConversationState& state) {
    writeTranscriptLines(state, {{{}, Text(80, '*')}});
}

void writeStartLine(ConversationState& state, const Clock& clock) {
    const ClockReading now = clock.now();
    const Text startLine =
        now.date + " " + now.time + " PROGRAM " + ProgramName + " STARTED BY " + state.userName;
    writeTranscriptLines(state, {{"C> ", startLine}});
}

void writeTurnLines(ConversationState& state, const Text& line) {
    writeTranscriptLines(state, {{"S> ", state.replyText}, {"U> ", line}});
}

void closeTranscript(ConversationState& state) {
    if (!state.transcript) return;
    // Released before closing, so that a failing close is not retried on the
    // way out of the fatal-error report.
    std::unique_ptr<TranscriptLog> transcript = std::move(state.transcript);
    transcript->close();
}

}  // namespace volmi
