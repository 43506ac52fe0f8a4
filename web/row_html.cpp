/*
 * Builds a row's HTML in one pass from the first column to the last, with at most one span open at
 * a time. rowHtml closes the open span before it starts another, so spans never nest, and
 * appendGlyph escapes the characters that HTML would read as markup.
 */
#include "web/row_html.h"

#include "presentation/cp437.h"

namespace volmi {
namespace {

void appendGlyph(std::string& html, unsigned char character) {
    switch (character) {
        case '&': html += "&amp;"; return;
        case '<': html += "&lt;"; return;
        case '>': html += "&gt;"; return;
        default: appendUtf8(html, cp437ToCodePoint(character));
    }
}

void openSpan(std::string& html, int colour, bool cursor) {
    html += "<span class=\"fg";
    html += std::to_string(colour);
    if (cursor) html += " cursor";
    html += "\">";
}

}  // namespace

std::string rowHtml(const ConsoleScreen& screen, int row, int cursorColumn, int cursorColour) {
    std::string html;
    int open = -1;  // the colour of the span being filled, -1 for none
    for (int column = 1; column <= ConsoleScreen::Columns; ++column) {
        const auto character = static_cast<unsigned char>(screen.cells().at(row, column).character);
        if (column == cursorColumn) {
            if (open >= 0) html += "</span>";
            openSpan(html, cursorColour, true);
            appendGlyph(html, character);
            html += "</span>";
            // Makes the next column open a new span even in the colour used before the cursor:
            // three cells of colour 7 with the cursor on the second give three spans.
            open = -1;
            continue;
        }
        const int colour = screen.colourAt(row, column);
        if (colour != open) {
            if (open >= 0) html += "</span>";
            open = colour;
            openSpan(html, open, false);
        }
        appendGlyph(html, character);
    }
    if (open >= 0) html += "</span>";
    return html;
}

}  // namespace volmi
