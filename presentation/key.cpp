/*
 * Turns a key into the bytes handed on as text.
 */
#include "presentation/key.h"

namespace volmi {

Text Key::asText() const {
    switch (kind) {
        case Kind::Character: return Text(1, static_cast<char>(code));
        case Kind::Control: return Text(1, static_cast<char>(code == '\n' ? '\r' : code));
        case Kind::Special: return Text{'\0', static_cast<char>(code)};
        case Kind::Refused: return Text();
    }
    // Reached only when kind holds none of the four values.
    return Text();
}

}  // namespace volmi
