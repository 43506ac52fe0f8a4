#include "web/web_console.h"

#include <algorithm>
#include <utility>

#include "presentation/cp437.h"
#include "web/browser_key.h"
#include "web/page_bridge.h"
#include "web/row_html.h"
#include "web/spoken_text.h"

namespace volmi {
namespace {

constexpr int Rows = ConsoleScreen::Rows;
constexpr int Columns = ConsoleScreen::Columns;

// The cell of the cursor (from 0); -1 when no cursor shows.
int shownCursorCell(const ConsoleScreen& screen) {
    const ConsoleScreen::Cursor cursor = screen.cursor();
    if (!cursor.visible) return -1;
    return (cursor.row - 1) * Columns + std::min(cursor.column, Columns) - 1;
}

}  // namespace

// The rows whose text changed since the page was last told, in screen order,
// apart by a blank, or joined where the text runs on from one row into the
// next (a word cut at column 80 is said whole); after a clear every row with
// text, so that a screen shown again as it was is said again.
void WebConsole::speakNewText(const ConsoleScreen& screen) {
    const bool cleared = spokenClears_ != screen.clears();
    std::string said;
    bool saidRunsOn = false;  // the last row said runs on into the next
    for (int row = 1; row <= Rows; ++row) {
        std::string text = spokenRow(screen, row);
        std::string& before = spokenRows_[static_cast<std::size_t>(row - 1)];
        if (!text.empty() && (cleared || text != before)) {
            if (!said.empty() && !saidRunsOn) said += ' ';
            said += text;
            saidRunsOn = rowRunsOn(screen, row);
        } else {
            saidRunsOn = false;
        }
        before = std::move(text);
    }
    spokenClears_ = screen.clears();
    if (!said.empty()) page::speak(said.c_str());
}

void WebConsole::draw(ConsoleScreen& screen, bool placeCursor) {
    static_cast<void>(placeCursor);
    const int cursor = shownCursorCell(screen);
    if (cursor != drawnCursorCell_) {
        if (drawnCursorCell_ >= 0) screen.markRowChanged(drawnCursorCell_ / Columns + 1);
        if (cursor >= 0) screen.markRowChanged(cursor / Columns + 1);
        drawnCursorCell_ = cursor;
    }
    for (int row = 1; row <= Rows; ++row) {
        if (!screen.rowChanged(row)) continue;
        const bool cursorHere = cursor >= 0 && cursor / Columns + 1 == row;
        page::drawRow(
            row,
            rowHtml(screen, row, cursorHere ? cursor % Columns + 1 : 0, screen.colour()).c_str());
        screen.markRowDrawn(row);
    }
    showLine(screen);
}

// The line being read, as the page's input mirrors it for screen readers.
void WebConsole::showLine(const ConsoleScreen& screen) {
    const LineEditor* editor = screen.lineBeingRead();
    std::string line;
    int cursor = -1;
    if (editor != nullptr) {
        for (const char character : editor->line())
            appendUtf8(line, cp437ToCodePoint(static_cast<unsigned char>(character)));
        cursor = static_cast<int>(editor->cursor());
    }
    if (line == shownLine_ && cursor == shownLineCursor_) return;
    shownLine_ = line;
    shownLineCursor_ = cursor;
    page::showLine(line.c_str(), cursor);
}

// The page's wait has no limit: a timeout other than 0 waits for the key.
std::optional<Key> WebConsole::nextKey(ConsoleScreen& screen, int timeoutMs) {
    draw(screen, true);
    int packed = page::takeKey();
    if (packed < 0 && timeoutMs != 0) packed = page::waitKey();
    if (packed < 0) return std::nullopt;
    return keyFromPage(packed);
}

void WebConsole::beep() { page::beep(); }

void WebConsole::dropTypedAhead() { page::discardKeys(); }

}  // namespace volmi
