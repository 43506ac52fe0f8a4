#include "web/browser_clock.h"

#include <cstdio>

#include "web/page_bridge.h"

namespace volmi {
namespace {

enum Field { Year, Month, Day, Hour, Minute, Second };

Text formatted(const char* format, int a, int b, int c) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return Text(buffer, static_cast<std::size_t>(length));
}

}  // namespace

Text BrowserClock::dateText() const {
    int now[6];
    page::localDateTime(now);
    return formatted("%02d-%02d-%04d", now[Month], now[Day], now[Year]);
}

Text BrowserClock::timeText() const {
    int now[6];
    page::localDateTime(now);
    return formatted("%02d:%02d:%02d", now[Hour], now[Minute], now[Second]);
}

}  // namespace volmi
