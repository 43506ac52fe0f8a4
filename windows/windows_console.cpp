#include "windows/windows_console.h"

#include <algorithm>

#include "platform/program_exit.h"
#include "presentation/colour_table.h"
#include "presentation/cp437.h"
#include "presentation/size_notice.h"
#include "presentation/terminal_colour.h"

namespace volmi {
namespace {

constexpr int Rows = ConsoleScreen::Rows;
constexpr int Columns = ConsoleScreen::Columns;

// How often a key wait looks at the window's size; a wake costs one call
// to the console.
constexpr int SizeCheckIntervalMs = 250;

// A PC colour number is the console's own attribute for it on black.
std::uint16_t attributeOf(int colour) { return static_cast<std::uint16_t>(colour & 15); }

// The virtual-terminal colour of a PC colour: the terminal's colour number,
// its bright ones as 90-97.
int sequenceColourOf(int colour) {
    const int terminalColour = terminalColourOf(colour);
    // Bit 8 marks a bright colour and the low three bits its hue: terminal colour 4 gives 34, and
    // 12 gives 90 + 4 = 94.
    return (terminalColour & 8 ? 90 : 30) + (terminalColour & 7);
}

void appendAscii(std::u16string& out, const std::string& text) {
    // Widens each char as it is, so the text must be plain ASCII; screen bytes go through
    // glyphOf() instead.
    for (const char c : text) out += static_cast<char16_t>(c);
}

void appendNumber(std::u16string& out, int number) { appendAscii(out, std::to_string(number)); }

// Rows and columns count from 1, as the sequence has them: row 3, column 10 becomes ESC[3;10H.
void appendMove(std::u16string& out, int row, int column) {
    out += u"\x1b[";
    appendNumber(out, row);
    out += u';';
    appendNumber(out, column);
    out += u'H';
}

char16_t glyphOf(char byte) {
    return static_cast<char16_t>(cp437ToCodePoint(static_cast<unsigned char>(byte)));
}

std::string noticeLine(int line, ConsoleWindowSize size) {
    return sizeNoticeLine(line, "window", size.rows, size.columns);
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::open(std::unique_ptr<WindowsConsoleDevice> device) {
    std::unique_ptr<WindowsConsole> console(new WindowsConsole(std::move(device)));
    if (!console->start()) return nullptr;
    return console;
}

WindowsConsole::WindowsConsole(std::unique_ptr<WindowsConsoleDevice> device)
    : device_(std::move(device)), keyReader_([this] { return device_->clipboardText(); }) {}

bool WindowsConsole::start() {
    if (!device_->take()) return false;
    // Where standard error is this console too, a report is a line of the screen.
    reportsShareScreen_ = device_->sharesScreenWithErrors();
    sequences_ = device_->drawsSequences();
    // A window of its own, made for the program when it was started from
    // the desktop: the PC's screen, with the program's name on it.
    if (device_->ownsConsole()) {
        if (!device_->pseudoConsole()) fitWindow();
        device_->setTitle(u"VOLMI");
    }
    takeSize();
    return true;
}

// ---- The screen, as it is laid out ----

void WindowsConsole::setRestoreRow(int row) {
    textRow_ = row;
    if (!tooSmall_) device_->setRestoreRow(row);
}

void WindowsConsole::placeReportRow(int reportRow) {
    // Only a report to this same console is written where the cursor stands,
    // on the row below the text.
    if (!reportsShareScreen_) return;
    const int row = std::min(reportRow, Rows);
    const bool placed = sequences_ ? [&] {
        std::u16string move;
        appendMove(move, row, 1);
        return device_->writeSequences(move);
    }()
                                   : device_->placeCursor(row, 1, false);
    if (!placed) endOfInput();
}

// ---- The window ----

void WindowsConsole::takeSize() {
    size_ = device_->size();
    tooSmall_ = tooSmallForScreens(size_.rows, size_.columns);
    windowKnown_ = false;
    noticeShown_ = false;
    device_->setRestoreRow(tooSmall_ ? SizeNoticeRows : textRow_);
}

void WindowsConsole::checkSize() {
    const ConsoleWindowSize now = device_->size();
    if (now.rows != size_.rows || now.columns != size_.columns) takeSize();
}

void WindowsConsole::fitWindow() {
    const std::optional<ConsoleWindowLayout> found = device_->windowLayout();
    if (!found) return;
    // The window first shrinks to fit inside any buffer; then the buffer and
    // the window take the screen's size.
    if (!device_->setWindowArea({0, 0, 0, 0})) return;
    if (device_->setBufferSize({Rows, Columns}) &&
        device_->setWindowArea({0, 0, Rows - 1, Columns - 1})) {
        return;
    }
    // Never a window of one cell: the buffer and the window as they were.
    device_->setBufferSize(found->buffer);
    device_->setWindowArea(found->window);
}

void WindowsConsole::showNotice() {
    if (sequences_) {
        // Erased from the top left down, as the screens are: a whole-window
        // erase would move a classic console's window down its buffer.
        std::u16string out = u"\x1b[0m\x1b[?25l\x1b[H\x1b[J";
        for (int line = 1; line <= SizeNoticeRows; ++line) {
            appendMove(out, line, 1);
            appendAscii(out, noticeLine(line, size_));
        }
        if (!device_->writeSequences(out)) endOfInput();
    } else {
        if (!device_->clearWindow()) endOfInput();
        for (int line = 1; line <= SizeNoticeRows; ++line) {
            std::vector<ConsoleCell> cells;
            for (const char c : noticeLine(line, size_)) {
                cells.push_back(ConsoleCell{static_cast<char16_t>(c), attributeOf(LightGrey)});
            }
            if (!device_->writeCells(line, 1, static_cast<int>(cells.size()), cells)) {
                endOfInput();
            }
        }
        if (!device_->placeCursor(SizeNoticeRows + 1, 1, false)) endOfInput();
    }
    noticeShown_ = true;
}

void WindowsConsole::drawRowWithSequences(const ConsoleScreen& screen, int row,
                                          std::u16string& out) const {
    appendMove(out, row, 1);
    int colour = -1;
    for (int column = 1; column <= Columns; ++column) {
        const int cellColour = screen.colourAt(row, column);
        if (cellColour != colour) {
            colour = cellColour;
            out += u"\x1b[";
            appendNumber(out, sequenceColourOf(colour));
            out += u";40m";
        }
        out += glyphOf(screen.cells().at(row, column).character);
    }
}

void WindowsConsole::drawRowsWithCells(const ConsoleScreen& screen, int first, int last) {
    std::vector<ConsoleCell> cells;
    cells.reserve(static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(Columns));
    for (int row = first; row <= last; ++row) {
        for (int column = 1; column <= Columns; ++column) {
            cells.push_back(ConsoleCell{glyphOf(screen.cells().at(row, column).character),
                                        attributeOf(screen.colourAt(row, column))});
        }
    }
    if (!device_->writeCells(first, 1, Columns, cells)) endOfInput();
}

void WindowsConsole::draw(ConsoleScreen& screen, bool placeCursor) {
    // The cursor is placed at every draw; a report places its own row.
    static_cast<void>(placeCursor);
    if (tooSmall_) {
        if (!noticeShown_) showNotice();
        return;
    }
    const ConsoleScreen::Cursor cursor = screen.cursor();
    const int column = std::min(cursor.column, Columns);
    bool changed = !windowKnown_ || cursor.row != drawnCursor_.row ||
                   column != drawnCursor_.column || cursor.visible != drawnCursor_.visible;
    for (int row = 1; row <= Rows && !changed; ++row) changed = screen.rowChanged(row);
    if (!changed) return;
    std::u16string out;
    if (!windowKnown_) {
        // Everything from the window's top left down is blanked, and the
        // whole screen drawn again.
        if (sequences_) {
            out += u"\x1b[0m\x1b[H\x1b[J";
        } else if (!device_->clearWindow()) {
            endOfInput();
        }
        for (int row = 1; row <= Rows; ++row) screen.markRowChanged(row);
        windowKnown_ = true;
    }
    // With sequences each row that changed goes out; through the cells, the
    // rows from the first that changed to the last, in one block, so that
    // the window never shows half a screen.
    int firstChanged = 0;
    int lastChanged = 0;
    for (int row = 1; row <= Rows; ++row) {
        if (!screen.rowChanged(row)) continue;
        if (sequences_) drawRowWithSequences(screen, row, out);
        if (firstChanged == 0) firstChanged = row;
        lastChanged = row;
        screen.markRowDrawn(row);
    }
    if (!sequences_ && firstChanged > 0) drawRowsWithCells(screen, firstChanged, lastChanged);
    drawnCursor_ = ConsoleScreen::Cursor{cursor.row, column, cursor.visible};
    if (sequences_) {
        appendMove(out, cursor.row, column);
        out += cursor.visible ? u"\x1b[?25h" : u"\x1b[?25l";
        if (!device_->writeSequences(out)) endOfInput();
    } else if (!device_->placeCursor(cursor.row, column, cursor.visible)) {
        endOfInput();
    }
}

// ---- The keys ----

bool WindowsConsole::fillKeys(ConsoleScreen& screen, int timeoutMs) {
    for (;;) {
        draw(screen, true);
        switch (device_->wait(timeoutMs)) {
            case WindowsConsoleDevice::Wait::Timeout: checkSize(); return false;
            case WindowsConsoleDevice::Wait::End: endOfInput();
            case WindowsConsoleDevice::Wait::Input: checkSize(); break;
        }
        events_.clear();
        if (!device_->read(events_)) endOfInput();
        for (const ConsoleInputEvent& event : events_) {
            if (event.kind == ConsoleInputEvent::Kind::Resized) {
                takeSize();
            } else {
                keyReader_.take(event, keys_);
            }
        }
        if (!keys_.empty()) return true;
        if (timeoutMs == 0) return false;
    }
}

std::optional<Key> WindowsConsole::nextKey(ConsoleScreen& screen, int timeoutMs) {
    for (;;) {
        if (keys_.empty()) {
            // The classic console reports no change of the height alone: a
            // wait without a limit wakes now and then for the size check,
            // keys or not.
            const bool filled = fillKeys(screen, timeoutMs < 0 ? SizeCheckIntervalMs : timeoutMs);
            if (!filled && timeoutMs >= 0) return std::nullopt;
            if (!filled) continue;
        }
        const Key key = keys_.front();
        keys_.pop_front();
        if (key.kind == Key::Kind::Control && key.code == control::CtrlL) {
            takeSize();
            continue;
        }
        return key;
    }
}

void WindowsConsole::dropTypedAhead() {
    // Typed keys can be in two places: already decoded in keys_, or still unread in the device.
    // Both must be emptied.
    keys_.clear();
    device_->discardInput();
}

}  // namespace volmi
