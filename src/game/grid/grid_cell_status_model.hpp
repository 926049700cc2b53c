// Whether the part being dragged could cover one grid cell; the cell view colours itself from it.
#pragma once
#include "engine/core/math.hpp"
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

    // The cell's tint: white while nothing is dragged, green where the dragged part could lie, red elsewhere.
    static constexpr engine::Color StatusColor(Core::AvailabilityType status) {
        switch (status) {
            case Core::AvailabilityType::Available:
                return {0, 1, 0, 1};
            case Core::AvailabilityType::UnAvailable:
                return {1, 0, 0, 1};
            case Core::AvailabilityType::Undefined:
                break;
        }
        return {1, 1, 1, 1};
    }

    engine::Signal<Core::AvailabilityType> OnStatusChanged;

private:
    Core::AvailabilityType _status = Core::AvailabilityType::Undefined;
};

}  // namespace Grid
