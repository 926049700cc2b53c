/*
 * Gives each side an index in a cycle of four, so that turning, mirroring and measuring become
 * index arithmetic.
 */
#include "game/contact/contacts_helper.hpp"

#include <array>

namespace Contact {

namespace {

// Opposite sides must stay two places apart, because mirroring adds 2.
constexpr std::array<ContactSideType, 4> kCycle{ContactSideType::Right, ContactSideType::Top, ContactSideType::Left,
                                                ContactSideType::Bottom};

int IndexOf(ContactSideType side) {
    for (int i = 0; i < 4; ++i)
        if (kCycle[size_t(i)] == side) return i;
    return -1;
}

}  // namespace

ContactSideType ContactsHelper::RotateContactSideType(ContactSideType side, int angle, bool isMirrored) {
    const int index = IndexOf(side);
    if (index < 0) return side;
    // Whole turns taken off in 64 bits, so no stored angle can overflow.
    const int64_t turned = ((int64_t(angle) % 360) + 360) % 360;
    if (turned == 0 && !isMirrored) return side;
    // Part turns are dropped, so 100 counts as 90. For -90, `turned` is 270 and `steps` is 3,
    // which takes Right to Bottom.
    const int steps = int(turned / 90) % 4;
    // Top, mirrored and turned by 90, gives (1 + 1 + 2) % 4 = 0, which is Right.
    return kCycle[size_t((index + steps + (isMirrored ? 2 : 0)) % 4)];
}

int ContactsHelper::GetAngle(ContactSideType sideA, ContactSideType sideB) {
    const int a = IndexOf(sideA), b = IndexOf(sideB);
    if (a < 0 || b < 0) return 0;
    // Not reduced to the shorter way round: Right to Bottom gives (3 - 0) * 90 = 270, not -90.
    return (b - a) * 90;
}

}  // namespace Contact
