#pragma once
#include <memory>
#include <optional>
#include <string>

#include "console/colour_table.h"
#include "console/console.h"
#include "console/display_encoding.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/screen_cells.h"
#include "console/terminfo.h"
#include "platform/terminal_device.h"

namespace volmi {

// The console on a real terminal: raw keyboard, control sequences from
// terminfo, the 80 x 25 grid kept by the console itself (it wraps at column
// 80 and scrolls past row 25 whatever the terminal's size).
//
// The console keeps its own copy of the cells it drew, and what it knows the
// terminal shows. Writes go into the copy; before each wait for a key the
// difference goes out, with the shortest moves and no colour or cursor state
// sent that is already in force. Every redraw (after a stop, a resize,
// Ctrl+L) comes from the copy. On a terminal smaller than 80 x 24 a notice
// of the size stands in place of the screen until it is large enough.
//
// The terminal is handed back when the console is destroyed, and on every
// other way out through the restore armed at start.
class TerminalConsole : public Console {
public:
    // Null when the terminal cannot be taken (its mode cannot be read or set).
    static std::unique_ptr<TerminalConsole> open(const ColourTable& colours, std::unique_ptr<Terminfo> terminfo,
                                                 std::unique_ptr<TerminalDevice> device, DisplayEncoder encoder);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void clearScreen() override;
    void setColour(int slot) override;
    void moveCursor(int row, int column, bool visible) override;
    void writeText(const Text& text) override;
    void writeLine(const Text& text) override;
    Text readLine() override;
    Text pollKey() override;
    Text waitKey() override;
    void makeRoomForReport() override;

    // Hands the terminal back now (output written, modes undone); the
    // destructor then does nothing more.
    void restore();

private:
    TerminalConsole(const ColourTable& colours, std::unique_ptr<Terminfo> terminfo,
                    std::unique_ptr<TerminalDevice> device, DisplayEncoder encoder);
    bool start();
    RestoreSequence restoreSequence() const;

    // The copy.
    void advanceRow();
    void scrollScreen();
    void noteText(int row);
    void drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown);
    void endLine(int start, std::size_t length);

    // The terminal.
    void emit(const std::string& bytes) { output_ += bytes; }
    void flush();
    // Sends what the terminal lacks of the copy; with placeCursor, the cursor
    // then stands where the copy has it and shows or hides as it should.
    void sync(bool placeCursor = true);
    void clearTerminal();
    void drawCells(int row, int column, int count);
    void moveTo(int row, int column);
    void applyColour(int pcColour);
    void applyCursorVisible(bool visible);
    void showNotice();
    void forgetTerminalState();
    void takeSize();
    void handleEvents();
    void redrawWhole();
    bool wantsCursor() const { return lineCursor_ >= 0 || cursorVisible_; }
    std::string left(int count) const;
    std::string right(int count) const;

    // The next key; nullopt when none came within timeoutMs (-1: wait for ever).
    std::optional<Key> nextKey(int timeoutMs);
    // Reads what the terminal has sent; false when nothing came in time.
    bool fillInput(int timeoutMs);

    const ColourTable& colours_;
    std::unique_ptr<Terminfo> terminfo_;
    std::unique_ptr<TerminalDevice> device_;
    DisplayEncoder encoder_;
    KeyDecoder decoder_;
    TerminalStrings strings_;
    bool taken_ = false;
    bool restored_ = false;

    std::string output_;
    std::string input_;
    LineHistory history_;

    // The copy, as the program drew it.
    ScreenCells screen_;
    int row_ = 1;
    int column_ = 1;  // 81: the row is full, the next character goes to the next row
    int colour_ = 7;  // PC colour of what is written next
    bool cursorVisible_ = true;
    int lineCursor_ = -1;  // while a line is read: the cell (from 0) of its cursor
    int lastTextRow_ = 0;
    bool clearPending_ = false;
    int clearColour_ = 7;

    // The terminal, as far as the console knows it.
    TerminalSize size_{25, 80};
    int visibleRows_ = 25;       // rows of the copy the terminal shows: 24 or 25
    bool limitRegion_ = false;   // a taller terminal scrolls only its first 25 rows
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    ScreenCells shown_;
    bool shownKnown_ = false;
    int termRow_ = 0;      // 0: not known
    int termColumn_ = 0;   // 81: just past column 80, where terminals differ
    int termColour_ = -1;  // -1: not known
    bool termCursorVisible_ = true;
    // Standard error writes to the same terminal, so a report there takes a row.
    bool reportsShareScreen_ = false;
};

}  // namespace volmi
