#pragma once
#include <memory>
#include <string>
#include <vector>

#include "console/key_decoder.h"

namespace volmi {

// The terminal's terminfo entry, reached through ncurses' low-level library.
// Every control sequence the terminal console sends comes from here, padded
// by tputs. (term.h defines macros such as `lines`; it stays in the .cpp.)
class Terminfo {
public:
    // The entry named by TERM for the terminal on fd, or null when there is
    // none or it cannot clear the screen and address the cursor.
    static std::unique_ptr<Terminfo> load(int fd);

    // A string capability by its terminfo name ("sgr0", "civis", ...), padded;
    // empty when the terminal lacks it.
    std::string string(const char* capability) const;
    bool has(const char* capability) const;
    // Rows and columns from 0.
    std::string cursorAddress(int row, int column) const;
    std::string scrollRegion(int top, int bottom) const;
    std::string foreground(int colour) const;
    std::string background(int colour) const;
    int colours() const { return colours_; }

    // The key strings of keypad transmit mode, with their PC scan codes.
    std::vector<KeyString> keyStrings() const;

private:
    Terminfo() = default;
    std::string parameterised(const char* capability, int first, int second) const;
    int colours_ = 0;
};

}  // namespace volmi
