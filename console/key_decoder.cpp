/*
 * Splits raw terminal input into keys, one for each call of decode. Bytes that start with Esc are
 * tried against the terminal's own key strings, then as a CSI or SS3 sequence, and otherwise give
 * Esc alone; other bytes are controls or characters. The decoder keeps no partial input: each
 * result carries the number of bytes it used, which is 0 for NeedMore, so the same bytes must be
 * offered again with more behind them. With `final` set it no longer waits and settles for what is
 * there.
 */
#include "console/key_decoder.h"

#include "console/cp437.h"

namespace volmi {
namespace {

constexpr char Esc = 0x1B;

bool isParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// The code of "ESC [ n ~" by its number n (vt220 style).
unsigned char codeOfTildeNumber(int n) {
    switch (n) {
        case 1: case 7: return scan::Home;
        case 2: return scan::Insert;
        case 3: return scan::Delete;
        case 4: case 8: return scan::End;
        case 5: return scan::PageUp;
        case 6: return scan::PageDown;
        case 11: case 12: case 13: case 14: case 15:
            return static_cast<unsigned char>(scan::F1 + (n - 11));
        case 17: case 18: case 19: case 20: case 21:
            // The numbers skip 16, hence a second base: 17 is F6, and 18 gives F1 + 5 + 1, which
            // is F7.
            return static_cast<unsigned char>(scan::F1 + 5 + (n - 17));
        case 23: return scan::F11;
        case 24: return scan::F12;
        default: return scan::Unknown;
    }
}

Key special(unsigned char code) { return Key{Key::Kind::Special, code}; }

}  // namespace

// Only '~' looks at the parameter; for the letters it is ignored, so ESC [ 1 ; 5 A is a plain Up.
unsigned char codeOfCsiFinal(char final, int firstParameter) {
    switch (final) {
        case 'A': return scan::Up;
        case 'B': return scan::Down;
        case 'C': return scan::Right;
        case 'D': return scan::Left;
        case 'H': return scan::Home;
        case 'F': return scan::End;
        case 'P': return scan::F1;
        case 'Q': return static_cast<unsigned char>(scan::F1 + 1);
        case 'R': return static_cast<unsigned char>(scan::F1 + 2);
        case 'S': return static_cast<unsigned char>(scan::F1 + 3);
        case '~': return codeOfTildeNumber(firstParameter);
        default: return scan::Unknown;
    }
}

Text Key::asPolledText() const {
    switch (kind) {
        case Kind::Character: return Text(1, static_cast<char>(code));
        // A line feed is handed on as a carriage return, so both give the same text.
        case Kind::Control: return Text(1, static_cast<char>(code == '\n' ? '\r' : code));
        // Two characters, a NUL and then the code, which tells a special key from a typed
        // character.
        case Kind::Special: return Text{'\0', static_cast<char>(code)};
        case Kind::Refused: return Text();
    }
    return Text();
}

KeyDecoder::KeyDecoder(std::vector<KeyString> keyStrings, bool utf8)
    : keyStrings_(std::move(keyStrings)), utf8_(utf8) {}

KeyDecoder::Result KeyDecoder::decode(std::string_view bytes, bool final) const {
    using Status = Result::Status;
    if (bytes.empty()) return {Status::Empty, Key{Key::Kind::Refused, 0}, 0};
    const auto first = static_cast<unsigned char>(bytes[0]);

    if (first == Esc) {
        // The terminal's own key strings first, the longest that matches.
        const KeyString* best = nullptr;
        bool longerMayMatch = false;
        // Looks through the whole list, since a short string may match while a longer one is still
        // arriving.
        for (const KeyString& ks : keyStrings_) {
            if (ks.sequence.size() <= bytes.size()) {
                if (bytes.compare(0, ks.sequence.size(), ks.sequence) == 0 &&
                    (best == nullptr || ks.sequence.size() > best->sequence.size())) {
                    best = &ks;
                }
            } else if (ks.sequence.compare(0, bytes.size(), bytes) == 0) {
                longerMayMatch = true;
            }
        }
        // Waiting comes before a match already found; otherwise the short key would be taken and
        // the rest of the longer one read as typed text.
        if (longerMayMatch && !final) return {Status::NeedMore, Key{}, 0};
        if (best != nullptr) return {Status::Key, special(best->code), best->sequence.size()};

        // A lone Esc may be the key itself or the start of a sequence; only `final` decides for
        // the key.
        if (bytes.size() == 1) {
            if (!final) return {Status::NeedMore, Key{}, 0};
            return {Status::Key, Key{Key::Kind::Control, 27}, 1};
        }
        const char introducer = bytes[1];
        if (introducer == '[' || introducer == 'O') {
            // CSI: parameters, intermediates, one final byte. SS3 as sent by
            // terminals has at most digits and ';' before its final byte.
            std::size_t pos = 2;
            int firstParameter = 0;
            bool inFirst = true;
            while (pos < bytes.size() && isParameterByte(static_cast<unsigned char>(bytes[pos]))) {
                const char c = bytes[pos];
                // Only the first number counts, and digits stop being added once it reaches 1000,
                // which keeps the int from overflowing. ESC [ 15 ; 2 ~ gives 15, thus F5.
                if (c >= '0' && c <= '9' && inFirst && firstParameter < 1000) {
                    firstParameter = firstParameter * 10 + (c - '0');
                } else {
                    inFirst = false;
                }
                ++pos;
            }
            while (pos < bytes.size() && isIntermediateByte(static_cast<unsigned char>(bytes[pos]))) ++pos;
            if (pos == bytes.size()) {
                if (!final) return {Status::NeedMore, Key{}, 0};
                // Uses up the whole unfinished sequence, so that its parameters do not turn up as
                // typed characters.
                return {Status::Key, special(scan::Unknown), pos};
            }
            // Must come before the final-byte test: '[' is itself in the final range and would end
            // the sequence one byte early, leaving the letter as a typed key.
            if (introducer == '[' && pos == 2 && bytes[pos] == '[') {
                // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
                if (bytes.size() < 4) {
                    if (!final) return {Status::NeedMore, Key{}, 0};
                    return {Status::Key, special(scan::Unknown), 3};
                }
                const char letter = bytes[3];
                const bool function = letter >= 'A' && letter <= 'E';
                return {Status::Key,
                        special(function ? static_cast<unsigned char>(scan::F1 + (letter - 'A')) : scan::Unknown), 4};
            }
            const auto finalByte = static_cast<unsigned char>(bytes[pos]);
            if (!isFinalByte(finalByte)) {
                // Not a sequence after all: Esc alone; the rest are keys of their own.
                return {Status::Key, Key{Key::Kind::Control, 27}, 1};
            }
            return {Status::Key, special(codeOfCsiFinal(static_cast<char>(finalByte), firstParameter)), pos + 1};
        }
        // Esc followed by anything else is Esc, then that key.
        return {Status::Key, Key{Key::Kind::Control, 27}, 1};
    }

    if (first < 0x20 || first == 0x7F) return {Status::Key, Key{Key::Kind::Control, first}, 1};
    // Without UTF-8 a byte from 0x80 up is taken as a character code as it stands.
    if (first < 0x80 || !utf8_) return {Status::Key, Key{Key::Kind::Character, first}, 1};

    char32_t cp = 0;
    const int used = decodeUtf8(bytes.data(), bytes.size(), cp);
    // 0 means that the character is still incomplete; at the end of input its bytes go together as
    // one refused key.
    if (used == 0) {
        if (!final) return {Status::NeedMore, Key{}, 0};
        return {Status::Key, Key{Key::Kind::Refused, 0}, bytes.size()};
    }
    // Malformed input gives up one byte only, so that decoding resumes at the next one.
    if (used < 0) return {Status::Key, Key{Key::Kind::Refused, 0}, 1};
    const int byte = codePointToCp437(cp);
    // A valid character with no place in code page 437 is refused whole, all its bytes used.
    if (byte < 0) return {Status::Key, Key{Key::Kind::Refused, 0}, static_cast<std::size_t>(used)};
    return {Status::Key, Key{Key::Kind::Character, static_cast<unsigned char>(byte)}, static_cast<std::size_t>(used)};
}

}  // namespace volmi
