#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace volmi {

// One event of a Windows console's input, in the console's own terms: a key
// going down or up (its virtual-key code, the UTF-16 unit it types, 0 for
// none, the modifier state and how often it repeats), the window's size
// changing, or Ctrl+C where the console reports it as a control event
// rather than a key.
struct ConsoleInputEvent {
    enum class Kind { Key, Resized, CtrlC };
    Kind kind = Kind::Key;
    bool keyDown = false;
    std::uint16_t virtualKey = 0;
    char16_t character = 0;
    std::uint32_t controlState = 0;
    std::uint16_t repeatCount = 1;
};

// The size of the console's window in character cells.
struct ConsoleWindowSize {
    int rows;
    int columns;
};

// A rectangle of the console's buffer, in rows and columns from 0, its
// bottom and right edges included: where the window stands on the buffer.
struct ConsoleArea {
    int top;
    int left;
    int bottom;
    int right;
};

// The console's buffer and the window on it.
struct ConsoleWindowLayout {
    ConsoleWindowSize buffer;
    ConsoleArea window;
};

// A cell as the console's own attribute calls take it: a UTF-16 character
// and an attribute word, whose low four bits are the PC colour.
struct ConsoleCell {
    char16_t character;
    std::uint16_t attributes;
};

// A Windows console as the Windows console of the program reaches it: input
// events in, output either as virtual-terminal sequences or through the
// console's attribute and cursor calls, its size, its window. Rows and
// columns count from 1 from the top left of the window as it stood when the
// console was taken. The Win32 form is Win32ConsoleDevice
// (windows/win32/win32_console_device.h); tests put a fake in place.
class WindowsConsoleDevice {
public:
    enum class Wait { Input, Timeout, End };

    virtual ~WindowsConsoleDevice() = default;

    // Notes the console's modes, code pages, colours and cursor, arms their
    // restore for every way out, and sets the modes the program needs: input
    // as events (no line mode, no echo, Ctrl+C a key) with window-size
    // events, and virtual-terminal output where the console takes it. False,
    // with the console left as it was, when its modes cannot be read or set.
    virtual bool take() = 0;
    // Whether the output interprets virtual-terminal sequences (tried by
    // take): if not, drawing goes through writeCells and placeCursor.
    virtual bool drawsSequences() const = 0;
    // The row of the last text (0 for none to 25): the way out leaves the
    // cursor at the start of the row below it.
    virtual void setRestoreRow(int row) = 0;
    // Hands the console back as it was found, the cursor below the last
    // text. Once; every other way out does the same through the restore.
    virtual void release() = 0;

    // Blocks until input events wait, or the timeout (-1: none) passes; End
    // when the input cannot be read.
    virtual Wait wait(int timeoutMs) = 0;
    // Appends the waiting events without blocking; false when the input
    // cannot be read.
    virtual bool read(std::vector<ConsoleInputEvent>& into) = 0;
    virtual void discardInput() = 0;
    virtual ConsoleWindowSize size() const = 0;

    // With drawsSequences: text and sequences, all of it; false when the
    // output is gone.
    virtual bool writeSequences(const std::u16string& text) = 0;
    // Without: a block of cells, `width` to a row, from the given row and
    // column, in one call; the cursor placed and shown or hidden; the
    // window's cells blanked.
    virtual bool writeCells(int row, int column, int width,
                            const std::vector<ConsoleCell>& cells) = 0;
    virtual bool placeCursor(int row, int column, bool visible) = 0;
    virtual bool clearWindow() = 0;
    virtual void beep() = 0;

    // Whether the program is the only one on its console: started by a
    // double click, in a window made for it.
    virtual bool ownsConsole() const = 0;
    // Whether the console is a pseudo-console (Windows Terminal and the
    // like), whose size is the terminal's own, not the program's to set.
    virtual bool pseudoConsole() const = 0;
    // The buffer and the window as they stand; none when they cannot be read.
    virtual std::optional<ConsoleWindowLayout> windowLayout() const = 0;
    // Each false when the console refused it, the console then as it was.
    // The window must lie inside the buffer, and the buffer hold the window.
    virtual bool setBufferSize(ConsoleWindowSize size) = 0;
    virtual bool setWindowArea(ConsoleArea area) = 0;
    virtual void setTitle(const std::u16string& title) = 0;
    // Whether standard error goes to this same console.
    virtual bool sharesScreenWithErrors() const = 0;
    // The clipboard's text, typed by Ctrl+V; empty when it holds none (and
    // for a console without one).
    virtual std::u16string clipboardText() const { return {}; }
};

// The hand-back's move on a console drawn with sequences: the cursor to the
// start of the last text row, relative to the window as the sequences draw
// (row 0, no text: the top row), then a line end, so that a full screen
// scrolls up for the prompt. Written into `out` (room for HandBackMoveSize
// units), without allocating: the restore runs on any thread at any moment.
// Returns the number of units.
constexpr int HandBackMoveSize = 16;
inline int handBackMove(int restoreRow, char16_t* out) {
    const int row = restoreRow > 0 && restoreRow < 1000 ? restoreRow : 1;
    int size = 0;
    out[size++] = u'\x1b';
    out[size++] = u'[';
    if (row >= 100) out[size++] = static_cast<char16_t>(u'0' + row / 100);
    if (row >= 10) out[size++] = static_cast<char16_t>(u'0' + row / 10 % 10);
    out[size++] = static_cast<char16_t>(u'0' + row % 10);
    out[size++] = u';';
    out[size++] = u'1';
    out[size++] = u'H';
    if (restoreRow > 0) {
        out[size++] = u'\r';
        out[size++] = u'\n';
    }
    return size;
}

}  // namespace volmi
