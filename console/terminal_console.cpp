#include "console/terminal_console.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "console/terminal_colour.h"
#include "platform/program_exit.h"
#include "platform/write_all.h"
#include "platform/terminal_restore.h"

namespace volmi {
namespace {

constexpr int ScreenRows = 25;
constexpr int ScreenColumns = 80;
constexpr int ScreenCells = ScreenRows * ScreenColumns;
// How long a lone Esc waits for the rest of a sequence.
constexpr int EscapeWaitMs = 50;

[[noreturn]] void endOfInput() { throw ProgramExit{ExitKind::EndOfInput, {}, {}}; }

int terminalRows(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
    return ScreenRows;
}

termios rawModeOf(termios mode) {
    // Keys arrive one by one, unechoed, Ctrl+C and Ctrl+S among them; output
    // processing stays so that a line feed still returns the carriage.
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | PARMRK);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

// True when both descriptors reach the same terminal device.
bool sameTerminal(int a, int b) {
    struct stat first {}, second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
           S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

}  // namespace

TerminalConsole::TerminalConsole(const ColourTable& colours, std::unique_ptr<Terminfo> terminfo,
                                 int inputFd, int outputFd, DisplayEncoder encoder)
    : colours_(colours),
      terminfo_(std::move(terminfo)),
      inputFd_(inputFd),
      outputFd_(outputFd),
      encoder_(std::move(encoder)),
      decoder_(terminfo_->keyStrings(), encoder_.isUtf8()) {
    clear_ = terminfo_->string("clear");
    attributesOff_ = terminfo_->string("sgr0");
    bold_ = terminfo_->string("bold");
    cursorHidden_ = terminfo_->string("civis");
    cursorShown_ = terminfo_->string("cnorm");
    bell_ = terminfo_->string("bel");
    reportsShareScreen_ = sameTerminal(outputFd_, STDERR_FILENO);

    ::tcgetattr(inputFd_, &savedMode_);
    const int rows = terminalRows(outputFd_);
    // On a taller terminal the rows past the 25th are kept out of the way so
    // that a line feed on row 25 scrolls, as on the PC.
    const bool limitRegion = rows > ScreenRows && terminfo_->has("csr");

    TerminalRestorePlan plan;
    plan.outputFd = outputFd_;
    plan.terminalFd = inputFd_;
    plan.savedMode = savedMode_;
    if (limitRegion) plan.commonBytes += terminfo_->scrollRegion(0, rows - 1);
    plan.commonBytes += attributesOff_ + cursorShown_ + terminfo_->string("rmkx");
    plan.rowPlacement[0] = "\r\n";
    for (int row = 1; row < RestoreRowCount; ++row) {
        plan.rowPlacement[row] = terminfo_->cursorAddress(row - 1, 0) + "\r\n";
    }
    armTerminalRestore(plan);

    const termios raw = rawModeOf(savedMode_);
    ::tcsetattr(inputFd_, TCSADRAIN, &raw);
    emit(terminfo_->string("smkx"));
    if (limitRegion) emit(terminfo_->scrollRegion(0, ScreenRows - 1));
    setColour(0);  // light grey on black until the program sets a colour
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
    if (restored_) return;
    restored_ = true;
    try {
        flush();
    } catch (const ProgramExit&) {
        // The output is gone; the mode can still be set back.
    }
    restoreTerminalNow();
}

void TerminalConsole::flush() {
    const int error = writeAll(outputFd_, output_.data(), output_.size());
    output_.clear();
    if (error) endOfInput();  // EPIPE, EIO: the terminal is gone
}

void TerminalConsole::noteText(int row) {
    if (row > lastTextRow_) {
        lastTextRow_ = row;
        setRestoreRow(lastTextRow_);
    }
}

void TerminalConsole::advanceRow() {
    emit("\r\n");
    if (row_ < ScreenRows) {
        ++row_;
    } else if (lastTextRow_ > 1) {
        setRestoreRow(--lastTextRow_);  // the screen scrolled up by one row
    }
    column_ = 1;
}

void TerminalConsole::place(int row, int column) {
    row_ = row;
    column_ = column;
    emit(terminfo_->cursorAddress(row - 1, column - 1));
}

void TerminalConsole::makeRoomForReport() {
    if (column_ != 1) advanceRow();
    flush();
    if (!reportsShareScreen_) return;
    // The report's own line end moves the cursor down, as a line of ours would.
    noteText(row_);
    if (row_ < ScreenRows) {
        ++row_;
    } else if (lastTextRow_ > 1) {
        setRestoreRow(--lastTextRow_);
    }
}

void TerminalConsole::showCursor(bool visible) { emit(visible ? cursorShown_ : cursorHidden_); }

void TerminalConsole::clearScreen() {
    emit(clear_);
    row_ = 1;
    column_ = 1;
    lastTextRow_ = 0;
    setRestoreRow(0);
    // Some terminals do not home the cursor on clear.
    place(1, 1);
}

void TerminalConsole::setColour(int slot) {
    const int pc = slot >= 1 && slot <= ColourSlotCount ? colours_.colourOf(slot) : 7;
    const int colour = terminalColourOf(pc);
    std::string sequence = attributesOff_;
    if (terminfo_->colours() >= 16) {
        sequence += terminfo_->foreground(colour);
    } else if (terminfo_->colours() >= 8) {
        if (colour >= 8) sequence += bold_;
        sequence += terminfo_->foreground(colour & 7);
    }
    if (terminfo_->colours() >= 8) sequence += terminfo_->background(0);
    emit(sequence);
}

void TerminalConsole::moveCursor(int row, int column, bool visible) {
    place(std::clamp(row, 1, ScreenRows), std::clamp(column, 1, ScreenColumns));
    cursorVisible_ = visible;
    showCursor(visible);
}

void TerminalConsole::writeText(const Text& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (column_ > ScreenColumns) advanceRow();
        const std::size_t room = static_cast<std::size_t>(ScreenColumns + 1 - column_);
        const std::size_t count = std::min(room, text.size() - pos);
        encoder_.append(output_, text.substr(pos, count));
        column_ += static_cast<int>(count);
        noteText(row_);
        pos += count;
    }
}

void TerminalConsole::writeLine(const Text& text) {
    writeText(text);
    advanceRow();
}

bool TerminalConsole::fillInput(int timeoutMs) {
    flush();
    pollfd in{inputFd_, POLLIN, 0};
    const int ready = ::poll(&in, 1, timeoutMs);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(inputFd_, chunk, sizeof chunk);
    if (got == 0) endOfInput();
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) return true;
        endOfInput();
    }
    input_.append(chunk, static_cast<std::size_t>(got));
    return true;
}

