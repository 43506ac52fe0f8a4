#include "web/web_console.h"

#include <algorithm>

#include "web/browser_key.h"
#include "web/page_bridge.h"
#include "web/row_html.h"

namespace volmi {
namespace {

constexpr int Rows = ConsoleScreen::Rows;
constexpr int Columns = ConsoleScreen::Columns;

}  // namespace

// The report takes a row of its own below the text, as at the terminal.
void WebConsole::makeRoomForReport() { screen().endPartRow(); }

int WebConsole::shownCursorCell() const {
    const ConsoleScreen::Cursor cursor = screen().cursor();
    if (!cursor.visible) return -1;
    return (cursor.row - 1) * Columns + std::min(cursor.column, Columns) - 1;
}

void WebConsole::flush() {
    const int cursor = shownCursorCell();
    if (cursor != drawnCursorCell_) {
        if (drawnCursorCell_ >= 0) screen().markRowChanged(drawnCursorCell_ / Columns + 1);
        if (cursor >= 0) screen().markRowChanged(cursor / Columns + 1);
        drawnCursorCell_ = cursor;
    }
    for (int row = 1; row <= Rows; ++row) {
        if (!screen().rowChanged(row)) continue;
        const bool cursorHere = cursor >= 0 && cursor / Columns + 1 == row;
        page::drawRow(
            row, rowHtml(screen(), row, cursorHere ? cursor % Columns + 1 : 0, screen().colour())
                     .c_str());
        screen().markRowDrawn(row);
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

std::optional<Key> WebConsole::takeWaitingKey() {
    flush();
    const int packed = page::takeKey();
    if (packed < 0) return std::nullopt;
    return keyFromPage(packed);
}

}  // namespace volmi
