#pragma once
#include <cstddef>

namespace volmi {

// What the WebAssembly side asks of the page (web/page/page.js). Key values
// are packed by the page: kind * KeyKindStep + value (see browser_key.h).
namespace page {

// clang-format off
void drawRow(int row, const char* html);       // row 1-25, its HTML
int takeKey();                                 // the next waiting key, or -1 at once
int waitKey();                                 // the next key: an await until one comes
void discardKeys();                            // drops the keys typed ahead
void beep();                                   // a short tone
void speak(const char* text);                  // for screen readers: new text on the screen, UTF-8
void showLine(const char* text, int cursor);   // the line being read (UTF-8) and its cursor; -1: none
void resetTranscript();                        // VOLMI.OUT is created anew: empty
bool appendTranscript(const char* data, std::size_t size);  // false: no room left
void localDateTime(int fields[6]);             // year, month 1-12, day, hour, minute, second
// clang-format on

}  // namespace page
}  // namespace volmi
