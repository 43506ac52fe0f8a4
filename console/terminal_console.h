#pragma once
#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "console/colour_table.h"
#include "console/console.h"
#include "console/display_encoding.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/terminfo.h"

namespace volmi {

// The console on a real terminal: raw keyboard, control sequences from
// terminfo, the 80 x 25 grid kept by the console itself (it wraps at column
// 80 and scrolls past row 25 whatever the terminal's size). The terminal is
// restored when the console is destroyed, and from the signal handlers.
class TerminalConsole : public Console {
public:
    TerminalConsole(const ColourTable& colours, std::unique_ptr<Terminfo> terminfo, int inputFd,
                    int outputFd, DisplayEncoder encoder);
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
    void emit(const std::string& bytes) { output_ += bytes; }
    void flush();
    void advanceRow();
    void noteText(int row);
    void place(int row, int column);
    void showCursor(bool visible);
    void beep() { emit(bell_); }
    // The next key; nullopt when none came within timeoutMs (-1: wait for ever).
    std::optional<Key> nextKey(int timeoutMs);
    // Reads what the terminal has sent; false when nothing came in time.
    bool fillInput(int timeoutMs);
    void drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown);
    void endLine(int start, std::size_t length);

    const ColourTable& colours_;
    std::unique_ptr<Terminfo> terminfo_;
    int inputFd_;
    int outputFd_;
    DisplayEncoder encoder_;
    KeyDecoder decoder_;
    termios savedMode_{};
    bool restored_ = false;

    std::string clear_, attributesOff_, bold_, cursorHidden_, cursorShown_, bell_;
    std::string output_;
    std::string input_;
    LineHistory history_;

    int row_ = 1;
    int column_ = 1;  // 81: the row is full, the next character goes to the next row
    int lastTextRow_ = 0;
    bool cursorVisible_ = true;
    // Standard error writes to the same terminal, so a report there takes a row.
    bool reportsShareScreen_ = false;
};

}  // namespace volmi
