#pragma once
#include "engine/text.h"

namespace volmi {

// The program's only way to the user: an 80 x 25 PC text screen and its
// keyboard. Rows and columns count from 1. Texts are code page 437 bytes.
//
// The ends of a run that the keyboard brings (the break key while a line is
// read, input closed, output closed) are thrown as ProgramExit
// (platform/program_exit.h), never returned as text.
class Console {
public:
    virtual ~Console() = default;

    virtual void clearScreen() = 0;
    // Foreground from the given slot of the colour table; background black.
    virtual void setColour(int slot) = 0;
    virtual void moveCursor(int row, int column, bool visible) = 0;
    virtual void writeText(const Text& text) = 0;
    virtual void writeLine(const Text& text) = 0;
    // One edited line of at most 255 characters, echoed, without its line end.
    Text readLine() {
        Text line;
        readLineInto(line);
        return line;
    }
    // The same, put in place of what `line` held, in its storage: a turn
    // reads into its working text, whose storage has grown to its lines.
    virtual void readLineInto(Text& line) = 0;
    // The next key, without echo, waiting for it as long as it takes. A key
    // without a character is two bytes: 0, then its code; Enter is code 13.
    virtual Text waitKey() = 0;

    // Reads and drops keys until Enter (code 13).
    void waitForEnter();

    // Before a report that goes to the user past the console (the fatal-error
    // report, one short line on standard error): writes out what is pending
    // and ends a partly written row, so that the report shows below the
    // screen's text on a line of its own, and counts the row it takes where
    // it shares the screen. Throws ProgramExit when the output is gone.
    virtual void makeRoomForReport() {}

    // The fatal-error report itself. A console whose screen is where reports
    // go too (a terminal that is also standard error) shows it as a line of
    // its own screen, so that a redraw shows it again, and returns true;
    // otherwise it makes room for it and returns false, and the caller sends
    // the line past the console. Throws ProgramExit when the output is gone.
    virtual bool showReport(const Text&) {
        makeRoomForReport();
        return false;
    }
};

}  // namespace volmi
