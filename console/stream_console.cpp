#include "console/stream_console.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "console/cp437.h"
#include "console/line_editor.h"
#include "platform/program_exit.h"
#include "platform/write_all.h"
#include "platform/signals.h"

namespace volmi {
namespace {

[[noreturn]] void endOfInput() { throw ProgramExit{ExitKind::EndOfInput, {}, {}}; }

// A line is cut at its 255th character; bytes past this many are dropped
// unread so that a line without an end cannot fill the memory.
constexpr std::size_t PendingLineLimit = std::size_t{64} * 1024;

// Blocks SIGINT for as long as it lives, so that the break cannot slip in
// between the test of its flag and the wait (ppoll unblocks it atomically).
class InterruptBlock {
public:
    InterruptBlock() {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        sigprocmask(SIG_BLOCK, &interrupt, &previous_);
    }
    ~InterruptBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    const sigset_t& previous() const { return previous_; }

private:
    sigset_t previous_;
};

}  // namespace

StreamConsole::StreamConsole(int inputFd, int outputFd, DisplayEncoder encoder, bool inputEchoed)
    : inputFd_(inputFd), outputFd_(outputFd), encoder_(std::move(encoder)), inputEchoed_(inputEchoed) {}

StreamConsole::~StreamConsole() {
    try {
        flush();
    } catch (const ProgramExit&) {
        // Nobody is reading any more.
    }
}

void StreamConsole::flush() {
    const int error = writeAll(outputFd_, output_.data(), output_.size());
    output_.clear();
    if (error) endOfInput();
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
    encoder_.append(output_, text);
    output_ += '\n';
    atLineStart_ = true;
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
    if (!wait) {
        pollfd in{inputFd_, POLLIN, 0};
        if (::poll(&in, 1, 0) <= 0) return true;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(inputFd_, chunk, sizeof chunk);
        if (got > 0) {
            // What was taken goes once per read, not once per line.
            compactInput();
            input_.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return true;
        endOfInput_ = true;  // end of file, or a read error
        return false;
    }
}

void StreamConsole::waitForInputOrBreak() {
    InterruptBlock block;
    for (;;) {
        if (breakRequested()) {
            disarmBreak();
            input_.clear();
            inputStart_ = 0;
            // A terminal's echo has left the cursor after what was typed.
            if (!atLineStart_ || inputEchoed_) writeLine("");
            writeLine("*Break*");
            flush();
            throw ProgramExit{ExitKind::Break, {}, {}};
        }
        pollfd in{inputFd_, POLLIN, 0};
        const int ready = ::ppoll(&in, 1, nullptr, &block.previous());
        if (ready > 0) return;
        if (ready < 0 && errno != EINTR) return;  // let the read report it
    }
}

std::size_t StreamConsole::readRestOfLine() {
    compactInput();
    std::size_t searched = 0;
    std::size_t lineEnd = std::string::npos;
    bool dropping = false;  // past PendingLineLimit: bytes up to the line end are dropped
    for (;;) {
        lineEnd = input_.find('\n', searched);
        if (lineEnd != std::string::npos) break;
        if (input_.size() > PendingLineLimit) {
            input_.resize(PendingLineLimit);
            dropping = true;
        }
        searched = input_.size();
        if (endOfInput_) break;
        waitForInputOrBreak();
        if (!fillInput(true)) break;
        if (dropping) {
            const std::size_t end = input_.find('\n', PendingLineLimit);
            input_.erase(PendingLineLimit, end == std::string::npos ? std::string::npos : end - PendingLineLimit);
        }
    }
    return lineEnd;
}

Text StreamConsole::readLine() {
    // Armed before the screen goes out, so that a break sent by someone who
    // has seen the prompt is never taken for a signal outside line input.
    armBreak();
    flush();
    std::size_t lineEnd = input_.find('\n', inputStart_);
    if (lineEnd == std::string::npos) lineEnd = readRestOfLine();
    disarmBreak();
    if (lineEnd == std::string::npos && pendingInput() == 0) endOfInput();

    // Without a line end, the last line of the input.
    const std::size_t end = lineEnd == std::string::npos ? input_.size() : lineEnd;
    std::size_t size = end - inputStart_;
    const char* raw = input_.data() + inputStart_;
    if (size > 0 && raw[size - 1] == '\r') --size;
    Text line;
    encoder_.appendDecoded(line, raw, size);
    consumeInput(lineEnd == std::string::npos ? end - inputStart_ : end + 1 - inputStart_);
    if (line.size() > MaxLineLength) line.resize(MaxLineLength);
    if (!inputEchoed_) {
        writeLine(line);
    } else if (lineEnd == std::string::npos) {
        writeLine("");  // the echo ended without a line end (Ctrl+D)
    } else {
        atLineStart_ = true;  // the echoed line end
    }
    return line;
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
        const int byte = used > 0 ? codePointToCp437(cp) : -1;
        return byte < 0 ? Text() : Text(1, static_cast<char>(byte));
    }
    consumeInput(1);
    return Text(1, static_cast<char>(first));
}

Text StreamConsole::pollKey() {
    flush();
    for (;;) {
        if (pendingInput() == 0 && !fillInput(false) && pendingInput() == 0) endOfInput();
        if (pendingInput() == 0) return Text();
        const std::size_t before = pendingInput();
        Text key = takeKey();
        if (!key.empty()) return key;
        if (pendingInput() == before) return Text();  // a partial character: not yet a key
    }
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
