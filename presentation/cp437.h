#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text.h"

namespace volmi {

// Code page 437 against Unicode. Bytes 0x01-0x1F and 0x7F map to their PC
// glyphs (smileys, card suits, arrows, the house), so no text of the program
// ever reaches a terminal as a control character. Byte 0x00 shows as a blank.
char32_t cp437ToCodePoint(unsigned char byte);

// The code page 437 byte of a code point, or -1 when it has none.
// Printable ASCII maps to itself; U+263A (smiley) maps to 0x01, and so on.
int codePointToCp437(char32_t codePoint);

// The UTF-8 form of one code page 437 byte: every glyph lies below U+10000,
// so three bytes at most.
struct Utf8Form {
    char bytes[3];
    unsigned char size;
};

// The UTF-8 forms of all 256 bytes, indexed by the byte. Built on first use;
// callers that encode much keep the reference rather than ask again.
const std::array<Utf8Form, 256>& cp437Utf8Forms();

// A whole text as UTF-8.
std::string cp437ToUtf8(const Text& text);

// The code page 437 byte that a typed character becomes, or -1 when it has
// none. The PC glyphs of the control bytes (U+263A for 0x01, U+25D9 for
// 0x0A, U+266A for 0x0D, U+2302 for 0x7F ...) have none either: typed, they
// would put a control code into the line, a line end in the middle of a
// transcript line. ASCII keeps its byte.
int typedCharacterToCp437(char32_t codePoint);

// UTF-8 to code page 437 as a screen shows it, every glyph to its byte;
// characters without a code page 437 form and malformed bytes are dropped.
Text utf8ToCp437(const std::string& utf8);
// What was typed in UTF-8, appended to out as code page 437: as
// utf8ToCp437, but each character through typedCharacterToCp437.
void appendTypedUtf8AsCp437(Text& out, const char* utf8, std::size_t size);

void appendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 character at the front of bytes. Returns the number of
// bytes it takes (1-4), 0 when bytes ends inside the character, and -1 for a
// malformed lead or continuation byte (then one byte is to be dropped).
int decodeUtf8(const char* bytes, std::size_t size, char32_t& codePoint);

}  // namespace volmi
