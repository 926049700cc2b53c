// A side of a grid cell or of a part's box. The grid's geometry needs it; contacts between parts build on it.
#pragma once
#include <string>

namespace Grid {

enum class ContactSideType {
    Undefined = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
};

inline std::string ToString(ContactSideType side) {
    switch (side) {
        case ContactSideType::Undefined:
            return "Undefined";
        case ContactSideType::Left:
            return "Left";
        case ContactSideType::Right:
            return "Right";
        case ContactSideType::Top:
            return "Top";
        case ContactSideType::Bottom:
            return "Bottom";
    }
    return std::to_string(static_cast<int>(side));
}

}  // namespace Grid
