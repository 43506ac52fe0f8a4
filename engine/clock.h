#pragma once
#include "engine/text.h"

namespace volmi {

// The date and the time of day as the program reads them: "MM-DD-YYYY"
// and "HH:MM:SS" (24-hour clock). Tests put a fixed clock in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Text dateText() const = 0;
    virtual Text timeText() const = 0;
};

}  // namespace volmi
