#pragma once
#include "engine/clock.h"

namespace volmi {

// The local date and time of day, read afresh at every call.
class PosixClock : public Clock {
public:
    Text dateText() const override;
    Text timeText() const override;
};

}  // namespace volmi
