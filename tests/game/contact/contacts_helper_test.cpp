// Turning sides with a part, opposite sides, and turns between sides.
#include "game/contact/contacts_helper.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Contact::ContactsHelper;
using Contact::ContactSideType;

// Positive angles turn counterclockwise: Right, Top, Left, Bottom. Mirroring adds half a turn
// whatever the side, so it swaps Top and Bottom too. Top at 90 mirrored turns 270 in all, through
// Left and Bottom to Right.
TEST(ContactsHelper, SidesTurnQuarterByQuarterAndMirrorHalfWayRound) {
    struct Case {
        ContactSideType Side;
        int Angle;
        bool Mirrored;
        ContactSideType Expected;
    };
    // Only whole quarter turns within one full turn count. -90 acts as 270 and takes Left to Top;
    // the 232 degrees of the INT_MIN case hold two quarters, which take Top to Bottom.
    const Case cases[] = {
        {ContactSideType::Left, 0, false, ContactSideType::Left},
        {ContactSideType::Left, 90, false, ContactSideType::Bottom},
        {ContactSideType::Left, 180, false, ContactSideType::Right},
        {ContactSideType::Left, 450, false, ContactSideType::Bottom},  // angles are never wrapped by the parts
        {ContactSideType::Left, 720, false, ContactSideType::Left},
        {ContactSideType::Left, -90, false, ContactSideType::Top},
        {ContactSideType::Right, -90, false, ContactSideType::Bottom},
        {ContactSideType::Top, 450, false, ContactSideType::Left},
        {ContactSideType::Bottom, 360, false, ContactSideType::Bottom},
        {ContactSideType::Left, 0, true, ContactSideType::Right},
        {ContactSideType::Top, 0, true, ContactSideType::Bottom},
        {ContactSideType::Top, 90, true, ContactSideType::Right},
        {ContactSideType::Right, 360, true, ContactSideType::Left},
        {ContactSideType::Right, 45, false, ContactSideType::Right},      // less than a quarter turn turns nothing
        {ContactSideType::Top, INT_MIN, false, ContactSideType::Bottom},  // wraps to 232 degrees, no overflow
        {ContactSideType::Undefined, 90, true, ContactSideType::Undefined},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContactsHelper::RotateContactSideType(c.Side, c.Angle, c.Mirrored), c.Expected)
            << ToString(c.Side) << " " << c.Angle << (c.Mirrored ? " mirrored" : "");
}

// GetAngle gives the signed difference between the sides' directions, with Right at 0, Top at 90,
// Left at 180 and Bottom at 270.
TEST(ContactsHelper, OppositeSidesAndTurnsBetweenSides) {
    EXPECT_EQ(ContactsHelper::GetOppositeSide(ContactSideType::Left), ContactSideType::Right);
    EXPECT_EQ(ContactsHelper::GetOppositeSide(ContactSideType::Bottom), ContactSideType::Top);
    EXPECT_EQ(ContactsHelper::GetOppositeSide(ContactSideType::Undefined), ContactSideType::Undefined);
    EXPECT_EQ(ContactsHelper::GetAngle(ContactSideType::Right, ContactSideType::Bottom), 270);
    // The result is not wrapped to a positive angle: 0 - 270 stays -270. Turning by it still
    // works, since the rotation treats it as 90 and takes Bottom to Right.
    EXPECT_EQ(ContactsHelper::GetAngle(ContactSideType::Bottom, ContactSideType::Right), -270);
    EXPECT_EQ(ContactsHelper::GetAngle(ContactSideType::Top, ContactSideType::Left), 90);
    EXPECT_EQ(ContactsHelper::GetAngle(ContactSideType::Left, ContactSideType::Left), 0);
    // Undefined has no direction, so no turn is reported.
    EXPECT_EQ(ContactsHelper::GetAngle(ContactSideType::Undefined, ContactSideType::Left), 0);
    // Turning side A by the angle to side B lands on B.
    for (auto a : {ContactSideType::Left, ContactSideType::Right, ContactSideType::Top, ContactSideType::Bottom})
        for (auto b : {ContactSideType::Left, ContactSideType::Right, ContactSideType::Top, ContactSideType::Bottom})
            EXPECT_EQ(ContactsHelper::RotateContactSideType(a, ContactsHelper::GetAngle(a, b), false), b);
}

}  // namespace
