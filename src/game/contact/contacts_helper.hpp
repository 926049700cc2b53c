// Side arithmetic of joins: turning a part's side with the part, the opposite side, the turn between two sides.
#pragma once
#include "game/contact/contact_desc.hpp"

namespace Contact {

struct ContactsHelper {
    // Sides cycle Right, Top, Left, Bottom; a quarter turn counter-clockwise is one step forward. A mirrored part
    // moves its sides half way round on top of the turn, so Left and Right swap and so do Top and Bottom.
    // Undefined stays Undefined.
    static ContactSideType RotateContactSideType(ContactSideType side, int angle, bool isMirrored);
    static ContactSideType GetOppositeSide(ContactSideType side) { return RotateContactSideType(side, 0, true); }
    // Degrees from `sideA` to `sideB` along the cycle, between -270 and 270; 0 when either is Undefined.
    static int GetAngle(ContactSideType sideA, ContactSideType sideB);
};

}  // namespace Contact
