// Whether the part being dragged could cover one grid cell; the cell view colours itself from it.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/availability_type.hpp"
#include "game/core/i_model.hpp"

namespace Grid {

class GridCellStatusModel : public Core::IModel {
public:
    Core::AvailabilityType Status() const { return _status; }
    // Raises OnStatusChanged also when the status is unchanged.
    void SetStatus(Core::AvailabilityType status) {
        _status = status;
        OnStatusChanged(status);
    }

    engine::Signal<Core::AvailabilityType> OnStatusChanged;

private:
    Core::AvailabilityType _status = Core::AvailabilityType::Undefined;
};

}  // namespace Grid
