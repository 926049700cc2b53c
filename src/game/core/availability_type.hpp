// Whether a garage grid cell can take a part.
#pragma once
#include <string>

namespace Core {

enum class AvailabilityType {
    Undefined = 0,
    Available = 1,
    UnAvailable = 2,
};

inline std::string ToString(AvailabilityType t) {
    switch (t) {
        case AvailabilityType::Undefined:
            return "Undefined";
        case AvailabilityType::Available:
            return "Available";
        case AvailabilityType::UnAvailable:
            return "UnAvailable";
    }
    return std::to_string(static_cast<int>(t));
}

}  // namespace Core
