/*
 * Turns code page 437 text into what the terminal is sent, and typed bytes back into that code
 * page. A DisplayEncoder works in one of two modes, set by the factory that makes it: UTF-8, or
 * single bytes with box shapes drawn through the terminal's alternate character set.
 * lineDrawingFrom builds the table that the byte mode reads.
 */
#include "console/display_encoding.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "console/cp437.h"

namespace volmi {

bool userLocaleIsUtf8() {
    // A locale object of its own, so the process's global locale stays as it is.
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return false;
    const char* codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    // Freed only after the comparison, since codeset may point into the locale's data.
    freelocale(user);
    return utf8;
}

DisplayEncoder DisplayEncoder::utf8() {
    DisplayEncoder encoder;
    encoder.utf8_ = true;
    return encoder;
}

DisplayEncoder DisplayEncoder::bytes(LineDrawing lineDrawing) {
    DisplayEncoder encoder;
    encoder.utf8_ = false;
    encoder.lineDrawing_ = std::move(lineDrawing);
    return encoder;
}

void DisplayEncoder::append(std::string& out, const Text& text) const {
    if (utf8_) {
        for (char c : text) appendUtf8(out, cp437ToCodePoint(static_cast<unsigned char>(c)));
        return;
    }
    bool inLineDrawing = false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char acs = lineDrawing_.enter.empty() ? '\0' : lineDrawing_.acsCharacter[byte];
        // Switches only where a run of box characters begins or ends, so 0xC9 0xCD 'A' gives
        // enter, two drawing characters, exit, 'A'.
        if ((acs != 0) != inLineDrawing) {
            out += inLineDrawing ? lineDrawing_.exit : lineDrawing_.enter;
            inLineDrawing = !inLineDrawing;
        }
        if (acs != 0) out += acs;
        // A control byte would be obeyed by the terminal, not shown.
        else if (byte < 0x20 || byte == 0x7F) out += '?';
        else out += c;
    }
    // Text that ends in a box character must not leave the terminal in drawing mode.
    if (inLineDrawing) out += lineDrawing_.exit;
}

Text DisplayEncoder::decode(const std::string& typed) const { return utf8_ ? utf8ToCp437(typed) : typed; }

LineDrawing lineDrawingFrom(const std::string& acsc, std::string enter, std::string exit) {
    // Code page 437 byte and the VT100 line-drawing character for its shape.
    constexpr struct { unsigned char byte; char vt100; } Boxes[] = {
        {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xBA, 'x'},
    };
    LineDrawing drawing;
    if (enter.empty()) return drawing;
    for (const auto& box : Boxes) {
        // acsc is a list of pairs, the VT100 character and then the terminal's own; an odd
        // character at the end is ignored.
        for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
            if (acsc[i] == box.vt100) drawing.acsCharacter[box.byte] = acsc[i + 1];
        }
    }
    drawing.enter = std::move(enter);
    drawing.exit = std::move(exit);
    return drawing;
}

}  // namespace volmi
