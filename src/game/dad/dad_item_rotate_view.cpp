/*
 * Copies each announced angle to the work body as an absolute value, so a repeated signal does not
 * turn it further.
 */
#include "game/dad/dad_item_rotate_view.hpp"

#include "engine/scene/transform.hpp"
#include "game/dad/dad_item_angle_model.hpp"
#include "game/dad/dad_item_view.hpp"

namespace Dad {

void DadItemRotateView::Construct(DadItemAngleModel& angle) {
    _onAngleChanged = angle.OnAngleChanged.Subscribe([this](int a) { _view.WorkBody().SetLocalAngle(float(a)); });
}

}  // namespace Dad
