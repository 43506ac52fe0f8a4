#include "web/browser_clock.h"

#include "web/page_bridge.h"

namespace volmi {
namespace {

enum Field { Year, Month, Day, Hour, Minute, Second };

// Written by hand rather than with snprintf, whose formatting code (floating
// point among it) would be about 9 KB of the page's download.
void appendDigits(Text& text, int value, int digits) {
    char buffer[4];
    for (int i = digits - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    text.append(buffer, static_cast<std::size_t>(digits));
}

Text joined(int a, int b, int c, char separator, int lastDigits) {
    Text text;
    appendDigits(text, a, 2);
    text += separator;
    appendDigits(text, b, 2);
    text += separator;
    appendDigits(text, c, lastDigits);
    return text;
}

}  // namespace

ClockReading BrowserClock::now() const {
    int now[6];
    page::localDateTime(now);
    return {joined(now[Month], now[Day], now[Year], '-', 4),
            joined(now[Hour], now[Minute], now[Second], ':', 2)};
}

}  // namespace volmi
