#pragma once
#include "engine/clock.h"

namespace volmi {

// The local date and time of day from GetLocalTime, read afresh at every call.
class Win32Clock : public Clock {
public:
    Text dateText() const override;
    Text timeText() const override;
};

}  // namespace volmi
