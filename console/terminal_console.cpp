/*
 * Keeps a copy of the PC screen and sends the terminal only what differs from it. Writing changes
 * screen_ and the position row_, column_; sync compares screen_ with shown_, the picture the
 * terminal is taken to have, and queues bytes that flush sends. Scrolling is the exception, as it
 * moves the terminal and both grids together. Waiting for input syncs and flushes first, so output
 * appears at the latest when the program has to wait for a key. A termRow_ of 0 or a negative
 * termColour_ means unknown, and forces an absolute move or a full colour setting.
 */
#include "console/terminal_console.h"

#include <algorithm>

#include "console/terminal_colour.h"
#include "platform/program_exit.h"

namespace volmi {
namespace {

constexpr int ScreenRows = ScreenCells::Rows;
constexpr int ScreenColumns = ScreenCells::Columns;
constexpr int ScreenCellCount = ScreenRows * ScreenColumns;
// The smallest terminal that shows every screen: none uses row 25.
constexpr int NeededRows = 24;
constexpr int NeededColumns = 80;
// How long a lone Esc waits for the rest of a sequence.
constexpr int EscapeWaitMs = 50;
// Unchanged cells between two changed ones on a row that are written again
// rather than moved over: a move costs three bytes or more.
constexpr int RewriteGap = 3;
// Must match the number of lines showNotice writes, since the terminal is handed back below that
// row.
constexpr int NoticeRows = 2;

constexpr unsigned char CtrlL = 0x0C;
constexpr unsigned char CtrlZ = 0x1A;

[[noreturn]] void endOfInput() { throw ProgramExit{ExitKind::EndOfInput, {}, {}}; }

// An empty string means that the terminal lacks the control, not that the move is free, so it
// loses to any usable one. The result refers to an argument: copy it before a temporary argument
// ends.
const std::string& shorter(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return b.size() < a.size() ? b : a;
}

std::string repeated(const std::string& unit, int count) {
    std::string out;
    // An empty unit stays empty, so a missing control is still recognised by shorter.
    if (unit.empty()) return out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::open(const ColourTable& colours,
                                                       std::unique_ptr<Terminfo> terminfo,
                                                       std::unique_ptr<TerminalDevice> device,
                                                       DisplayEncoder encoder) {
    std::unique_ptr<TerminalConsole> console(
        new TerminalConsole(colours, std::move(terminfo), std::move(device), std::move(encoder)));
    // After a failed start taken_ is still false, so destroying the console writes nothing and
    // releases nothing.
    if (!console->start()) return nullptr;
    return console;
}

// Members are initialised in the order the class declares them. decoder_ and strings_ read
// terminfo_ and encoder_, so those two must be declared earlier.
TerminalConsole::TerminalConsole(const ColourTable& colours, std::unique_ptr<Terminfo> terminfo,
                                 std::unique_ptr<TerminalDevice> device, DisplayEncoder encoder)
    : colours_(colours),
      terminfo_(std::move(terminfo)),
      device_(std::move(device)),
      encoder_(std::move(encoder)),
      decoder_(terminfo_->keyStrings(), encoder_.isUtf8()),
      strings_(terminfo_->strings()) {}

bool TerminalConsole::start() {
    reportsShareScreen_ = device_->sharesScreenWithErrors();
    size_ = device_->size();
    // Comes before the take, because restoreSequence depends on size_ and limitRegion_.
    takeSize();
    if (!device_->take(restoreSequence())) return false;
    taken_ = true;
    emit(strings_.keypadOn);
    return true;
}

// Prepares the hand-back for every possible last row of text in advance, so that choosing a row is
// enough later. The entry for row 24 addresses row 24 (23 counted from zero) and then goes one
// line down, which leaves the text above untouched.
RestoreSequence TerminalConsole::restoreSequence() const {
    RestoreSequence restore;
    // Undoes the limit that sync puts on scrolling, giving the region the terminal's full height
    // again.
    if (limitRegion_) restore.commonBytes += terminfo_->scrollRegion(0, size_.rows - 1);
    restore.commonBytes += strings_.attributesOff + strings_.cursorShown + strings_.keypadOff;
    restore.rowPlacement[0] = "\r\n";
    for (int row = 1; row < RestoreRowCount; ++row) {
        restore.rowPlacement[row] = terminfo_->cursorAddress(row - 1, 0) + "\r\n";
    }
    return restore;
}

TerminalConsole::~TerminalConsole() { restore(); }

// Draws what was written but not yet shown, then gives the terminal back. It runs from the
// destructor, so the ProgramExit that flush throws on a failed write must not leave it, and the
// release has to follow either way. Setting restored_ first makes a second call do nothing.
void TerminalConsole::restore() {
    if (restored_ || !taken_) return;
    restored_ = true;
    try {
        sync(false);
        flush();
    } catch (const ProgramExit&) {
        // The output is gone; the mode can still be set back.
    }
    device_->release();
}

void TerminalConsole::flush() {
    if (output_.empty()) return;
    const bool written = device_->write(output_);
    // Emptied before the throw, so that the flush in restore does not send the same bytes again.
    output_.clear();
    if (!written) endOfInput();  // EPIPE, EIO: the terminal is gone
}

// ---- The copy ----

void TerminalConsole::noteText(int row) {
    // The row only grows here; scrolling and clearing lower it. While the size notice is up, the
    // device keeps the notice's row and only the copy's own row is tracked.
    if (row > lastTextRow_) {
        lastTextRow_ = row;
        if (!tooSmall_) device_->setRestoreRow(lastTextRow_);
    }
}

// Scrolls the terminal with a line feed on its bottom row, so the rows that move up need no
// redrawing. The sync comes first because text still waiting in the top row would otherwise leave
// the copy without ever being shown. If the terminal's contents are unknown or the notice is up,
// only the copy scrolls and the next full drawing catches up.
void TerminalConsole::scrollScreen() {
    if (!tooSmall_ && shownKnown_) {
        sync(false);
        moveTo(visibleRows_, 1);
        if (termColour_ < 0) applyColour(colour_);  // the new row takes the background in force
        emit("\r\n");
        termRow_ = visibleRows_;
        termColumn_ = 1;
        shown_.scrollUp(visibleRows_);
    }
    screen_.scrollUp(ScreenRows);
    if (lastTextRow_ > 1) {
        --lastTextRow_;
        if (!tooSmall_) device_->setRestoreRow(lastTextRow_);
    }
}

void TerminalConsole::advanceRow() {
    if (row_ < ScreenRows) {
        ++row_;
    } else {
        scrollScreen();
    }
    column_ = 1;
}

void TerminalConsole::makeRoomForReport() {
    if (column_ != 1) advanceRow();
    sync(false);
    if (!tooSmall_) moveTo(std::min(row_, visibleRows_), 1);
    flush();
    // Reports that go elsewhere leave the screen as it was, so the copy needs no adjustment.
    if (!reportsShareScreen_) return;
    // The report's own line end moves the cursor down, as a line of ours
    // would; the report itself is not in the copy, and is left alone.
    noteText(row_);
    if (row_ < ScreenRows) {
        ++row_;
    } else {
        screen_.scrollUp(ScreenRows);
        shown_.scrollUp(visibleRows_);
        if (lastTextRow_ > 1) device_->setRestoreRow(--lastTextRow_);
    }
    if (termRow_ > 0 && termRow_ < visibleRows_) {
        ++termRow_;
        termColumn_ = 1;
    } else {
        // The cursor's place is no longer certain; 0 makes the next moveTo use an absolute
        // address.
        termRow_ = 0;
    }
}

void TerminalConsole::clearScreen() {
    screen_.fill(ScreenCell{});
    // Only noted here, so several clears before one sync cost a single clear. The colour is kept
    // with it because setColour may change colour_ before the clear is sent.
    clearPending_ = true;
    clearColour_ = colour_;
    row_ = 1;
    column_ = 1;
    lastTextRow_ = 0;
    if (!tooSmall_) device_->setRestoreRow(0);
}

void TerminalConsole::setColour(int slot) {
    // A slot outside the table, or an entry outside 0 to 15, gives 7. colour_ therefore always
    // fits the signed char of a cell.
    colour_ = slot >= 1 && slot <= ColourSlotCount ? colours_.colourOf(slot) : 7;
    if (colour_ < 0 || colour_ > 15) colour_ = 7;
}

void TerminalConsole::moveCursor(int row, int column, bool visible) {
    row_ = std::clamp(row, 1, ScreenRows);
    column_ = std::clamp(column, 1, ScreenColumns);
    cursorVisible_ = visible;
}

void TerminalConsole::writeText(const Text& text) {
    for (char character : text) {
        // Wrapping waits for the next character: after exactly 80 characters column_ is 81 and the
        // row is unchanged. writeLine then advances once, without leaving an empty row.
        if (column_ > ScreenColumns) advanceRow();
        screen_.at(row_, column_) = ScreenCell{character, static_cast<signed char>(colour_)};
        ++column_;
        noteText(row_);
    }
}

void TerminalConsole::writeLine(const Text& text) {
    writeText(text);
    advanceRow();
}

// ---- The terminal ----

std::string TerminalConsole::left(int count) const {
    if (count <= 0) return std::string();
    // With a one-byte step, two columns cost 2 bytes against 4 for a counted form such as Esc [ 2
    // D; from five columns on the counted form wins.
    return shorter(repeated(strings_.cursorLeft, count), terminfo_->cursorLeft(count));
}

std::string TerminalConsole::right(int count) const {
    if (count <= 0) return std::string();
    return shorter(repeated(strings_.cursorRight, count), terminfo_->cursorRight(count));
}

// Takes the shortest of several ways to the target, starting from the absolute address, which
// needs no known position. Rows and columns count from 1 here and from 0 in terminfo. From row 5,
// column 40 to row 6, column 1, for example, a carriage return and line feed take 2 bytes where
// Esc [ 6 ; 1 H takes 6.
void TerminalConsole::moveTo(int row, int column) {
    if (termRow_ == row && termColumn_ == column) return;
    std::string best = terminfo_->cursorAddress(row - 1, column - 1);
    if (termRow_ > 0 && termColumn_ > 0) {
        // Just past column 80 terminals differ on relative moves; a carriage
        // return and a line feed behave alike everywhere.
        const bool pastEnd = termColumn_ > ScreenColumns;
        if (row == termRow_) {
            // An empty right() for a column beyond 1 means there is no way to step right. The
            // carriage return alone would stop in column 1, so this candidate is left out.
            if (!strings_.carriageReturn.empty() && (column == 1 || !right(column - 1).empty())) {
                best = shorter(best, strings_.carriageReturn + right(column - 1));
            }
            if (!pastEnd) {
                const std::string relative =
                    column < termColumn_ ? left(termColumn_ - column) : right(column - termColumn_);
                best = shorter(best, relative);
            }
            best = shorter(best, terminfo_->columnAddress(column - 1));
        } else if (row > termRow_ && row <= visibleRows_ && (column == 1 || !right(column - 1).empty())) {
            // Line feeds down to a row above the bottom: none of them scrolls.
            best = shorter(best, repeated("\r\n", row - termRow_) + right(column - 1));
        }
    }
    emit(best);
    termRow_ = row;
    termColumn_ = column;
}

// Sends the least that changes the terminal from termColour_ to the new colour. From an unknown
// state all attributes go off first and the background is set to 0; after that the background is
// not sent again unless the attributes are reset.
void TerminalConsole::applyColour(int pcColour) {
    if (termColour_ == pcColour) return;
    const int colours = terminfo_->colours();
    const int colour = terminalColourOf(pcColour);
    const bool known = termColour_ >= 0;
    if (colours >= 16) {
        if (!known) emit(strings_.attributesOff);
        emit(terminfo_->foreground(colour));
        if (!known) emit(terminfo_->background(0));
    } else if (colours >= 8) {
        // PC 9-15 are bold plus the base colour; bold ends only with all
        // attributes.
        const bool bold = colour >= 8;
        // In terminal colours, 4 to 12 sends only bold and 12 to 9 only foreground 1. 12 to 4 must
        // switch all attributes off, which also loses the colours, so foreground and background
        // follow.
        const int was = known ? terminalColourOf(termColour_) : 0;
        if (!known || (was >= 8 && !bold)) {
            emit(strings_.attributesOff);
            if (bold) emit(strings_.bold);
            emit(terminfo_->foreground(colour & 7));
            emit(terminfo_->background(0));
        } else {
            if (bold && was < 8) emit(strings_.bold);
            if ((colour & 7) != (was & 7)) emit(terminfo_->foreground(colour & 7));
        }
    } else if (!known) {
        // With fewer than 8 colours no colour is sent; the attributes are reset once, and later
        // changes are only recorded.
        emit(strings_.attributesOff);
    }
    termColour_ = pcColour;
}

void TerminalConsole::applyCursorVisible(bool visible) {
    if (termCursorVisible_ == visible) return;
    emit(visible ? strings_.cursorShown : strings_.cursorHidden);
    termCursorVisible_ = visible;
}

void TerminalConsole::clearTerminal() {
    if (termColour_ < 0) applyColour(clearColour_);  // the clear takes the background in force
    emit(strings_.clear);
    shown_.fill(ScreenCell{});
    shownKnown_ = true;
    // The terminfo clear string also homes the cursor.
    termRow_ = 1;
    termColumn_ = 1;
}

// Draws count cells of one row from screen_, split into runs of one colour, and records them in
// shown_ as they are queued. A cleared cell joins whatever run it falls in, so it never causes a
// colour change.
void TerminalConsole::drawCells(int row, int column, int count) {
    moveTo(row, column);
    int from = column;
    const int end = column + count;
    while (from < end) {
        // A run of one colour. A cleared cell among what changed (rare: the
        // clear comes first) becomes a blank in the colour in force.
        const ScreenCell& first = screen_.at(row, from);
        const int colour = first.isCleared() ? (termColour_ >= 0 ? termColour_ : colour_) : first.colour;
        int to = from;
        Text run;
        while (to < end) {
            const ScreenCell& cell = screen_.at(row, to);
            if (cell.colour != colour && !cell.isCleared()) break;
            run += cell.character;
            shown_.at(row, to) = cell;
            ++to;
        }
        applyColour(colour);
        encoder_.append(output_, run);
        from = to;
    }
    // After a run that ends in column 80 this is 81, the state in which moveTo avoids relative
    // moves.
    termColumn_ = end;
}

// Brings the terminal in line with the copy. The order matters: the clear comes before the
// comparison, because it resets shown_, and the cursor is placed last, because drawing moves it.
void TerminalConsole::sync(bool placeCursor) {
    if (tooSmall_) {
        showNotice();
        return;
    }
    const bool visible = wantsCursor();
    if (!visible) applyCursorVisible(false);  // hidden before the drawing, not after
    if (!shownKnown_) {
        if (limitRegion_) {
            // Without the limit, a line feed on the copy's last row of a taller terminal would
            // move down instead of scrolling. The cursor's place counts as unknown after the
            // region is set.
            emit(terminfo_->scrollRegion(0, ScreenRows - 1));
            termRow_ = 0;
        }
        clearTerminal();
        device_->setRestoreRow(lastTextRow_);
    } else if (clearPending_) {
        // No clear of a screen that shows nothing.
        bool cleared = true;
        for (int row = 1; row <= visibleRows_ && cleared; ++row) {
            for (int column = 1; column <= ScreenColumns && cleared; ++column) {
                cleared = shown_.at(row, column).isCleared();
            }
        }
        if (!cleared) clearTerminal();
    }
    clearPending_ = false;

    for (int row = 1; row <= visibleRows_; ++row) {
        int column = 1;
        while (column <= ScreenColumns) {
            if (screen_.at(row, column).looksLike(shown_.at(row, column))) {
                ++column;
                continue;
            }
            int last = column;
            // With RewriteGap at 3, changes in columns 10 and 14 are drawn as one stretch of five
            // cells, while changes in columns 10 and 15 are drawn apart with a move between them.
            for (int next = column + 1; next <= ScreenColumns && next - last <= RewriteGap + 1; ++next) {
                if (!screen_.at(row, next).looksLike(shown_.at(row, next))) last = next;
            }
            drawCells(row, column, last - column + 1);
            column = last + 1;
        }
    }

    if (placeCursor && visible) {
        int row = row_;
        // column_ may be 81 after a full row; the cursor is then shown in column 80.
        int column = std::min(column_, ScreenColumns);
        // While a line is edited, lineCursor_ replaces row_ and column_. It counts cells from
        // zero: 165 is row 3, column 6.
        if (lineCursor_ >= 0) {
            row = lineCursor_ / ScreenColumns + 1;
            column = lineCursor_ % ScreenColumns + 1;
        }
        // On a terminal of 24 rows, a cursor on row 25 is shown on row 24.
        moveTo(std::min(row, visibleRows_), column);
        applyCursorVisible(true);
    }
}

void TerminalConsole::showNotice() {
    // Every sync on a terminal that is too small ends up here, so the flag keeps the notice from
    // being written again. forgetTerminalState lowers it, so a resize to another small size shows
    // the new numbers.
    if (noticeShown_) return;
    emit(strings_.attributesOff);
    emit(strings_.clear);
    applyCursorVisible(false);
    emit("This terminal is " + std::to_string(size_.columns) + " x " + std::to_string(size_.rows) + ";\r\n");
    emit("VOLMI needs at least " + std::to_string(NeededColumns) + " x " + std::to_string(NeededRows) + ".");
    noticeShown_ = true;
    termColour_ = -1;
    termRow_ = 0;
    device_->setRestoreRow(NoticeRows);
}

// Sends nothing itself. With shownKnown_ false, the next sync clears the terminal and draws all of
// screen_ again.
void TerminalConsole::forgetTerminalState() {
    shownKnown_ = false;
    noticeShown_ = false;
    termRow_ = 0;
    termColour_ = -1;
}

// Must follow every change of size_. A terminal of 24 rows shows rows 1 to 24, and row 25 lives
// only in the copy; one of 50 rows shows 25 and has its scrolling limited if it can.
void TerminalConsole::takeSize() {
    visibleRows_ = std::min(size_.rows, ScreenRows);
    tooSmall_ = size_.rows < NeededRows || size_.columns < NeededColumns;
    limitRegion_ = size_.rows > ScreenRows && terminfo_->canLimitScrolling();
}

void TerminalConsole::redrawWhole() { forgetTerminalState(); }

void TerminalConsole::handleEvents() {
    const TerminalDevice::Events events = device_->takeEvents();
    if (events.continued) {
        // The terminal was handed back at the stop: raw keys, keypad and
        // cursor state again, and everything drawn anew.
        if (!device_->retake()) endOfInput();  // the terminal is gone
        emit(strings_.keypadOn);
        // The restore bytes made the cursor visible, so it is recorded as such; otherwise a needed
        // hide would be skipped.
        termCursorVisible_ = true;
    }
    if (events.continued || events.resized) {
        const TerminalSize size = device_->size();
        if (size.rows != size_.rows || size.columns != size_.columns) {
            size_ = size;
            takeSize();
            // Should the new bytes not fit, the ones armed still hand the
            // terminal back, short of the scrolling region's new bottom.
            [[maybe_unused]] const bool rearmed = device_->rearm(restoreSequence());
            device_->setRestoreRow(tooSmall_ ? NoticeRows : lastTextRow_);
        }
        redrawWhole();
    }
}

// Returns false only on a timeout. True means that a read was made, not that bytes arrived. After
// an event the loop syncs again, so a resize is redrawn before the next wait, which starts with
// the full timeout.
bool TerminalConsole::fillInput(int timeoutMs) {
    for (;;) {
        sync();
        flush();
        switch (device_->wait(timeoutMs)) {
            case TerminalDevice::Wait::Timeout: return false;
            case TerminalDevice::Wait::Event: handleEvents(); break;
            case TerminalDevice::Wait::Input:
                if (device_->read(input_) == TerminalDevice::Read::End) endOfInput();
                return true;
        }
    }
}

std::optional<Key> TerminalConsole::nextKey(int timeoutMs) {
    for (;;) {
        // Bytes already read are decoded first; the screen is brought up to date only when they
        // run out or end in a partial key.
        KeyDecoder::Result result = decoder_.decode(input_, false);
        if (result.status == KeyDecoder::Result::Status::Empty) {
            if (!fillInput(timeoutMs)) return std::nullopt;
            continue;
        }
        if (result.status == KeyDecoder::Result::Status::NeedMore) {
            const std::size_t before = input_.size();
            if (fillInput(EscapeWaitMs) && input_.size() > before) continue;
            // Nothing more came in time, so the decoder must settle for what is there: a lone Esc
            // becomes the Esc key, whereas Esc followed in time by the rest becomes one key.
            result = decoder_.decode(input_, true);
        }
        input_.erase(0, result.consumed);
        // The terminal's own keys, at every wait.
        if (result.key.kind == Key::Kind::Control && result.key.code == CtrlZ) {
            // The screen is completed before the stop. handleEvents is then called directly, so
            // that a continue is dealt with before another key is decoded.
            sync();
            flush();
            device_->suspend();
            handleEvents();
            continue;
        }
        if (result.key.kind == Key::Kind::Control && result.key.code == CtrlL) {
            redrawWhole();
            continue;
        }
        return result.key;
    }
}

Text TerminalConsole::pollKey() {
    for (;;) {
        // Even with a timeout of 0 this can take EscapeWaitMs, when the input ends in a partial
        // sequence.
        const std::optional<Key> key = nextKey(0);
        if (!key) return Text();
        if (key->kind != Key::Kind::Refused) return key->asPolledText();
        emit(strings_.bell);
    }
}

Text TerminalConsole::waitKey() {
    for (;;) {
        const std::optional<Key> key = nextKey(-1);
        if (!key) continue;
        if (key->kind != Key::Kind::Refused) return key->asPolledText();
        emit(strings_.bell);
    }
}

// Puts the edited line into the copy from cell start, counted from zero. shown holds the length
// drawn last time: when a line shrinks from 5 characters to 3, the two cells behind it are
// blanked. start is changed in place when the screen scrolls, so the caller's next call uses the
// new position.
void TerminalConsole::drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown) {
    const int extent = static_cast<int>(std::max(line.size(), shown));
    // The cursor behind the last character needs a cell too: scroll up until
    // the line and that cell fit on the 25 rows.
    while (start + std::max(extent, static_cast<int>(line.size()) + 1) > ScreenCellCount &&
           start >= ScreenColumns) {
        // A line of 10 characters at cell 1990 needs 11 cells and would reach 2001 of 2000, so it
        // scrolls once and starts at 1910. A line too long for the whole screen stops scrolling
        // once it starts in the top row.
        scrollScreen();
        start -= ScreenColumns;
    }
    for (int offset = 0; offset < extent && start + offset < ScreenCellCount; ++offset) {
        const int cell = start + offset;
        const char character = offset < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(offset)] : ' ';
        screen_.at(cell / ScreenColumns + 1, cell % ScreenColumns + 1) =
            ScreenCell{character, static_cast<signed char>(colour_)};
        noteText(cell / ScreenColumns + 1);
    }
    lineCursor_ = std::min(start + static_cast<int>(cursor), ScreenCellCount - 1);
    shown = line.size();
}

void TerminalConsole::endLine(int start, std::size_t length) {
    lineCursor_ = -1;
    // Column 1 of the row below the line's last character (or below its
    // start, for an empty line), as writeLine of the line would leave it.
    const int lastCell = start + std::max(static_cast<int>(length), 1) - 1;
    // Dividing gives the row from zero, so 2 is added for the row below, from one. A start of 70
    // with 10 characters ends in cell 79 and gives row 2; with 11 characters it gives row 3.
    const int nextRow = lastCell / ScreenColumns + 2;
    if (nextRow > ScreenRows) {
        // row_ was not kept up during editing, so it is set to the last row first, which makes
        // advanceRow scroll.
        row_ = ScreenRows;
        advanceRow();
    } else {
        row_ = nextRow;
    }
    column_ = 1;
}

// Runs the editor on each key and redraws the line after each change. row_ and column_ stay as
// they were until endLine sets them, whichever way the line ends.
Text TerminalConsole::readLine() {
    if (column_ > ScreenColumns) advanceRow();  // a full row: the line starts below it
    int start = (row_ - 1) * ScreenColumns + (column_ - 1);
    std::size_t shown = 0;
    LineEditor editor(history_);
    drawLine(start, editor.line(), editor.cursor(), shown);
    for (;;) {
        const std::optional<Key> key = nextKey(-1);
        if (!key) continue;
        switch (editor.apply(*key)) {
            case LineEditor::Outcome::Editing:
                drawLine(start, editor.line(), editor.cursor(), shown);
                break;
            case LineEditor::Outcome::Beep:
                emit(strings_.bell);
                break;
            case LineEditor::Outcome::Done: {
                endLine(start, editor.line().size());
                history_.add(editor.line());
                return editor.line();
            }
            case LineEditor::Outcome::Break:
                // Keys typed ahead of the break are dropped from both places they can wait in:
                // this buffer and the device.
                input_.clear();
                device_->discardInput();
                endLine(start, editor.line().size());
                writeLine("*Break*");
                // Sent before the throw, since no later wait for input here will do it.
                sync();
                flush();
                throw ProgramExit{ExitKind::Break, {}, {}};
            case LineEditor::Outcome::EndOfInput:
                endLine(start, editor.line().size());
                sync();
                flush();
                throw ProgramExit{ExitKind::EndOfInput, {}, {}};
        }
    }
}

}  // namespace volmi
