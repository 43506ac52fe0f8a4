#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/clock.h"

namespace volmi {

// A clock stopped at one moment, by default that of the transcript example.
class FixedClock : public Clock {
public:
    FixedClock(Text date = "12-21-2024", Text time = "10:35:42")
        : reading_{std::move(date), std::move(time)} {}
    ClockReading now() const override { return reading_; }

private:
    ClockReading reading_;
};

// A clock that moves on at every reading: the given readings in turn, the
// last one kept. `readings` counts the readings taken.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(std::vector<ClockReading> steps) : steps_(std::move(steps)) {}
    ClockReading now() const override {
        const std::size_t step = readings < steps_.size() ? readings : steps_.size() - 1;
        ++readings;
        return steps_[step];
    }

    mutable std::size_t readings = 0;

private:
    std::vector<ClockReading> steps_;
};

}  // namespace volmi
