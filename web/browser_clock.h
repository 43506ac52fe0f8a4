#pragma once
#include "engine/clock.h"

namespace volmi {

// The browser's local date and time of day, read afresh at every call.
class BrowserClock : public Clock {
public:
    ClockReading now() const override;
};

}  // namespace volmi
