#include "web/browser_key.h"

#include "presentation/cp437.h"

namespace volmi {
namespace {

constexpr int CharacterKind = 0;
constexpr int ControlKind = 1;
constexpr int SpecialKind = 2;

}  // namespace

Key keyFromPage(int packed) {
    const int kind = packed / KeyKindStep;
    const int value = packed % KeyKindStep;
    switch (kind) {
        case ControlKind:
            if (value >= 0 && value <= 0x7F)
                return Key{Key::Kind::Control, static_cast<unsigned char>(value)};
            break;
        case SpecialKind:
            if (value >= 0 && value <= 0xFF)
                return Key{Key::Kind::Special, static_cast<unsigned char>(value)};
            break;
        case CharacterKind: {
            // A character that is a control code (a page sends none, but
            // an input method might) counts as that control key.
            if (value < 0x20 || value == 0x7F)
                return Key{Key::Kind::Control, static_cast<unsigned char>(value)};
            const int byte = typedCharacterToCp437(static_cast<char32_t>(value));
            if (byte > 0) return Key{Key::Kind::Character, static_cast<unsigned char>(byte)};
            break;
        }
        default: break;
    }
    return Key{Key::Kind::Refused, 0};
}

}  // namespace volmi
