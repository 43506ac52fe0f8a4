#include "streams/stream_console.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/error_messages.h"
#include "platform/program_exit.h"
#include "presentation/cp437.h"
#include "presentation/line_editor.h"
#include "streams/printable_ascii.h"

namespace volmi {
namespace {

// A write to the output that failed: the quiet end when nobody reads it any
// more, a fatal error otherwise.
[[noreturn]] void outputFailed(int error) {
    if (outputWasClosed(error)) endOfInput();
    throw ProgramExit{ExitKind::Fatal, outputErrorMessage(error), "writing standard output"};
}

// A line is cut at its 255th character; past this many bytes without a line
// end, those held are decoded (the characters past the cut dropped) so that
// a line without an end cannot fill the memory, and text after undecodable
// bytes is still kept.
constexpr std::size_t PendingLineLimit = std::size_t{64} * 1024;
// Bytes held back when a long line is decoded: the part of a character that
// a read cut in two, or the CR of a CR LF whose LF has not come.
constexpr std::size_t LineTailKept = 4;

bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

StreamConsole::StreamConsole(std::unique_ptr<StreamDevice> streams, DisplayEncoder encoder,
                             bool inputEchoed)
    : streams_(std::move(streams)), encoder_(std::move(encoder)), inputEchoed_(inputEchoed) {}

StreamConsole::~StreamConsole() {
    try {
        flush();
    } catch (const ProgramExit&) {
        // Nobody is reading any more, or the output has failed and said so.
    } catch (const std::bad_alloc&) {
        // The report of the failure could not be made: nothing more to say.
    }
}

void StreamConsole::flush() {
    const int error = streams_->write(output_);
    output_.clear();
    if (error != 0) outputFailed(error);
}

void StreamConsole::makeRoomForReport() {
    if (!atLineStart_) writeLine("");
    flush();
}

void StreamConsole::writeText(const Text& text) {
    encoder_.append(output_, text);
    if (!text.empty()) atLineStart_ = false;
}

void StreamConsole::writeLine(const Text& text) {
    if (!text.empty()) encoder_.append(output_, text);  // a turn's screen has two blank rows
    endLine();
}

void StreamConsole::consumeInput(std::size_t count) {
    inputStart_ += count;
    if (inputStart_ == input_.size()) {
        input_.clear();  // keeps its storage
        inputStart_ = 0;
    }
}

void StreamConsole::compactInput() {
    input_.erase(0, inputStart_);
    inputStart_ = 0;
}

bool StreamConsole::fillInput(bool wait) {
    if (endOfInput_) return false;
    if (!wait && !streams_->inputWaiting()) return true;
    // What was taken goes once per read, not once per line.
    compactInput();
    switch (streams_->read(input_)) {
        case StreamDevice::Read::Got:
        case StreamDevice::Read::Nothing: return true;
        case StreamDevice::Read::End: break;
        case StreamDevice::Read::Failed:
            // Never taken for the end: the rest of the conversation is unread.
            throw ProgramExit{ExitKind::Fatal, inputErrorMessage(streams_->readError()),
                              "reading standard input"};
    }
    endOfInput_ = true;
    return false;
}

void StreamConsole::waitForInputOrBreak() {
    if (!streams_->waitForInputOrBreak()) return;
    streams_->disarmBreak();
    input_.clear();
    inputStart_ = 0;
    lineStart_.clear();
    lineStartHeld_ = false;
    // A terminal's echo has left the cursor after what was typed.
    if (!atLineStart_ || inputEchoed_) writeLine("");
    writeLine("*Break*");
    flush();
    throw ProgramExit{ExitKind::Break, {}, {}};
}

std::size_t StreamConsole::readRestOfLine() {
    compactInput();
    std::size_t searched = 0;
    std::size_t lineEnd = std::string::npos;
    for (;;) {
        lineEnd = input_.find('\n', searched);
        if (lineEnd != std::string::npos) break;
        if (input_.size() > PendingLineLimit) foldLineStart();
        searched = input_.size();
        if (endOfInput_) break;
        waitForInputOrBreak();
        if (!fillInput(true)) break;
    }
    return lineEnd;
}

void StreamConsole::foldLineStart() {
    std::size_t cut = input_.size() - LineTailKept;
    if (encoder_.isUtf8()) {
        // Back to the start of a character: at most three continuation bytes.
        for (int back = 0; back < 3 && (static_cast<unsigned char>(input_[cut]) & 0xC0) == 0x80;
             ++back) {
            --cut;
        }
    }
    if (lineStart_.size() < MaxLineLength) appendTyped(lineStart_, input_.data(), cut);
    if (lineStart_.size() > MaxLineLength) lineStart_.resize(MaxLineLength);
    lineStartHeld_ = true;
    input_.erase(0, cut);
}

// The control bytes of a line (0x00-0x1F and 0x7F: ESC and its sequences'
// introducer, BEL, a bare CR, ...) are dropped, as the keyboard refuses
// them: kept, they would act on a terminal that shows the transcript, and
// the same sentence would give two transcripts.
void StreamConsole::appendTyped(Text& line, const char* raw, std::size_t size) const {
    const std::size_t from = line.size();
    encoder_.appendDecoded(line, raw, size);
    line.erase(
        std::remove_if(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(), isControlByte),
        line.end());
}

void StreamConsole::readLineInto(Text& line) {
    // Armed before the screen goes out, so that a break sent by someone who
    // has seen the prompt is never taken for a signal outside line input.
    streams_->armBreak();
    flush();
    const void* held = std::memchr(input_.data() + inputStart_, '\n', pendingInput());
    std::size_t lineEnd =
        held != nullptr ? static_cast<std::size_t>(static_cast<const char*>(held) - input_.data())
                        : readRestOfLine();
    streams_->disarmBreak();
    if (lineEnd == std::string::npos && pendingInput() == 0) endOfInput();

    // Without a line end, the last line of the input.
    const std::size_t end = lineEnd == std::string::npos ? input_.size() : lineEnd;
    std::size_t size = end - inputStart_;
    const char* raw = input_.data() + inputStart_;
    if (size > 0 && raw[size - 1] == '\r') --size;
    line.clear();
    // Nearly every line typed: the same bytes typed, held and shown, so one
    // check, and the echo is a copy of what came (writeLine would check again).
    const bool plain = !lineStartHeld_ && size <= MaxLineLength && allPrintableAscii(raw, size);
    if (plain) {
        line.append(raw, size);  // to the emptied line: cheaper than assign
    } else {
        if (lineStartHeld_) {
            line.swap(lineStart_);
            lineStartHeld_ = false;
        }
        if (line.size() < MaxLineLength) appendTyped(line, raw, size);
        if (line.size() > MaxLineLength) line.resize(MaxLineLength);
    }
    if (!inputEchoed_) {
        if (plain) {
            output_.append(raw, size);
            endLine();
        } else {
            writeLine(line);
        }
    } else if (lineEnd == std::string::npos) {
        writeLine("");  // the echo ended without a line end (Ctrl+D)
    } else {
        atLineStart_ = true;  // the echoed line end
    }
    consumeInput(lineEnd == std::string::npos ? end - inputStart_ : end + 1 - inputStart_);
}

Text StreamConsole::takeKey() {
    if (!inputEchoed_) return takeOneKey();
    // A terminal in its line mode sends a key only with the line it was typed
    // on, Enter included: the key is the line's first character (Enter for an
    // empty line) and the rest of that line goes with it.
    const std::size_t before = pendingInput();
    const std::size_t lineEnd = input_.find('\n', inputStart_);
    const std::size_t lineLength = lineEnd == std::string::npos ? 0 : lineEnd + 1 - inputStart_;
    Text key = takeOneKey();
    const std::size_t taken = before - pendingInput();
    if (taken > 0 && key != "\r" && lineEnd != std::string::npos) consumeInput(lineLength - taken);
    return key;
}

Text StreamConsole::takeOneKey() {
    const char* pending = input_.data() + inputStart_;
    const std::size_t size = pendingInput();
    const auto first = static_cast<unsigned char>(pending[0]);
    if (first == '\n') {
        consumeInput(1);
        return "\r";
    }
    if (first == '\r') {
        consumeInput(size > 1 && pending[1] == '\n' ? 2 : 1);
        return "\r";
    }
    if (first >= 0x80 && encoder_.isUtf8()) {
        char32_t cp = 0;
        const int used = decodeUtf8(pending, size, cp);
        if (used == 0 && !endOfInput_) return Text();  // the rest of the character is on its way
        consumeInput(used > 0 ? static_cast<std::size_t>(used) : 1);
        const int byte = used > 0 ? typedCharacterToCp437(cp) : -1;
        return byte < 0 ? Text() : Text(1, static_cast<char>(byte));
    }
    consumeInput(1);
    return Text(1, static_cast<char>(first));
}

Text StreamConsole::waitKey() {
    flush();
    for (;;) {
        const std::size_t before = pendingInput();
        if (before > 0) {
            Text key = takeKey();
            if (!key.empty()) return key;
            if (pendingInput() != before) continue;  // a character without a PC form: dropped
        }
        if (!fillInput(true) && pendingInput() == 0) endOfInput();
    }
}

}  // namespace volmi
