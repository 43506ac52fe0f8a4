#include "unix/posix/posix_clock.h"

#include <ctime>

namespace volmi {
namespace {

Text formatNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return Text(buffer, length);
}

}  // namespace

Text PosixClock::dateText() const { return formatNow("%m-%d-%Y"); }
Text PosixClock::timeText() const { return formatNow("%H:%M:%S"); }

}  // namespace volmi
