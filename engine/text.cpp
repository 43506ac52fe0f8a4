#include "engine/text.h"

namespace volmi {

void upperCaseInPlace(Text& text) {
    for (char& c : text) {
        // Without a branch: a lower-case letter loses its 0x20 bit. Typed
        // text mixes cases, which a branch per byte would guess wrong.
        const bool lower = static_cast<unsigned char>(c - 'a') < 26;
        c = static_cast<char>(c ^ (lower << 5));
    }
}

Text upperCased(Text text) {
    upperCaseInPlace(text);
    return text;
}

}  // namespace volmi
