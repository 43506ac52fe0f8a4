#pragma once
#include "engine/text.h"

namespace volmi {

// The date and the time of day of one instant: "MM-DD-YYYY" and "HH:MM:SS"
// (24-hour clock).
struct ClockReading {
    Text date;
    Text time;
};

// The clock as the program reads it. Tests put a fixed clock in its place.
class Clock {
public:
    virtual ~Clock() = default;
    // One reading: the date and the time from the same instant, so that a
    // reading taken at midnight never joins one day's date to the other
    // day's time.
    virtual ClockReading now() const = 0;
};

}  // namespace volmi
