#include "web/web_console.h"

#include <algorithm>

#include "web/browser_key.h"
#include "web/page_bridge.h"
#include "web/row_html.h"

namespace volmi {
namespace {

constexpr int Rows = ConsoleScreen::Rows;
constexpr int Columns = ConsoleScreen::Columns;

WebConsole* activeConsole = nullptr;

}  // namespace

WebConsole::WebConsole(const ColourTable& colours) : screen_(colours) { activeConsole = this; }

WebConsole::~WebConsole() {
    if (activeConsole == this) activeConsole = nullptr;
}

WebConsole* WebConsole::active() { return activeConsole; }

void WebConsole::clearScreen() { screen_.clear(); }

void WebConsole::setColour(int slot) { screen_.setColour(slot); }

void WebConsole::moveCursor(int row, int column, bool visible) { screen_.moveCursor(row, column, visible); }

void WebConsole::writeText(const Text& text) { screen_.writeText(text); }

void WebConsole::writeLine(const Text& text) { screen_.writeLine(text); }

// The report takes a row of its own below the text, as at the terminal.
void WebConsole::makeRoomForReport() { screen_.endPartRow(); }

int WebConsole::shownCursorCell() const {
    const ConsoleScreen::Cursor cursor = screen_.cursor();
    if (!cursor.visible) return -1;
    return (cursor.row - 1) * Columns + std::min(cursor.column, Columns) - 1;
}

void WebConsole::flush() {
    const int cursor = shownCursorCell();
    if (cursor != drawnCursorCell_) {
        if (drawnCursorCell_ >= 0) screen_.markRowChanged(drawnCursorCell_ / Columns + 1);
        if (cursor >= 0) screen_.markRowChanged(cursor / Columns + 1);
        drawnCursorCell_ = cursor;
    }
    for (int row = 1; row <= Rows; ++row) {
        if (!screen_.rowChanged(row)) continue;
        const bool cursorHere = cursor >= 0 && cursor / Columns + 1 == row;
        page::drawRow(row, rowHtml(screen_, row, cursorHere ? cursor % Columns + 1 : 0, screen_.colour()).c_str());
        screen_.markRowDrawn(row);
    }
}

Key WebConsole::awaitKey() {
    flush();
    int packed = page::takeKey();
    if (packed < 0) packed = page::waitKey();
    return keyFromPage(packed);
}

void WebConsole::refuseKey() { page::beep(); }

void WebConsole::dropTypedAhead() { page::discardKeys(); }

Text WebConsole::pollKey() {
    flush();
    for (;;) {
        const int packed = page::takeKey();
        if (packed < 0) return Text();
        const Key key = keyFromPage(packed);
        if (key.kind != Key::Kind::Refused) return key.asPolledText();
        page::beep();
    }
}

Text WebConsole::waitKey() {
    for (;;) {
        const Key key = awaitKey();
        if (key.kind != Key::Kind::Refused) return key.asPolledText();
        page::beep();
    }
}

void WebConsole::readLineInto(Text& line) { line = screen_.readLine(history_, *this); }

}  // namespace volmi
