#include "presentation/device_console.h"

#include <new>

#include "platform/program_exit.h"

namespace volmi {

void DeviceConsole::taken(bool reportsShareScreen) {
    taken_ = true;
    reportsShareScreen_ = reportsShareScreen;
}

void DeviceConsole::restore() {
    if (restored_ || !taken_) return;
    restored_ = true;
    try {
        drawOut();
    } catch (const ProgramExit&) {
        // The output is gone; the modes can still be set back.
    } catch (const std::bad_alloc&) {
        // No memory left to draw the last of the screen; the hand-back needs none.
    }
    releaseDevice();
}

void DeviceConsole::noteRestoreRow(int row) {
    if (!tooSmall_) setDeviceRestoreRow(row);
}

void DeviceConsole::textPlaced(int row) {
    if (row > lastTextRow_) {
        lastTextRow_ = row;
        noteRestoreRow(lastTextRow_);
    }
}

void DeviceConsole::scrolling() {
    if (lastTextRow_ > 1) noteRestoreRow(--lastTextRow_);
}

void DeviceConsole::clearScreen() {
    ScreenConsole::clearScreen();
    lastTextRow_ = 0;
    noteRestoreRow(0);
}

void DeviceConsole::makeRoomForReport() {
    screen().endPartRow();
    drawOut();
    moveToReportRow();
    if (!reportsShareScreen_) return;
    // The report's own line end moves the cursor down, as a line of ours
    // would; the report itself is not in the screen, and is left alone.
    textPlaced(screen().row());
    if (screen().lineEndedOutside() && lastTextRow_ > 1) noteRestoreRow(--lastTextRow_);
    reportLineEnded();
}

bool DeviceConsole::showReport(const Text& line) {
    if (!reportsShareScreen_) {
        makeRoomForReport();
        return false;
    }
    // Standard error is this same screen: the report is a line of it, shown
    // again by every redraw.
    screen().endPartRow();
    screen().writeLine(line);
    drawOut();
    return true;
}

}  // namespace volmi
