#pragma once
#include <memory>

#include "presentation/colour_table.h"
#include "presentation/console.h"
#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/line_editor.h"
#include "presentation/screen_host.h"

namespace volmi {

// The console drawn from its own 80 x 25 screen, whatever shows it (the
// terminal, the Windows console window, the browser page: its host). The
// program's writes go to the screen; lines are read through the line editor
// with the run's history; a refused key beeps, at a line and at a key wait
// alike. The console keeps the row of the last text, which the hand-back
// leaves the cursor below, and puts a fatal report where it shows: a line of
// the screen where reports share it, else below the text for the caller to
// write there.
//
// The host is handed back once, by restore() or when the console goes.
class ScreenConsole : public Console,
                      private ConsoleScreen::LineKeys,
                      private ConsoleScreen::Observer {
public:
    // The colour table must outlive the console; the host comes taken.
    ScreenConsole(const ColourTable& colours, std::unique_ptr<ScreenHost> host);
    ~ScreenConsole() override;
    ScreenConsole(const ScreenConsole&) = delete;
    ScreenConsole& operator=(const ScreenConsole&) = delete;

    void clearScreen() override;
    void setColour(int slot) override { screen_.setColour(slot); }
    void moveCursor(int row, int column, bool visible) override {
        screen_.moveCursor(row, column, visible);
    }
    void writeText(const Text& text) override { screen_.writeText(text); }
    void writeLine(const Text& text) override { screen_.writeLine(text); }
    void readLineInto(Text& line) override;
    Text waitKey() override;
    void makeRoomForReport() override;
    bool showReport(const Text& line) override;

    // Draws the screen out now, the cursor placed.
    void draw() override { host_->draw(screen_, true); }
    // Hands the host back now (what is drawn so far written out, its modes
    // undone); later calls do nothing.
    void restore();

private:
    // The keys of a line being read.
    Key awaitKey() override;
    void refuseKey() override { host_->beep(); }
    void dropTypedAhead() override { host_->dropTypedAhead(); }
    bool inputCanEnd() const override { return host_->inputCanEnd(); }

    // The screen, as it is laid out: the restore row follows its text.
    void textPlaced(int row) override;
    void scrolling() override;

    ConsoleScreen screen_;
    LineHistory history_;
    std::unique_ptr<ScreenHost> host_;
    bool reportsShareScreen_;
    bool restored_ = false;
    int lastTextRow_ = 0;  // the lowest row with text; the hand-back leaves the cursor below it
};

}  // namespace volmi
