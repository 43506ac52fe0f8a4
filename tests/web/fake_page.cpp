/*
 * Stands in for the browser page in host tests: one static State feeds scripted keys to the page
 * functions and records what they are given. A test queues keys, runs the console and then
 * inspects the State. The State lasts as long as the process, so what one test leaves reaches the
 * next unless reset runs between them.
 */
#include "tests/web/fake_page.h"

#include "web/browser_key.h"
#include "web/page_bridge.h"

namespace volmi {
namespace fake_page {

State& state() {
    static State instance;
    return instance;
}

void reset() { state() = State{}; }

// The multiple of KeyKindStep tells the kind: 0 for a character, 1 for a control key, 2 for a
// special key.
int character(char32_t codePoint) { return static_cast<int>(codePoint); }
int control(unsigned char code) { return KeyKindStep + code; }
int special(unsigned char scanCode) { return 2 * KeyKindStep + scanCode; }

void type(const std::string& ascii) {
    for (const char c : ascii)
        state().keys.push_back(c == '\r' ? control(13) : character(static_cast<unsigned char>(c)));
}

}  // namespace fake_page

namespace page {

using fake_page::state;

void drawRow(int row, const char* html) {
    state().drawn.emplace_back(row, html);
    state().rows[static_cast<std::size_t>(row)] = html;
}

int takeKey() {
    // No packed key is negative, so waitKey can tell an empty queue from a key.
    if (state().keys.empty()) return -1;
    const int key = state().keys.front();
    state().keys.pop_front();
    return key;
}

int waitKey() {
    ++state().waits;
    const int key = takeKey();
    if (key < 0) throw fake_page::NoKeyLeft{};
    return key;
}

void discardKeys() {
    state().keys.clear();
    ++state().discards;
}

void beep() { ++state().beeps; }
void speak(const char* text) { state().spoken.emplace_back(text); }
void showLine(const char* text, int cursor) {
    state().line = text;
    state().lineCursor = cursor;
    ++state().lineShows;
}
void resetTranscript() { state().transcript.clear(); }

bool appendTranscript(const char* data, std::size_t size) {
    // A piece that does not fit is refused whole; one that fills the room exactly still goes in.
    if (state().transcript.size() + size > state().room) return false;
    state().transcript.append(data, size);
    return true;
}

void localDateTime(int fields[6]) {
    for (std::size_t i = 0; i < 6; ++i) fields[i] = state().now[i];
}

}  // namespace page
}  // namespace volmi
