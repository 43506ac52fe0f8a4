#include "presentation/screen_console.h"

#include <new>
#include <utility>

#include "platform/program_exit.h"

namespace volmi {

ScreenConsole::ScreenConsole(const ColourTable& colours, std::unique_ptr<ScreenHost> host)
    : screen_(colours, this),
      host_(std::move(host)),
      reportsShareScreen_(host_->reportsShareScreen()) {}

ScreenConsole::~ScreenConsole() { restore(); }

void ScreenConsole::restore() {
    if (restored_) return;
    restored_ = true;
    try {
        host_->draw(screen_, false);
    } catch (const ProgramExit&) {
        // The output is gone; the modes can still be set back.
    } catch (const std::bad_alloc&) {
        // No memory left to draw the last of the screen; the hand-back needs none.
    }
    host_->release();
}

void ScreenConsole::clearScreen() {
    screen_.clear();
    lastTextRow_ = 0;
    host_->setRestoreRow(0);
}

void ScreenConsole::readLineInto(Text& line) {
    host_->waitBegins(screen_);
    screen_.readLineInto(line, history_, *this);
}

Text ScreenConsole::waitKey() {
    host_->waitBegins(screen_);
    for (;;) {
        const Key key = awaitKey();
        if (key.kind != Key::Kind::Refused) return key.asText();
        refuseKey();
    }
}

Key ScreenConsole::awaitKey() {
    for (;;) {
        if (const std::optional<Key> key = host_->nextKey(screen_, -1)) return *key;
    }
}

void ScreenConsole::textPlaced(int row) {
    if (row > lastTextRow_) {
        lastTextRow_ = row;
        host_->setRestoreRow(lastTextRow_);
    }
}

void ScreenConsole::scrolling() {
    host_->scrolling(screen_);
    if (lastTextRow_ > 1) host_->setRestoreRow(--lastTextRow_);
}

void ScreenConsole::makeRoomForReport() {
    screen_.endPartRow();
    host_->draw(screen_, false);
    host_->placeReportRow(screen_.row());
    if (!reportsShareScreen_) return;
    // The report's own line end moves the cursor down, as a line of ours
    // would; the report itself is not in the screen, and is left alone.
    textPlaced(screen_.row());
    if (screen_.lineEndedOutside() && lastTextRow_ > 1) host_->setRestoreRow(--lastTextRow_);
}

bool ScreenConsole::showReport(const Text& line) {
    if (!reportsShareScreen_) {
        makeRoomForReport();
        return false;
    }
    // Standard error is this same screen: the report is a line of it, shown
    // again by every redraw.
    screen_.endPartRow();
    screen_.writeLine(line);
    host_->draw(screen_, false);
    return true;
}

}  // namespace volmi