std::optional<Key> TerminalConsole::nextKey(int timeoutMs) {
    for (;;) {
        KeyDecoder::Result result = decoder_.decode(input_, false);
        if (result.status == KeyDecoder::Result::Status::Empty) {
            if (!fillInput(timeoutMs)) return std::nullopt;
            continue;
        }
        if (result.status == KeyDecoder::Result::Status::NeedMore) {
            const std::size_t before = input_.size();
            if (fillInput(EscapeWaitMs) && input_.size() > before) continue;
            result = decoder_.decode(input_, true);
        }
        input_.erase(0, result.consumed);
        return result.key;
    }
}

Text TerminalConsole::pollKey() {
    for (;;) {
        const std::optional<Key> key = nextKey(0);
        if (!key) return Text();
        if (key->kind != Key::Kind::Refused) return key->asPolledText();
        beep();
    }
}

Text TerminalConsole::waitKey() {
    for (;;) {
        const std::optional<Key> key = nextKey(-1);
        if (!key) continue;
        if (key->kind != Key::Kind::Refused) return key->asPolledText();
        beep();
    }
}

void TerminalConsole::drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown) {
    const int extent = static_cast<int>(std::max(line.size(), shown));
    // The cursor behind the last character needs a cell too: scroll up until
    // the line and that cell fit on the 25 rows.
    while (start + std::max(extent, static_cast<int>(line.size()) + 1) > ScreenCells &&
           start >= ScreenColumns) {
        place(ScreenRows, 1);
        advanceRow();
        start -= ScreenColumns;
    }
    Text cells = line;
    cells.resize(static_cast<std::size_t>(extent), ' ');
    for (int offset = 0; offset < extent;) {
        const int cell = start + offset;
        const int count = std::min(ScreenColumns - cell % ScreenColumns, extent - offset);
        emit(terminfo_->cursorAddress(cell / ScreenColumns, cell % ScreenColumns));
        encoder_.append(output_, cells.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
        noteText(cell / ScreenColumns + 1);
        offset += count;
    }
    const int cursorCell = std::min(start + static_cast<int>(cursor), ScreenCells - 1);
    emit(terminfo_->cursorAddress(cursorCell / ScreenColumns, cursorCell % ScreenColumns));
    shown = line.size();
}

void TerminalConsole::endLine(int start, std::size_t length) {
    // Column 1 of the row below the line's last character (or below its
    // start, for an empty line), as writeLine of the line would leave it.
    const int lastCell = start + std::max(static_cast<int>(length), 1) - 1;
    const int nextRow = lastCell / ScreenColumns + 2;
    if (nextRow > ScreenRows) {
        place(ScreenRows, 1);
        advanceRow();
    } else {
        place(nextRow, 1);
    }
}

Text TerminalConsole::readLine() {
    if (column_ > ScreenColumns) advanceRow();  // a full row: the line starts below it
    int start = (row_ - 1) * ScreenColumns + (column_ - 1);
    std::size_t shown = 0;
    LineEditor editor(history_);
    showCursor(true);
    drawLine(start, editor.line(), editor.cursor(), shown);
    for (;;) {
        const std::optional<Key> key = nextKey(-1);
        if (!key) continue;
        switch (editor.apply(*key)) {
            case LineEditor::Outcome::Editing:
                drawLine(start, editor.line(), editor.cursor(), shown);
                break;
            case LineEditor::Outcome::Beep:
                beep();
                break;
            case LineEditor::Outcome::Done: {
                endLine(start, editor.line().size());
                showCursor(cursorVisible_);
                history_.add(editor.line());
                return editor.line();
            }
            case LineEditor::Outcome::Break:
                input_.clear();
                ::tcflush(inputFd_, TCIFLUSH);
                endLine(start, editor.line().size());
                writeLine("*Break*");
                showCursor(cursorVisible_);
                flush();
                throw ProgramExit{ExitKind::Break, {}, {}};
            case LineEditor::Outcome::EndOfInput:
                endLine(start, editor.line().size());
                showCursor(cursorVisible_);
                flush();
                throw ProgramExit{ExitKind::EndOfInput, {}, {}};
        }
    }
}

}  // namespace volmi
