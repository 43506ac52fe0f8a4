/*
 * Translates between code page 437 bytes, Unicode code points and UTF-8. The glyph arrays feed
 * Cp437Tables, built once, which holds the code point and the UTF-8 form of each byte and a sorted
 * list for the way back. Output looks its bytes up directly. Input is decoded by decodeUtf8 and
 * then mapped by one of two functions, one for text in general and a stricter one for typed text.
 * Input that is malformed or has no byte in the code page is dropped silently.
 */
#include "presentation/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace volmi {
namespace {

// What the PC shows for the control bytes: their glyphs, never control
// characters that a terminal would obey instead of showing.
// clang-format off
constexpr char32_t ControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// clang-format on
constexpr char32_t HouseGlyph = 0x2302;  // byte 0x7F

// The upper half, bytes 0x80-0xFF: accented letters, Greek, the box and
// block characters and the mathematical signs. The program's own table, so
// that no edition needs the system's converters.
// clang-format off
constexpr char32_t UpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};
// clang-format on
static_assert(UpperHalf[0xC9 - 0x80] == 0x2554 && UpperHalf[0xCD - 0x80] == 0x2550 &&
                  UpperHalf[0xBB - 0x80] == 0x2557 && UpperHalf[0xBA - 0x80] == 0x2551 &&
                  UpperHalf[0xC8 - 0x80] == 0x255A && UpperHalf[0xBC - 0x80] == 0x255D,
              "the six double-line box characters of the screens");

struct Cp437Tables {
    std::array<char32_t, 256> toUnicode{};
    std::array<Utf8Form, 256> toUtf8{};
    // (code point, byte) for bytes 1-255, in code point order; where two
    // bytes share a code point the lower byte comes first and wins.
    std::array<std::pair<char32_t, unsigned char>, 255> fromUnicode{};

    Cp437Tables() {
        for (int byte = 0; byte < 256; ++byte) {
            char32_t cp = 0;
            if (byte < 0x20) cp = ControlGlyphs[byte];
            else if (byte == 0x7F) cp = HouseGlyph;
            else if (byte < 0x80) cp = static_cast<char32_t>(byte);
            else cp = UpperHalf[byte - 0x80];
            const auto index = static_cast<std::size_t>(byte);
            toUnicode[index] = cp;
            std::string form;
            appendUtf8(form, cp);
            Utf8Form& utf8 = toUtf8[index];
            // All the code points here lie below 0x10000, so a form takes at most three bytes.
            utf8.size = static_cast<unsigned char>(std::min(form.size(), sizeof utf8.bytes));
            std::copy_n(form.begin(), utf8.size, utf8.bytes);
            // Byte 0 is left out because it shows as a blank: with it in the list, U+0020 would
            // map back to 0 instead of 0x20.
            if (byte != 0) fromUnicode[index - 1] = {cp, static_cast<unsigned char>(byte)};
        }
        std::sort(fromUnicode.begin(), fromUnicode.end());
    }
};

// Built on the first call, which the language makes safe for threads that arrive together; later
// calls only read it.
const Cp437Tables& tables() {
    static const Cp437Tables instance;
    return instance;
}

}  // namespace

// Control bytes give their glyphs: 3 becomes U+2665, not U+0003.
char32_t cp437ToCodePoint(unsigned char byte) { return tables().toUnicode[byte]; }

// Returns the byte, or -1 when the page has none. The list holds glyphs for the control bytes, so
// U+2022 gives 7 while U+0007 itself gives -1.
int codePointToCp437(char32_t codePoint) {
    const auto& table = tables().fromUnicode;
    // Paired with byte 0, the value searched for sorts before every entry of the same code point,
    // so the search stops at the first of them.
    const auto found = std::lower_bound(table.begin(), table.end(),
                                        std::make_pair(codePoint, static_cast<unsigned char>(0)));
    return found == table.end() || found->first != codePoint ? -1 : found->second;
}

// ASCII keeps its value, control characters included, so Enter stays 13.
int typedCharacterToCp437(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    const int byte = codePointToCp437(codePoint);
    // A glyph that maps to a control byte is refused: U+2665 would give 3, the code that Ctrl+C
    // types. The -1 for a character not found is below 0x20 too and stays -1.
    return byte < 0x20 || byte == 0x7F ? -1 : byte;
}

const std::array<Utf8Form, 256>& cp437Utf8Forms() { return tables().toUtf8; }

// Expects a valid code point: surrogates and values past U+10FFFF are not checked for here, as
// decodeUtf8 does.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+2554 becomes E2 95 94: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp437ToUtf8(const Text& text) {
    const auto& forms = cp437Utf8Forms();
    std::string out;
    // Three bytes is the longest form in the table, so appending never has to reallocate.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative indexes where char is signed.
        const Utf8Form& form = forms[static_cast<unsigned char>(c)];
        out.append(form.bytes, form.size);
    }
    return out;
}

// Decodes one sequence and returns its length, 0 when the bytes end before it is complete, or -1
// when it is malformed. codePoint is written only on success.
int decodeUtf8(const char* bytes, std::size_t size, char32_t& codePoint) {
    if (size == 0) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    int length = 0;
    char32_t cp = 0;
    // clang-format off
    if (lead < 0x80) { codePoint = lead; return 1; }
    // C0 and C1 are not accepted as leads: they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07; }
    else return -1;
    // clang-format on
    for (int i = 1; i < length; ++i) {
        // Checked byte by byte, so E2 95 alone is incomplete, while E2 41 is malformed at once.
        if (static_cast<std::size_t>(i) >= size) return 0;
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return -1;
        cp = cp << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum goes by length: E0 80 AF decodes to 0x2F, below 0x800, and is refused.
    if (cp < minimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return -1;
    codePoint = cp;
    return length;
}

namespace {

// Appends to what out holds. The mapping is a template argument, so both conversions share this
// loop.
template <int (*ToCp437)(char32_t)>
void appendUtf8AsCp437(Text& out, const char* utf8, std::size_t size) {
    std::size_t pos = 0;
    while (pos < size) {
        // ASCII keeps its byte, control characters included: a run of it is
        // appended at once.
        std::size_t ascii = pos;
        while (ascii < size && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
        out.append(utf8 + pos, ascii - pos);
        pos = ascii;
        if (pos == size) break;
        char32_t cp = 0;
        const int used = decodeUtf8(utf8 + pos, size - pos, cp);
        // Skips a single byte and tries again, so the text after a bad sequence survives: C3 41
        // still gives "A". A sequence cut off at the end is dropped as well, so a caller that
        // reads in pieces must hold its tail back.
        if (used <= 0) {
            ++pos;
            continue;
        }
        pos += static_cast<std::size_t>(used);
        const int byte = ToCp437(cp);
        if (byte >= 0) out += static_cast<char>(byte);
    }
}

}  // namespace

// Accepts the glyphs of control bytes: U+2665 becomes byte 3.
Text utf8ToCp437(const std::string& utf8) {
    Text out;
    appendUtf8AsCp437<codePointToCp437>(out, utf8.data(), utf8.size());
    return out;
}

// Here U+2665 is dropped, while a real control character in the input stays.
void appendTypedUtf8AsCp437(Text& out, const char* utf8, std::size_t size) {
    appendUtf8AsCp437<typedCharacterToCp437>(out, utf8, size);
}

}  // namespace volmi
