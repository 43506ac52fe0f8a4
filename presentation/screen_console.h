#pragma once
#include <optional>

#include "presentation/colour_table.h"
#include "presentation/console.h"
#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/line_editor.h"

namespace volmi {

// What every console drawn from its own 80 x 25 screen shares (the
// terminal's, the browser page's, the Windows console's): the program's
// writes go to the screen; lines are read through the line editor with the
// run's history; a refused key beeps, at a line and at a key wait alike.
// A host draws the screen out in showScreen, before each wait, and gives
// the keys one at a time.
class ScreenConsole : public Console, protected ConsoleScreen::LineKeys {
public:
    void clearScreen() override { screen_.clear(); }
    void setColour(int slot) override { screen_.setColour(slot); }
    void moveCursor(int row, int column, bool visible) override {
        screen_.moveCursor(row, column, visible);
    }
    void writeText(const Text& text) override { screen_.writeText(text); }
    void writeLine(const Text& text) override { screen_.writeLine(text); }
    void readLineInto(Text& line) override { screen_.readLineInto(line, history_, *this); }
    Text pollKey() override;
    Text waitKey() override;

protected:
    // The colour table must outlive the console; the observer, when given,
    // hears of the screen's layout as it happens.
    explicit ScreenConsole(const ColourTable& colours, ConsoleScreen::Observer* observer = nullptr)
        : screen_(colours, observer) {}

    ConsoleScreen& screen() { return screen_; }
    const ConsoleScreen& screen() const { return screen_; }

    // The next key if one is already waiting, the screen drawn out first;
    // nullopt at once when none is.
    virtual std::optional<Key> takeWaitingKey() = 0;

private:
    ConsoleScreen screen_;
    LineHistory history_;
};

}  // namespace volmi
