#include "windows/win32/win32_clipboard.h"

#include <windows.h>

namespace volmi {

std::u16string clipboardText() {
    std::u16string text;
    if (!OpenClipboard(nullptr)) return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            // The block may be larger than the text; never read past it.
            const std::size_t room = GlobalSize(data) / sizeof(char16_t);
            std::size_t size = 0;
            while (size < room && units[size] != 0) ++size;
            text.assign(units, size);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace volmi
