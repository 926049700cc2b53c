// The time limit of a stage as the controls panel shows it.
#pragma once

namespace CraneControl {

class IStageClock {
public:
    virtual ~IStageClock() = default;
    virtual bool HasTimeLimit() const = 0;
    // Seconds left; may go below 0 once the time is up.
    virtual float TimeLeft() const = 0;
    virtual bool IsFailed() const = 0;
};

}  // namespace CraneControl
