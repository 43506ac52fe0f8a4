#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace volmi::fake_page {

// What the page side (web/page_bridge.h) holds in the host tests: scripted
// keys in, drawn rows, beeps and the transcript out. A key wait with no key
// left fails the test by throwing NoKeyLeft.
struct NoKeyLeft {};

struct State {
    std::deque<int> keys;
    std::vector<std::pair<int, std::string>> drawn;  // (row, html), in the order drawn
    std::array<std::string, 26> rows;                // the last html of each row 1-25
    int beeps = 0;
    std::vector<std::string> spoken;  // what the page was given for screen readers, in order
    std::string line;                 // the line being read as last shown to the page
    int lineCursor = -1;              // its cursor, -1 when no line is read
    int lineShows = 0;                // how often the page was told of it
    int discards = 0;
    int waits = 0;  // key waits that found no key typed ahead
    std::string transcript;
    std::size_t room = 1 << 20;
    std::array<int, 6> now{2024, 12, 21, 10, 35, 42};
};

State& state();
void reset();

// Packed keys as page.js sends them.
int character(char32_t codePoint);
int control(unsigned char code);
int special(unsigned char scanCode);
void type(const std::string& ascii);  // each byte a character key; '\r' is Enter

}  // namespace volmi::fake_page
