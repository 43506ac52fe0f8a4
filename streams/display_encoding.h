#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "engine/text.h"
#include "presentation/cp437.h"
#include "streams/printable_ascii.h"

namespace volmi {

// The terminal's alternate character set for the six double-line box
// characters, used when the locale is not UTF-8. An empty `enter` means none.
struct LineDrawing {
    std::string enter;
    std::string exit;
    std::array<char, 256> acsCharacter{};  // 0 where the byte has none
};

// How code page 437 texts reach the display: as UTF-8 (control bytes shown as
// their PC glyphs), or as the bytes themselves in a locale that is not UTF-8,
// where a byte that a terminal would obey (0x00-0x1F, 0x7F and 0x80-0x9F, the
// C1 controls) is shown as '?'; or, for a display that shows code page 437
// itself (a Windows console, and what is piped to one), the bytes with only
// 0x00-0x1F and 0x7F shown as '?': there 0x80-0x9F are letters.
class DisplayEncoder {
public:
    static DisplayEncoder utf8();
    static DisplayEncoder bytes(LineDrawing lineDrawing = {});
    static DisplayEncoder codePage437();

    // Nearly every text of a conversation is printable ASCII, the same
    // bytes in every form: one check and one copy, made here.
    void append(std::string& out, const char* text, std::size_t size) const {
        if (allPrintableAscii(text, size)) {
            out.append(text, size);
        } else {
            appendEncoded(out, text, size);
        }
    }
    void append(std::string& out, const Text& text) const { append(out, text.data(), text.size()); }
    std::string encode(const Text& text) const {
        std::string out;
        append(out, text);
        return out;
    }
    // What the user types, in the display's encoding, as code page 437.
    Text decode(const std::string& typed) const;
    // The same, appended to out.
    void appendDecoded(Text& out, const char* typed, std::size_t size) const;
    bool isUtf8() const { return utf8_; }

private:
    DisplayEncoder() = default;  // made by utf8() or bytes() alone
    // A text with bytes outside printable ASCII.
    void appendEncoded(std::string& out, const char* text, std::size_t size) const;

    bool utf8_ = true;
    bool c1Shown_ = false;                                  // bytes 0x80-0x9F as they are
    const std::array<Utf8Form, 256>* utf8Forms_ = nullptr;  // set for UTF-8
    LineDrawing lineDrawing_;
};

// The six box characters in the terminal's line-drawing set, from its acsc
// capability ("lqkxmj..." pairs) and enter/exit strings.
LineDrawing lineDrawingFrom(const std::string& acsc, std::string enter, std::string exit);

}  // namespace volmi
