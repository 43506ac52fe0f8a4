#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/key.h"

namespace volmi {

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
        // Dropped: bytes that are no key (a mouse report), taken and gone.
        enum class Status { Key, Dropped, NeedMore, Empty } status;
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
