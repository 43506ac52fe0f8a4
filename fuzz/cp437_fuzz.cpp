// Code page 437 against UTF-8. The input is taken twice: as a code page 437
// text, which must reach the display without a control character and come
// back as the same bytes; and as UTF-8 typed at a terminal, which must decode
// without fault, character by character as it was encoded, and never to a
// control byte from a glyph.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "presentation/cp437.h"
#include "streams/display_encoding.h"

namespace volmi::fuzz {
namespace {

// Byte 0x00 shows as a blank, so it comes back as one; every other byte is
// its own glyph.
unsigned char roundTripOf(unsigned char byte) { return byte == 0x00 ? ' ' : byte; }

void checkEveryByteOnce() {
    static const bool checked = [] {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const char32_t cp = cp437ToCodePoint(byte);
            require(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0),
                    "every byte shows as a glyph");
            require(codePointToCp437(cp) == roundTripOf(byte),
                    "every byte's glyph maps back to the byte");
        }
        return true;
    }();
    (void)checked;
}

void checkAsCp437Text(const Text& text) {
    const std::string utf8 = cp437ToUtf8(text);
    require(DisplayEncoder::utf8().encode(text) == utf8,
            "the display encoder writes the same UTF-8");

    // The UTF-8 is well formed, one glyph per byte, and holds no control character.
    std::size_t pos = 0;
    for (char c : text) {
        char32_t cp = 0;
        const int used = decodeUtf8(utf8.data() + pos, utf8.size() - pos, cp);
        require(used > 0, "the display text is well-formed UTF-8");
        require(cp == cp437ToCodePoint(static_cast<unsigned char>(c)),
                "each byte gives its own glyph");
        pos += static_cast<std::size_t>(used);
    }
    require(pos == utf8.size(), "the display text holds nothing more");
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        require(byte >= 0x20 && byte != 0x7F, "no control byte reaches the display");
    }

    Text expected;
    Text typedBack;  // typed, a control byte's glyph is dropped
    for (char c : text) {
        const unsigned char back = roundTripOf(static_cast<unsigned char>(c));
        expected += static_cast<char>(back);
        if (back >= 0x20 && back != 0x7F) typedBack += static_cast<char>(back);
    }
    require(utf8ToCp437(utf8) == expected, "code page 437 to UTF-8 and back gives the same bytes");
    require(DisplayEncoder::utf8().decode(utf8) == typedBack,
            "the display decoder gives the same bytes, control bytes' glyphs dropped");

    // Outside UTF-8 the bytes pass unchanged, but a control byte is never sent.
    const std::string plain = DisplayEncoder::bytes().encode(text);
    require(plain.size() == text.size(), "outside UTF-8 one byte is shown per byte");
    for (char c : plain) {
        const auto byte = static_cast<unsigned char>(c);
        require(byte >= 0x20 && byte != 0x7F, "no control byte is sent outside UTF-8");
    }
    require(DisplayEncoder::bytes().decode(text) == text,
            "outside UTF-8 typed bytes pass unchanged");
}

void checkAsTypedUtf8(const std::string& typed) {
    const Text text = DisplayEncoder::utf8().decode(typed);
    require(text.size() <= typed.size(), "decoding never makes more bytes than it read");

    // Character by character: a well-formed character re-encodes to its own bytes.
    Text expected;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        char32_t cp = 0;
        const int used = decodeUtf8(typed.data() + pos, typed.size() - pos, cp);
        require(used >= -1 && used <= 4, "decodeUtf8 gives -1..4");
        require(used <= 0 || static_cast<std::size_t>(used) <= typed.size() - pos,
                "a character lies within the bytes");
        if (used <= 0) {
            ++pos;
            continue;
        }
        std::string again;
        appendUtf8(again, cp);
        require(typed.compare(pos, static_cast<std::size_t>(used), again) == 0,
                "a decoded character is its own bytes");
        const int byte = cp < 0x80 ? static_cast<int>(cp) : codePointToCp437(cp);
        require(byte >= -1 && byte <= 0xFF, "a code point maps to a byte or to none");
        // Typed, a glyph that stands for a control byte is no character.
        const bool controlGlyph = cp >= 0x80 && byte >= 0 && (byte < 0x20 || byte == 0x7F);
        if (byte >= 0 && !controlGlyph) expected += static_cast<char>(byte);
        pos += static_cast<std::size_t>(used);
    }
    require(text == expected, "typed UTF-8 becomes its characters' bytes");
}

}  // namespace
}  // namespace volmi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    volmi::fuzz::checkEveryByteOnce();
    volmi::fuzz::checkAsCp437Text(bytes);
    volmi::fuzz::checkAsTypedUtf8(bytes);
    return 0;
}
