/*
 * Brings screens to one form, 25 rows of text and 25 of colour digits, whether read from a screen
 * file or taken from a ScreenModel, and compares them. screenDifferences compares whole strings,
 * so both sides must agree on the form: the model's rows are turned into UTF-8 and lose their
 * trailing blanks first.
 */
#include "tests/support/golden_screen.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "presentation/cp437.h"

namespace volmi {

namespace {

std::string trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

}  // namespace

// Only the low four bits count: 12 gives 'C' and 16 gives '0', so the index stays inside the
// string.
char colourDigit(int colour) { return "0123456789ABCDEF"[colour & 15]; }

std::string GoldenScreen::body() const {
    std::string out;
    for (const std::string& row : text) out += row + "\n";
    out += "--- colours\n";
    for (const std::string& row : colours) out += row + "\n";
    return out;
}

GoldenScreen loadGoldenScreen(const std::string& name) {
    const std::string path = std::string(VOLMI_SCREENS_DIR) + "/" + name + ".screen";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    GoldenScreen screen;
    std::string line;
    int row = 0;
    bool inColours = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        if (line == "--- colours") {
            // The row count runs within the current half, so the separator is accepted once, after
            // exactly 25 rows of text, and the count starts again for the colours.
            if (inColours || row != GoldenScreen::Rows)
                throw std::runtime_error(path + ": not 25 rows of text");
            inColours = true;
            row = 0;
            continue;
        }
        // Checked before the store, since a 26th row would index past the end of the array.
        if (row == GoldenScreen::Rows) throw std::runtime_error(path + ": more than 25 rows");
        (inColours ? screen.colours : screen.text)[row++] = line;
    }
    if (!inColours || row != GoldenScreen::Rows)
        throw std::runtime_error(path + ": not 25 rows of colours");
    return screen;
}

GoldenScreen shownOn(const ScreenModel& screen) {
    GoldenScreen shown;
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        shown.text[row - 1] = cp437ToUtf8(screen.trimmedRow(row));
        std::string colours;
        for (int column = 1; column <= ScreenModel::Columns; ++column) {
            const ScreenModel::Cell& cell = screen.cell(row, column);
            colours += cell.character == ' ' ? ' ' : colourDigit(cell.colour);
        }
        // A row holding just "Hi" in colour 12 becomes "CC" once the 78 spaces after it are cut.
        shown.colours[row - 1] = trimmed(colours);
    }
    return shown;
}

void scribbleOn(ScreenModel& screen) {
    screen.moveCursor(1, 1, true);
    screen.setColour(7);
    // A write of 80 characters leaves the wrap pending, so the 25th fills the last row without
    // scrolling the screen.
    for (int row = 1; row <= ScreenModel::Rows; ++row)
        screen.writeText(Text(ScreenModel::Columns, 'x'));
    screen.moveCursor(1, 1, true);
}

std::string screenDifferences(const GoldenScreen& expected, const GoldenScreen& actual) {
    std::ostringstream out;
    for (int row = 0; row < GoldenScreen::Rows; ++row) {
        if (expected.text[row] != actual.text[row]) {
            out << "row " << row + 1 << " text:\n  expected '" << expected.text[row]
                << "'\n  shown    '" << actual.text[row] << "'\n";
        }
        if (expected.colours[row] != actual.colours[row]) {
            out << "row " << row + 1 << " colours:\n  expected '" << expected.colours[row]
                << "'\n  shown    '" << actual.colours[row] << "'\n";
        }
    }
    return out.str();
}

}  // namespace volmi
