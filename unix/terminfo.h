#pragma once
#include <memory>
#include <string>
#include <vector>

#include "unix/key_decoder.h"

namespace volmi {

// The fixed control strings the terminal console sends, padded; each empty
// when the terminal lacks it.
struct TerminalStrings {
    std::string clear;          // clear the screen, cursor home
    std::string attributesOff;  // sgr0
    std::string bold;
    std::string cursorHidden;  // civis
    std::string cursorShown;   // cnorm
    std::string bell;
    std::string keypadOn;        // smkx
    std::string keypadOff;       // rmkx
    std::string cursorLeft;      // cub1
    std::string cursorRight;     // cuf1
    std::string carriageReturn;  // cr
    std::string lineDrawing;     // acsc, and the strings that enter and leave that set
    std::string lineDrawingOn;
    std::string lineDrawingOff;
};

// The terminal's terminfo entry, reached through ncurses' low-level library.
// Every control sequence the terminal console sends comes from here, padded
// by tputs. (term.h defines macros such as `lines`; it stays in the .cpp.)
class Terminfo {
public:
    // The entry of the given name (TERM's) for the terminal on standard
    // output, or null when there is none or it cannot clear the screen and
    // address the cursor.
    static std::unique_ptr<Terminfo> load(const std::string& name);

    TerminalStrings strings() const;
    bool canLimitScrolling() const;
    // Rows and columns from 0; empty where the terminal lacks the capability.
    std::string cursorAddress(int row, int column) const;
    std::string columnAddress(int column) const;
    std::string cursorLeft(int count) const;
    std::string cursorRight(int count) const;
    std::string scrollRegion(int top, int bottom) const;
    // The scrolling region of the whole screen, for a terminal of `rows`
    // rows; with the ECMA-48 form of csr, the one without numbers, which
    // stands for the whole screen whatever its size.
    std::string wholeScrollRegion(int rows) const;
    std::string foreground(int colour) const;
    std::string background(int colour) const;
    int colours() const { return colours_; }

    // The key strings of keypad transmit mode, with their PC scan codes.
    std::vector<KeyString> keyStrings() const;

    ~Terminfo();
    Terminfo(const Terminfo&) = delete;
    Terminfo& operator=(const Terminfo&) = delete;

private:
    Terminfo() = default;
    // Makes this entry the one ncurses' calls read.
    void select() const;
    void* entry_ = nullptr;  // ncurses' TERMINAL, owned
    std::string string(const char* capability) const;
    std::string parameterised(const char* capability, int first, int second) const;
    int colours_ = 0;
};

}  // namespace volmi
