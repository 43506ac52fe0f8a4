#include "unix/key_decoder.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "presentation/cp437.h"

namespace volmi {
namespace {

using Result = KeyDecoder::Result;
using Status = Result::Status;

// A key's code by the number or the byte that names it in a sequence.
struct CodeOf {
    int name;
    unsigned char code;
};

// "ESC [ final" and "ESC O final" (xterm): the cursor keys, Home, End and F1-F4.
// clang-format off
constexpr CodeOf codesByFinalByte[] = {
    {'A', scan::Up},   {'B', scan::Down},     {'C', scan::Right},    {'D', scan::Left},
    {'H', scan::Home}, {'F', scan::End},
    {'P', scan::F1},   {'Q', scan::F1 + 1},   {'R', scan::F1 + 2},   {'S', scan::F1 + 3},
};
// clang-format on

// "ESC [ n ~" (vt220): the editing keys and F1-F12 by the number n. The
// function keys' numbers leave gaps at 16 and 22.
constexpr CodeOf codesByTildeNumber[] = {
    {1, scan::Home},    {2, scan::Insert},   {3, scan::Delete},  {4, scan::End},
    {5, scan::PageUp},  {6, scan::PageDown}, {7, scan::Home},    {8, scan::End},
    {11, scan::F1},     {12, scan::F1 + 1},  {13, scan::F1 + 2}, {14, scan::F1 + 3},
    {15, scan::F1 + 4}, {17, scan::F1 + 5},  {18, scan::F1 + 6}, {19, scan::F1 + 7},
    {20, scan::F1 + 8}, {21, scan::F1 + 9},  {23, scan::F11},    {24, scan::F12},
};

// "ESC [ [ letter" (the Linux console): F1-F5.
constexpr CodeOf linuxConsoleFunctionKeys[] = {
    {'A', scan::F1},     {'B', scan::F1 + 1}, {'C', scan::F1 + 2},
    {'D', scan::F1 + 3}, {'E', scan::F1 + 4},
};

template <std::size_t N>
unsigned char codeIn(const CodeOf (&table)[N], int name) {
    for (const CodeOf& entry : table) {
        if (entry.name == name) return entry.code;
    }
    return scan::Unknown;
}

bool isParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

Result keyOf(Key::Kind kind, unsigned char code, std::size_t consumed) {
    return {Status::Key, Key{kind, code}, consumed};
}
Result special(unsigned char code, std::size_t consumed) {
    return keyOf(Key::Kind::Special, code, consumed);
}
Result refused(std::size_t consumed) { return keyOf(Key::Kind::Refused, 0, consumed); }
// Esc as a key of its own; what follows it is decoded afresh.
Result escAlone() { return keyOf(Key::Kind::Control, 27, 1); }

Result needMore() { return {Status::NeedMore, Key{}, 0}; }
Result dropped(std::size_t consumed) { return {Status::Dropped, Key{}, consumed}; }

// An X10 mouse report, left on by another program: ESC [ M, then a byte of
// the button and one of each coordinate (any values, each 32 more than its
// number). Typed, the three bytes would be characters of the line.
constexpr std::size_t MouseReportSize = 6;

// A prefix that may still grow waits for more bytes, until the short wait
// has passed (`final`); then it is what `decided` says.
Result unlessFinal(bool final, Result decided) { return final ? decided : needMore(); }

// The longest of the terminal's key strings that begins the bytes. A
// longer one that the bytes so far begin waits for more.
std::optional<Result> matchKeyString(const std::vector<KeyString>& keyStrings,
                                     std::string_view bytes, bool final) {
    const KeyString* best = nullptr;
    bool longerMayMatch = false;
    for (const KeyString& ks : keyStrings) {
        if (ks.sequence.size() <= bytes.size()) {
            if (bytes.compare(0, ks.sequence.size(), ks.sequence) == 0 &&
                (best == nullptr || ks.sequence.size() > best->sequence.size())) {
                best = &ks;
            }
        } else if (ks.sequence.compare(0, bytes.size(), bytes) == 0) {
            longerMayMatch = true;
        }
    }
    if (longerMayMatch && !final) return needMore();
    if (best != nullptr) return special(best->code, best->sequence.size());
    return std::nullopt;
}

// "ESC [ [ letter", at `bytes` that begin with "ESC [ [".
Result decodeLinuxConsoleKey(std::string_view bytes, bool final) {
    if (bytes.size() < 4) return unlessFinal(final, special(scan::Unknown, 3));
    return special(codeIn(linuxConsoleFunctionKeys, bytes[3]), 4);
}

// CSI (ESC [) or SS3 (ESC O): parameter bytes, intermediate bytes, one final
// byte. SS3 as terminals send it has at most digits and ';' before its final
// byte, so one parse serves both. Only the first number is kept.
Result decodeControlSequence(std::string_view bytes, bool final) {
    const char introducer = bytes[1];
    if (introducer == '[' && bytes.size() > 2 && bytes[2] == 'M') {
        if (bytes.size() < MouseReportSize) return unlessFinal(final, dropped(bytes.size()));
        return dropped(MouseReportSize);
    }
    std::size_t pos = 2;
    int firstParameter = 0;
    bool inFirst = true;
    while (pos < bytes.size() && isParameterByte(static_cast<unsigned char>(bytes[pos]))) {
        const char c = bytes[pos];
        if (c >= '0' && c <= '9' && inFirst && firstParameter < 1000) {
            firstParameter = firstParameter * 10 + (c - '0');
        } else {
            inFirst = false;
        }
        ++pos;
    }
    while (pos < bytes.size() && isIntermediateByte(static_cast<unsigned char>(bytes[pos]))) ++pos;
    if (pos == bytes.size()) return unlessFinal(final, special(scan::Unknown, pos));
    if (introducer == '[' && pos == 2 && bytes[pos] == '[')
        return decodeLinuxConsoleKey(bytes, final);

    const auto finalByte = static_cast<unsigned char>(bytes[pos]);
    // Not a sequence after all: Esc alone; the rest are keys of their own.
    if (!isFinalByte(finalByte)) return escAlone();
    return special(codeOfCsiFinal(static_cast<char>(finalByte), firstParameter), pos + 1);
}

Result decodeEscape(const std::vector<KeyString>& keyStrings, std::string_view bytes, bool final) {
    // The terminal's own key strings come before the general forms.
    if (const std::optional<Result> match = matchKeyString(keyStrings, bytes, final)) return *match;
    if (bytes.size() == 1) return unlessFinal(final, escAlone());
    if (bytes[1] == '[' || bytes[1] == 'O') return decodeControlSequence(bytes, final);
    // Esc followed by anything else is Esc, then that key.
    return escAlone();
}

// A character of more than one byte, to its code page 437 byte.
Result decodeUtf8Character(std::string_view bytes, bool final) {
    char32_t cp = 0;
    const int used = decodeUtf8(bytes.data(), bytes.size(), cp);
    if (used == 0) return unlessFinal(final, refused(bytes.size()));
    if (used < 0) return refused(1);
    const int byte = typedCharacterToCp437(cp);
    const auto length = static_cast<std::size_t>(used);
    if (byte < 0) return refused(length);
    return keyOf(Key::Kind::Character, static_cast<unsigned char>(byte), length);
}

}  // namespace

unsigned char codeOfCsiFinal(char final, int firstParameter) {
    if (final == '~') return codeIn(codesByTildeNumber, firstParameter);
    return codeIn(codesByFinalByte, final);
}

KeyDecoder::KeyDecoder(std::vector<KeyString> keyStrings, bool utf8)
    : keyStrings_(std::move(keyStrings)), utf8_(utf8) {}

KeyDecoder::Result KeyDecoder::decode(std::string_view bytes, bool final) const {
    if (bytes.empty()) return {Status::Empty, Key{Key::Kind::Refused, 0}, 0};
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == control::Esc) return decodeEscape(keyStrings_, bytes, final);
    if (first < 0x20 || first == 0x7F) return keyOf(Key::Kind::Control, first, 1);
    if (first < 0x80 || !utf8_) return keyOf(Key::Kind::Character, first, 1);
    return decodeUtf8Character(bytes, final);
}

}  // namespace volmi
