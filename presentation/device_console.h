#pragma once
#include "presentation/colour_table.h"
#include "presentation/console_screen.h"
#include "presentation/screen_console.h"

namespace volmi {

// What the consoles that draw their screen out to a device of the host (the
// Unix terminal's, the Windows console window's) keep alike: the row of the
// last text, which the device's restore places the cursor below on the way
// out; where a report goes (a line of the screen, where standard error
// writes to the same screen, else below the text for the host to write);
// and the hand-back, once.
//
// A console that derives from it calls start() once its device is taken and
// restore() from its destructor.
class DeviceConsole : public ScreenConsole, private ConsoleScreen::Observer {
public:
    void clearScreen() override;
    void makeRoomForReport() override;
    bool showReport(const Text& line) override;

    // Hands the device back now (what is drawn so far written out, its modes
    // undone); later calls do nothing.
    void restore();

protected:
    explicit DeviceConsole(const ColourTable& colours) : ScreenConsole(colours, this) {}

    // The device was taken: from now on restore() hands it back.
    void taken(bool reportsShareScreen);

    // The screen is too small for the program's screens: its notice stands
    // in their place and the restore row is the notice's, not the text's.
    void setTooSmall(bool tooSmall) { tooSmall_ = tooSmall; }
    bool tooSmall() const { return tooSmall_; }
    int lastTextRow() const { return lastTextRow_; }
    bool reportsShareScreen() const { return reportsShareScreen_; }

    // The copy, as it is laid out: the restore row follows its text.
    void textPlaced(int row) override;
    void scrolling() override;

    // What the device lacks of the screen, written out for a report or the
    // hand-back; the cursor left where it stands.
    virtual void drawOut() = 0;
    // The cursor to the start of the row below the text, for a report that
    // the host writes there (before the report is known to share the screen).
    virtual void moveToReportRow() = 0;
    // A report shared the screen and ended its own line there.
    virtual void reportLineEnded() {}
    virtual void setDeviceRestoreRow(int row) = 0;
    virtual void releaseDevice() = 0;

private:
    void noteRestoreRow(int row);

    bool taken_ = false;
    bool restored_ = false;
    bool tooSmall_ = false;
    bool reportsShareScreen_ = false;
    int lastTextRow_ = 0;  // the lowest row with text; the restore leaves the cursor below it
};

}  // namespace volmi
