#pragma once
#include <string>

namespace volmi {

// The smallest display that shows every screen of the program: none uses
// row 25. On a smaller one a notice of the size stands in place of the
// screen until it is large enough.
constexpr int NeededRows = 24;
constexpr int NeededColumns = 80;
constexpr int SizeNoticeRows = 2;

inline bool tooSmallForScreens(int rows, int columns) {
    return rows < NeededRows || columns < NeededColumns;
}

// Line 1 or 2 of the notice, for a display (a "terminal", a "window") of the
// given size.
inline std::string sizeNoticeLine(int line, const char* display, int rows, int columns) {
    if (line == 1) {
        return std::string("This ") + display + " is " + std::to_string(columns) + " x " +
               std::to_string(rows) + ";";
    }
    return "VOLMI needs at least " + std::to_string(NeededColumns) + " x " +
           std::to_string(NeededRows) + ".";
}

}  // namespace volmi
