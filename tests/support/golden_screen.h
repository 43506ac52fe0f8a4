#pragma once
#include <array>
#include <string>

#include "tests/support/screen_model.h"

namespace volmi {

// A screen the program draws, written once in tests/screens/NAME.screen and
// compared by the screen-model tests, the pipe tests and the terminal tests.
// The file: comment lines starting with '#', then the 25 rows of text (UTF-8,
// code page 437 shown as its glyphs, blanks at the end of a row left out),
// then the line "--- colours", then 25 rows giving the PC colour of each
// character as one hex digit, a blank under a blank cell.
struct GoldenScreen {
    static constexpr int Rows = ScreenModel::Rows;
    std::array<std::string, Rows> text;
    std::array<std::string, Rows> colours;

    // Renders the body of a screen file, without comments.
    std::string body() const;
};

// Reads tests/screens/NAME.screen; throws std::runtime_error when it cannot.
GoldenScreen loadGoldenScreen(const std::string& name);

// The screen as the model shows it.
GoldenScreen shownOn(const ScreenModel& screen);

// Empty when the screens are the same; otherwise one line per row that
// differs, in text or in colour.
std::string screenDifferences(const GoldenScreen& expected, const GoldenScreen& actual);

// Fills every cell with a letter, so that a screen drawn on it that was not
// cleared first shows the letters.
void scribbleOn(ScreenModel& screen);

// The hex digit of a PC colour 0-15.
char colourDigit(int colour);

}  // namespace volmi
