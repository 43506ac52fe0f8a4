/*
 * Converts code page 437 text to the bytes sent to a display, and typed bytes back to code page
 * 437. An encoder sends UTF-8 from a shared table of forms, or single bytes, where box characters
 * may go through the terminal's line-drawing set and control bytes become question marks. Either
 * way, runs of printable ASCII are copied whole and only the bytes between them are handled one at
 * a time. lineDrawingFrom prepares the table that the single-byte way uses for boxes.
 */
#include "streams/display_encoding.h"

#include "presentation/cp437.h"
#include "streams/printable_ascii.h"

namespace volmi {

DisplayEncoder DisplayEncoder::utf8() {
    DisplayEncoder encoder;
    encoder.utf8_ = true;
    encoder.utf8Forms_ = &cp437Utf8Forms();
    return encoder;
}

DisplayEncoder DisplayEncoder::bytes(LineDrawing lineDrawing) {
    DisplayEncoder encoder;
    encoder.utf8_ = false;
    encoder.lineDrawing_ = std::move(lineDrawing);
    return encoder;
}

DisplayEncoder DisplayEncoder::codePage437() {
    DisplayEncoder encoder = bytes();
    // In code page 437 the bytes 0x80 to 0x9F are glyphs, so they go out unchanged.
    encoder.c1Shown_ = true;
    return encoder;
}

namespace {

// Gives the length of the run at from, testing eight bytes at a time. For 13 printable bytes from
// 0, the first step covers 0 to 7 and the tail test reads 5 to 12, overlapping three already
// passed. If the tail test fails, the single steps find the exact end.
std::size_t printableAsciiRun(const char* text, std::size_t from, std::size_t size) {
    std::size_t end = from;
    while (end + 8 <= size && allPrintableAscii(text + end)) end += 8;
    // The last few bytes as the last eight, when the text has that many.
    if (end < size && end + 8 > size && size - from >= 8 && allPrintableAscii(text + size - 8))
        return size - from;
    while (end < size && isPrintableAscii(static_cast<unsigned char>(text[end]))) ++end;
    return end - from;
}

}  // namespace

void DisplayEncoder::appendEncoded(std::string& out, const char* text, std::size_t size) const {
    if (utf8_) {
        const auto& forms = *utf8Forms_;
        for (std::size_t pos = 0; pos < size;) {
            const std::size_t run = printableAsciiRun(text, pos, size);
            out.append(text + pos, run);
            pos += run;
            // The run may have reached the end of the text, leaving no byte to look up.
            if (pos == size) break;
            const Utf8Form& form = forms[static_cast<unsigned char>(text[pos++])];
            out.append(form.bytes, form.size);
        }
        return;
    }
    bool inLineDrawing = false;
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t run = printableAsciiRun(text, pos, size);
        if (run > 0) {
            if (inLineDrawing) {
                out += lineDrawing_.exit;
                inLineDrawing = false;
            }
            out.append(text + pos, run);
            pos += run;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[pos++]);
        const char acs = lineDrawing_.enter.empty() ? '\0' : lineDrawing_.acsCharacter[byte];
        // Switches only where the kind of byte changes, so a whole row of 0xCD costs one enter and
        // one exit.
        if ((acs != 0) != inLineDrawing) {
            out += inLineDrawing ? lineDrawing_.exit : lineDrawing_.enter;
            inLineDrawing = !inLineDrawing;
        }
        if (acs != 0) out += acs;
        // A control byte would be obeyed by the terminal, not shown: C0, DEL,
        // and 0x80-0x9F, the C1 controls of an ISO 8859 terminal (0x9B a CSI).
        else if (byte < 0x20 || byte == 0x7F || (!c1Shown_ && byte >= 0x80 && byte <= 0x9F))
            out += '?';
        else out += static_cast<char>(byte);
    }
    // Without this, a text ending in a box character would leave the terminal drawing later
    // letters as lines.
    if (inLineDrawing) out += lineDrawing_.exit;
}

Text DisplayEncoder::decode(const std::string& typed) const {
    Text out;
    appendDecoded(out, typed.data(), typed.size());
    return out;
}

void DisplayEncoder::appendDecoded(Text& out, const char* typed, std::size_t size) const {
    if (utf8_) appendTypedUtf8AsCp437(out, typed, size);
    else out.append(typed, size);
}

LineDrawing lineDrawingFrom(const std::string& acsc, std::string enter, std::string exit) {
    // Code page 437 byte and the VT100 line-drawing character for its shape.
    constexpr struct {
        unsigned char byte;
        char vt100;
    } Boxes[] = {
        {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xBA, 'x'},
    };
    LineDrawing drawing;
    if (enter.empty()) return drawing;
    for (const auto& box : Boxes) {
        // The string is read in pairs, the VT100 character and then the terminal's own: "qZ"
        // stores Z for 0xCD. An odd last character is skipped, and of repeated pairs the last one
        // counts.
        for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
            if (acsc[i] == box.vt100) drawing.acsCharacter[box.byte] = acsc[i + 1];
        }
    }
    drawing.enter = std::move(enter);
    drawing.exit = std::move(exit);
    return drawing;
}

}  // namespace volmi
