// The main menu's demonstration crane drives by itself: back and forth between x -10 and 10 (each drive heads
// for the limit it is farther from), winding up and down in turns and dropping now and then. It never stops.
#pragma once
#include "engine/core/rng.hpp"
#include "game/core/min_max.hpp"

namespace Crane {
class ICraneCommands;
}

namespace CraneControl {

class ICranePosition;

class CraneRandomMoveAiController {
public:
    inline static const Core::MinMaxFloat kMoveXBounds{-10, 10};
    inline static const Core::MinMaxFloat kMaxMoveTimeRange{5, 7};
    inline static const Core::MinMaxFloat kMaxLiftTimeRange{2, 5};
    inline static const Core::MinMaxFloat kDropCargoWaitTimeRange{2, 10};
    inline static const Core::MinMaxFloat kMoveAxisRange{0.5f, 1};
    inline static const Core::MinMaxFloat kLiftAxisRange{0.4f, 1};

    CraneRandomMoveAiController(Crane::ICraneCommands& crane, const ICranePosition& position, engine::Rng& rng);

    // One frame of `dt` seconds: drive, wind, and drop when the wait is over.
    void Tick(float dt);

    float MoveAxis() const { return _moveAxis; }
    float LiftAxis() const { return _liftAxis; }
    float MaxMoveTime() const { return _maxMoveTime; }
    float MaxLiftTime() const { return _maxLiftTime; }
    float DropCargoMaxWaitTime() const { return _dropCargoMaxWaitTime; }

private:
    void ChooseMove();
    void ChooseLift();

    Crane::ICraneCommands& _crane;
    const ICranePosition& _position;
    engine::Rng& _rng;
    float _moveAxis = 0, _moveTime = 0, _maxMoveTime = 0;
    float _liftAxis = 0, _liftTime = 0, _maxLiftTime = 0;
    float _dropCargoWaitTime = 0, _dropCargoMaxWaitTime = 0;
};

}  // namespace CraneControl
