#pragma once
#include "engine/clock.h"

namespace volmi {

// The local date and time of day from GetLocalTime, read afresh at every call.
class Win32Clock : public Clock {
public:
    ClockReading now() const override;
};

}  // namespace volmi
