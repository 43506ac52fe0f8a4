/*
 * Takes the time once for both texts, so date and time agree even at midnight.
 */
#include "unix/posix/posix_clock.h"

#include <ctime>

namespace volmi {
namespace {

Text formatted(const std::tm& local, const char* format) {
    // The date needs 11 bytes with its zero; strftime returns 0 beyond 16.
    char buffer[16];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return Text(buffer, length);
}

}  // namespace

ClockReading PosixClock::now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {formatted(local, "%m-%d-%Y"), formatted(local, "%H:%M:%S")};
}

}  // namespace volmi
