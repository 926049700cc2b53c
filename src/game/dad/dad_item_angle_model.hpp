// A placed part's rotation in degrees, counter-clockwise. Angles are not wrapped: 720 turns as 0 does.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/i_model.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

class DadItemAngleModel : public Core::IModel {
public:
    explicit DadItemAngleModel(const DadItem& item) : _initAngle(item.Angle) {}

    int Angle() const { return _angle; }
    void SetAngle(int angle) {
        _angle = angle;
        OnAngleChanged(angle);
    }
    // When the part's composition initialises: takes the record's angle and announces it.
    void Initialize() { SetAngle(_initAngle); }

    engine::Signal<int> OnAngleChanged;

private:
    int _initAngle;
    int _angle = 0;
};

}  // namespace Dad
