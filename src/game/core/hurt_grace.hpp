// The damage grace of a freshly built object: no damage until its grace time has passed, then always.
#pragma once

namespace Core {

class HurtGrace {
public:
    HurtGrace(float bornTime, float graceTime) : _bornTime(bornTime), _graceTime(graceTime) {}

    void SetGraceTime(float graceTime) { _graceTime = graceTime; }
    float BornTime() const { return _bornTime; }
    float GraceTime() const { return _graceTime; }

    // Whether damage counts at game time `now`. Once true it stays true; a grace of 0 or less is over at once.
    bool CanHurt(float now) {
        if (!_canHurt) _canHurt = _graceTime <= 0 || now - _bornTime >= _graceTime;
        return _canHurt;
    }

private:
    float _bornTime;
    float _graceTime;
    bool _canHurt = false;
};

}  // namespace Core
