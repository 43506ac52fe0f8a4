#pragma once
#include <cstddef>

#include "engine/text.h"

namespace volmi {

// PC scan codes, given as the second byte of a key without a character.
namespace scan {
constexpr unsigned char F1 = 0x3B;  // F1..F10 are 0x3B..0x44
constexpr unsigned char F11 = 0x85;
constexpr unsigned char F12 = 0x86;
constexpr unsigned char Home = 0x47;
constexpr unsigned char Up = 0x48;
constexpr unsigned char PageUp = 0x49;
constexpr unsigned char Left = 0x4B;
constexpr unsigned char Right = 0x4D;
constexpr unsigned char End = 0x4F;
constexpr unsigned char Down = 0x50;
constexpr unsigned char PageDown = 0x51;
constexpr unsigned char Insert = 0x52;
constexpr unsigned char Delete = 0x53;
constexpr unsigned char Unknown = 0x00;  // a sequence that names no key we know
}  // namespace scan

// The control bytes the program gives a meaning to, as keys and in input.
namespace control {
constexpr unsigned char CtrlC = 0x03;  // the break
constexpr unsigned char CtrlD = 0x04;  // the end of input, on an empty line
constexpr unsigned char CtrlH = 0x08;  // Backspace on some terminals
constexpr unsigned char CtrlL = 0x0C;  // draw the screen again
constexpr unsigned char CtrlU = 0x15;  // erase the line
constexpr unsigned char CtrlZ = 0x1A;  // stop the program (Unix); the end of input (Windows)
constexpr unsigned char Esc = 0x1B;
constexpr unsigned char Del = 0x7F;  // Backspace on most terminals
}  // namespace control

// Every key without a character that a keyboard can send, by its name as a
// web page's key events give it. The browser's page takes this table from
// the program at start; the other editions name the same constants.
struct NamedScanCode {
    const char* name;
    unsigned char code;
};
// clang-format off
constexpr NamedScanCode NamedScanCodes[] = {
    {"F1", scan::F1},         {"F2", scan::F1 + 1},      {"F3", scan::F1 + 2},         {"F4", scan::F1 + 3},
    {"F5", scan::F1 + 4},     {"F6", scan::F1 + 5},      {"F7", scan::F1 + 6},         {"F8", scan::F1 + 7},
    {"F9", scan::F1 + 8},     {"F10", scan::F1 + 9},     {"F11", scan::F11},           {"F12", scan::F12},
    {"Home", scan::Home},     {"ArrowUp", scan::Up},     {"PageUp", scan::PageUp},     {"ArrowLeft", scan::Left},
    {"ArrowRight", scan::Right}, {"End", scan::End},     {"ArrowDown", scan::Down},    {"PageDown", scan::PageDown},
    {"Insert", scan::Insert}, {"Delete", scan::Delete},
};
// clang-format on

struct Key {
    enum class Kind {
        Character,  // a printable code page 437 byte in `code`
        Control,    // a raw control byte (0x00-0x1F, 0x7F, Esc alone) in `code`
        Special,    // a key without a character: scan code in `code`
        Refused,    // a typed character without a code page 437 form, or a malformed byte
    };
    Kind kind;
    unsigned char code;

    // The text that waitKey gives: one byte, or 0 and the scan code. Enter
    // (CR or LF) gives code 13. Refused keys give the empty text.
    Text asText() const;
    bool operator==(const Key& other) const { return kind == other.kind && code == other.code; }
};

}  // namespace volmi
