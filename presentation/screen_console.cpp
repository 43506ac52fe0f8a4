/*
 * Both key reads loop past refused keys, so an empty text from pollKey means that no key is
 * waiting, not that one was refused.
 */
#include "presentation/screen_console.h"

namespace volmi {

Text ScreenConsole::pollKey() {
    for (;;) {
        const std::optional<Key> key = takeWaitingKey();
        if (!key) return Text();
        if (key->kind != Key::Kind::Refused) return key->asPolledText();
        refuseKey();
    }
}

Text ScreenConsole::waitKey() {
    for (;;) {
        const Key key = awaitKey();
        if (key.kind != Key::Kind::Refused) return key.asPolledText();
        refuseKey();
    }
}

}  // namespace volmi
