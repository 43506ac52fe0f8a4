#pragma once
#include "engine/clock.h"

namespace volmi {

// The local date and time of day, read afresh at every call.
class PosixClock : public Clock {
public:
    ClockReading now() const override;
};

}  // namespace volmi
