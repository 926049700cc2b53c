// Whether a garage grid cell can take a part.
#pragma once

namespace Core {

enum class AvailabilityType {
    Undefined = 0,
    Available = 1,
    UnAvailable = 2,
};

inline const char* ToString(AvailabilityType t) {
    switch (t) {
        case AvailabilityType::Undefined: return "Undefined";
        case AvailabilityType::Available: return "Available";
        case AvailabilityType::UnAvailable: return "UnAvailable";
    }
    return "?";
}

}  // namespace Core
