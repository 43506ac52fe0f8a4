#pragma once
#include <utility>

#include "engine/clock.h"

namespace volmi {

// A clock stopped at one moment, by default that of the transcript example.
class FixedClock : public Clock {
public:
    FixedClock(Text date = "12-21-2024", Text time = "10:35:42")
        : date_(std::move(date)), time_(std::move(time)) {}
    Text dateText() const override { return date_; }
    Text timeText() const override { return time_; }

private:
    Text date_;
    Text time_;
};

}  // namespace volmi
