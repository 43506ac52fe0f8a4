#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

struct Key {
    enum class Kind {
        Character,  // a printable code page 437 byte in `code`
        Control,    // a raw control byte (0x00-0x1F, 0x7F, Esc alone) in `code`
        Special,    // a key without a character: scan code in `code`
        Refused,    // a typed character without a code page 437 form, or a malformed byte
    };
    Kind kind;
    unsigned char code;

    // The text that pollKey gives: one byte, or 0 and the scan code. Enter
    // (CR or LF) gives code 13. Refused keys give the empty text.
    Text asPolledText() const;
    bool operator==(const Key& other) const { return kind == other.kind && code == other.code; }
};

// A key string of the terminal (from terminfo in keypad mode) and its code.
struct KeyString {
    std::string sequence;
    unsigned char code;
};

// Turns the bytes a terminal sends into keys. Pure: it knows the terminal's
// key strings but touches no file descriptor, so it is tested with byte strings.
class KeyDecoder {
public:
    KeyDecoder(std::vector<KeyString> keyStrings, bool utf8);

    struct Result {
        enum class Status { Key, NeedMore, Empty } status;
        Key key;
        std::size_t consumed;
    };

    // Decodes the first key of `bytes`. When `final` is false a prefix that
    // may still grow (a lone Esc, a part of a sequence or of a UTF-8
    // character) gives NeedMore; when true (the short wait passed with
    // nothing more) it is decided from what is there.
    Result decode(std::string_view bytes, bool final) const;

private:
    std::vector<KeyString> keyStrings_;
    bool utf8_;
};

// The code of a CSI or SS3 sequence that is not one of the terminal's key
// strings, by its final byte and first number (xterm and vt220 forms).
unsigned char codeOfCsiFinal(char final, int firstParameter);

}  // namespace volmi
