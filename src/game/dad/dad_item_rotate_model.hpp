// Quarter turns of a rotatable part.
#pragma once
#include "game/core/i_model.hpp"
#include "game/dad/dad_item_angle_model.hpp"

namespace Dad {

class DadItemRotateModel : public Core::IModel {
public:
    explicit DadItemRotateModel(DadItemAngleModel& angle) : _angle(angle) {}
    // Adds 90 degrees; four turns give 360, not 0.
    void Rotate() { _angle.SetAngle(_angle.Angle() + 90); }

private:
    DadItemAngleModel& _angle;
};

}  // namespace Dad
