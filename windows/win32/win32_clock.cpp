/*
 * Reads the local time once and formats both texts from that reading, so the date and the time of
 * day agree even at midnight.
 */
#include "windows/win32/win32_clock.h"

#include <windows.h>

#include <cstdio>

namespace volmi {
namespace {

Text formatted(const char* format, int first, int second, int third) {
    // A date such as 12-31-1999 needs 10 characters and the closing zero.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, format, first, second, third);
    return Text(buffer, static_cast<std::size_t>(length));
}

}  // namespace

ClockReading Win32Clock::now() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {formatted("%02d-%02d-%04d", now.wMonth, now.wDay, now.wYear),
            formatted("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond)};
}

}  // namespace volmi
