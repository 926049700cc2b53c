// A crawler base on the ground: how it is put together, its drive at the rated speed, its track staying on its
// wheels over a step, the watchdog laying a knocked-off track again, and the one-cell crawler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "crawler_fixture.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/wheel_joint.hpp"

namespace crawler_test {

constexpr float kRatedSpeed = 2;  // units/s at full axis
constexpr float kTorque = 150;    // per wheel

TEST_F(CrawlerFixture, AFourCellCrawlerHasASectionAndASprungWheelPerCellAndATrackRoundThem) {
    FlatGround();
    auto& c = MakeCrawler(4, {0, 0.1f});
    ASSERT_EQ(c.SectionsCnt(), 4);
    ASSERT_EQ(c.WheelsCnt(), 4);
    ASSERT_EQ(c.WheelJoints().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Crawler::CraneBaseSectionView* section = c.GetSection(i);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->Owner().Name(), "CraneBaseSectionView (" + std::to_string(i) + ")");
        EXPECT_EQ(section->Owner().GetTransform().LocalPosition(), (Vec3{float(i), 0, 0}));
        ASSERT_NE(section->Wheel(), nullptr);
        EXPECT_EQ(section->Wheel()->WheelType(), Crawler::WheelType::SmallMetall);
        EXPECT_EQ(section->Wheel()->Owner().GetTransform().Position(), (Vec3{i + 0.5f, 0.6f, 0}));
        engine::WheelJoint* axle = section->Joint();
        ASSERT_NE(axle, nullptr);
        EXPECT_TRUE(axle->IsAlive());
        // The axle is fixed to the base's body and springs at the crane's wheel frequency.
        EXPECT_EQ(axle->OwnerBody(), baseBody);
        EXPECT_EQ(axle->ConnectedBody(), &section->Wheel()->Body());
        EXPECT_FLOAT_EQ(axle->SuspensionFrequency(), Config::ConfigModel::Crane::DefWheelFrequency);
        // Not driven: held only by the track's rolling resistance.
        EXPECT_TRUE(axle->UseMotor());
        EXPECT_FLOAT_EQ(axle->MotorSpeed(), 0);
        EXPECT_FLOAT_EQ(axle->MaxMotorTorque(), c.Settings().RollingResistance);
    }
    EXPECT_EQ(c.GetSection(4), nullptr);
    EXPECT_EQ(c.GetSection(-1), nullptr);

    Crawler::CaterpillarController& track = *c.Caterpillar();
    EXPECT_GT(track.Cells().size(), 30u);
    EXPECT_EQ(track.Cells().front()->Owner().Name(), "CaterpillarCellView (0)");
    EXPECT_EQ(track.LeftWheel(), &c.GetSection(0)->Wheel()->Owner().GetTransform());
    EXPECT_EQ(track.RightWheel(), &c.GetSection(3)->Wheel()->Owner().GetTransform());
    // The cells go through the base's own body but ride on the wheels.
    auto* baseBox = baseBody->Owner().GetComponent<BoxCollider>();
    EXPECT_TRUE(world.IsIgnoringCollision(track.Cells()[5]->Box(), *baseBox));
    EXPECT_FALSE(world.IsIgnoringCollision(track.Cells()[5]->Box(), *c.GetSection(0)->Wheel()->Body().Colliders()[0]));

    // A part laid over the base after the crawler was built: the track passes through it once told.
    Entity& tower = Box("Tower", {1.5f, 1.5f}, {1, 1});
    tower.SetParent(&baseBody->Owner());
    c.PassThroughAllUnder(baseBody->Owner());
    for (auto* cell : track.Cells())
        EXPECT_TRUE(world.IsIgnoringCollision(cell->Box(), *tower.GetComponent<BoxCollider>()));
    EXPECT_FALSE(world.IsIgnoringCollision(track.Cells()[0]->Box(), track.Cells()[20]->Box()));
}

TEST_F(CrawlerFixture, TheDriveTurnsEveryWheelAtTheRimSpeedOfTheRatedSpeedAndReleasesThemOnBadInput) {
    FlatGround();
    auto& c = MakeCrawler(4, {0, 0.1f});
    // The rolling radius: the wheel's, plus half a track cell it rides on.
    const float r = c.Caterpillar()->WheelRadius() + 0.5f * c.Settings().Cell.Thickness;
    const float held = c.Settings().RollingResistance;
    struct Case {
        float axis, maxSpeed;
        float speed;  // degrees/s; counter-clockwise is positive
        float torque;
    };
    const Case cases[] = {
        {1, kRatedSpeed, -kRatedSpeed / r * engine::kRad2Deg, kTorque},
        {-0.5f, kRatedSpeed, 0.5f * kRatedSpeed / r * engine::kRad2Deg, kTorque},
        {3, kRatedSpeed, -kRatedSpeed / r * engine::kRad2Deg, kTorque},  // the axis is clamped
        {std::nanf(""), kRatedSpeed, 0, held},                           // bad input: released
        {1, std::numeric_limits<float>::infinity(), 0, held},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.axis << " " << k.maxSpeed);
        c.Drive(k.axis, k.maxSpeed, kTorque);
        for (engine::WheelJoint* j : c.WheelJoints()) {
            EXPECT_TRUE(j->UseMotor());
            EXPECT_NEAR(j->MotorSpeed(), k.speed, 1e-3f);
            EXPECT_FLOAT_EQ(j->MaxMotorTorque(), k.torque);
        }
    }
    c.Drive(1, kRatedSpeed, kTorque);
    c.Release();
    for (engine::WheelJoint* j : c.WheelJoints()) {
        EXPECT_FLOAT_EQ(j->MotorSpeed(), 0);
        EXPECT_FLOAT_EQ(j->MaxMotorTorque(), held);
    }
}

TEST_F(CrawlerFixture, DrivesTenMetresAlongFlatGroundAtItsRatedSpeedBothWays) {
    struct Case {
        int width;
        float axis;
    };
    for (const Case k : {Case{4, 1}, Case{4, -1}, Case{8, 1}, Case{8, -1}, Case{12, 1}, Case{12, -1}}) {
        SCOPED_TRACE(::testing::Message() << "width " << k.width << " axis " << k.axis);
        Reset();
        FlatGround();
        auto& c = MakeCrawler(k.width, {0, 0.1f});
        Seconds(1);  // settled on its track
        c.Drive(k.axis, kRatedSpeed, kTorque);
        Seconds(1);  // up to speed
        const float x0 = baseBody->Position().x, t0 = time;
        float seenSpeed = 0;
        while (std::abs(baseBody->Position().x - x0) < 10 && time - t0 < 10) {
            Frame();
            seenSpeed = c.GroundSpeed();
        }
        // Measured: within 3 % at four and eight cells, up to 15 % slow at twelve.
        const float speed = 10 / (time - t0);
        EXPECT_NEAR(speed, kRatedSpeed, 0.15f * kRatedSpeed);
        EXPECT_NEAR(seenSpeed, k.axis * kRatedSpeed, 0.2f * kRatedSpeed);
        EXPECT_NEAR(baseBody->Angle(), 0, 3);
        EXPECT_EQ(c.Caterpillar()->RelayCount(), 0);
        EXPECT_LT(WorstCellOffTrack(), 0.6f);
        EXPECT_TRUE(AllFinite());
    }
}

TEST_F(CrawlerFixture, TheTrackStaysOnItsWheelsThroughAMinuteOfDrivingBackAndForthOverAStep) {
    FlatGround();
    GroundOf({{{8, 0}, {20, 0.5f}}});  // a step 0.5 high from x = 8
    auto& c = MakeCrawler(4, {0, 0.1f});
    Seconds(1);
    float axis = 1, worst = 0;
    int climbs = 0, descents = 0;
    bool finite = true;
    while (time < 61) {
        const float x = baseBody->Position().x;
        if (axis > 0 && x > 12) axis = -1, ++climbs;  // the whole crawler stands on the step
        if (axis < 0 && x < 0) axis = 1, ++descents;
        c.Drive(axis, kRatedSpeed, kTorque);
        Frame();
        worst = std::max(worst, WorstCellOffTrack());
        finite = finite && AllFinite();
    }
    EXPECT_TRUE(finite);
    EXPECT_GE(climbs, 4);
    EXPECT_GE(descents, 4);
    EXPECT_EQ(c.Caterpillar()->RelayCount(), 0);
    // Climbing, the bottom run lies on the step's edge while the wheels tilt up: half a unit off their line.
    EXPECT_LT(worst, 0.8f);
}

TEST_F(CrawlerFixture, TheWatchdogLaysAKnockedOffTrackAgainAndRKeyAlwaysDoes) {
    FlatGround();
    engine::Input input;
    auto& c = MakeCrawler(4, {0, 0.1f}, 30, [&](Crawler::CrawlerBaseSettings& s) { s.Input = &input; });
    Seconds(1);
    Crawler::CaterpillarController& track = *c.Caterpillar();
    ASSERT_TRUE(track.IsPutOn());

    // Knocked off to the left: every cell now lies left of the right wheel.
    for (auto* cell : track.Cells()) {
        const Vec3 p = cell->Owner().GetTransform().Position();
        cell->Owner().GetTransform().SetPosition({p.x - 6, p.y + 0.5f, 0});
    }
    EXPECT_FALSE(track.IsPutOn());
    Frame();
    EXPECT_EQ(track.RelayCount(), 1);
    Seconds(1);
    EXPECT_EQ(track.RelayCount(), 1);
    EXPECT_LT(WorstCellOffTrack(), 0.3f);
    EXPECT_TRUE(AllFinite());

    // A loop pulled down off the wheels while the rest still straddles them.
    for (size_t i = 0; i < 6; ++i) {
        auto& tr = track.Cells()[i]->Owner().GetTransform();
        const Vec3 p = tr.Position();
        tr.SetPosition({p.x, p.y - 1.6f, 0});
    }
    Frame();
    EXPECT_EQ(track.RelayCount(), 2);

    // Releasing R lays it again even on the wheels.
    Seconds(1);
    input.BeginFrame();
    input.KeyDown(engine::Key::R);
    Frame();
    input.BeginFrame();
    input.KeyUp(engine::Key::R);
    Frame();
    EXPECT_EQ(track.RelayCount(), 3);
    input.BeginFrame();
    Seconds(1);
    EXPECT_EQ(track.RelayCount(), 3);
    EXPECT_TRUE(AllFinite());
}

TEST_F(CrawlerFixture, ACrawlerTurnedOverSwapsItsOuterWheelsInsteadOfLayingTheTrackAgain) {
    Entity& root = scene.CreateEntity("Crane");
    auto& c = MakeCrawler(4, {0, 5});
    baseBody->Owner().SetParent(&root);
    Crawler::CaterpillarController& track = *c.Caterpillar();
    Transform* left = track.LeftWheel();
    Transform* right = track.RightWheel();
    // Turned over in the air: the whole crawler, track and all, half a turn about its middle.
    root.GetTransform().SetPosition({2, 5.5f, 0});
    baseBody->Owner().GetTransform().SetLocalPosition({-2, -0.5f, 0});
    root.GetTransform().SetAngle(180);
    world.SetGravity({0, 0});
    Frame();
    EXPECT_GT(left->Position().x, right->Position().x);
    EXPECT_EQ(track.LeftWheel(), right);
    EXPECT_EQ(track.RightWheel(), left);
    EXPECT_EQ(track.RelayCount(), 0);
}

TEST_F(CrawlerFixture, AOneCellCrawlerStandsOnTwoWheelsInItsOneSectionAndDrives) {
    FlatGround();
    auto& c = MakeCrawler(1, {0, 0.1f}, 8);
    ASSERT_EQ(c.SectionsCnt(), 1);
    ASSERT_EQ(c.WheelsCnt(), 2);
    ASSERT_EQ(c.WheelJoints().size(), 2u);
    Crawler::CaterpillarController& track = *c.Caterpillar();
    EXPECT_EQ(track.LeftWheel()->Position(), (Vec3{0.25f, 0.6f, 0}));
    EXPECT_EQ(track.RightWheel()->Position(), (Vec3{0.75f, 0.6f, 0}));
    EXPECT_GE(track.Cells().size(), 10u);
    Seconds(2);
    EXPECT_NEAR(baseBody->Angle(), 0, 2);  // it stands rather than toppling off a single axle
    EXPECT_EQ(track.RelayCount(), 0);
    EXPECT_LT(WorstCellOffTrack(), 0.5f);
    c.Drive(1, kRatedSpeed, kTorque);
    Seconds(1);
    const float x0 = baseBody->Position().x;
    Seconds(3);
    EXPECT_NEAR((baseBody->Position().x - x0) / 3, kRatedSpeed, 0.2f * kRatedSpeed);
    EXPECT_EQ(track.RelayCount(), 0);
    EXPECT_TRUE(AllFinite());
}

TEST_F(CrawlerFixture, AWidthOutsideTheGridIsHeldToIt) {
    EXPECT_EQ(MakeCrawler(0, {0, 0.1f}).SectionsCnt(), 1);
    EXPECT_EQ(MakeCrawler(100000, {0, 5}).SectionsCnt(), Crawler::BaseCrawlerGeneratorController::kMaxWidth);
    Seconds(0.2f);
    EXPECT_TRUE(AllFinite());
}

TEST_F(CrawlerFixture, AWheelKindThatCannotBeMadeLeavesTheSectionsBareAndTheDriveHarmless) {
    FlatGround();
    auto& c =
        MakeCrawler(4, {0, 0.1f}, 30, [](Crawler::CrawlerBaseSettings& s) { s.Wheel = Crawler::WheelType::Undefined; });
    EXPECT_EQ(c.SectionsCnt(), 4);
    EXPECT_EQ(c.WheelsCnt(), 0);
    EXPECT_TRUE(c.WheelJoints().empty());
    EXPECT_EQ(c.Caterpillar(), nullptr);
    c.Drive(1, kRatedSpeed, kTorque);
    Seconds(1);
    c.Release();
    EXPECT_NEAR(c.GroundSpeed(), 0, 0.05f);
}

}  // namespace crawler_test

namespace crawler_test {

TEST_F(CrawlerFixture, AWheelThatGoesLeavesTheTrackToTheWheelsThatRemain) {
    FlatGround();
    auto& c = MakeCrawler(4, {0, 0.1f});
    Seconds(1);
    Crawler::WheelView* last = c.GetSection(3)->Wheel();
    last->Controller().Die(Core::DeathReason::Silent);
    EXPECT_EQ(c.WheelsCnt(), 3);
    EXPECT_EQ(c.Caterpillar()->RightWheel(), &c.GetSection(2)->Wheel()->Owner().GetTransform());
    c.Drive(1, kRatedSpeed, kTorque);
    Seconds(2);
    EXPECT_TRUE(AllFinite());
    EXPECT_GT(c.GroundSpeed(), 0.5f * kRatedSpeed);
}

}  // namespace crawler_test

namespace crawler_test {

TEST_F(CrawlerFixture, ACrawlerLeftAloneOnFlatGroundSettlesAndThenStandsStill) {
    for (int width : {1, 4, 12}) {
        SCOPED_TRACE(width);
        Reset();
        FlatGround();
        auto& c = MakeCrawler(width, {0, 0.1f});
        Seconds(2);
        float body = 0, cells = 0;
        auto speed = [](const RigidBody& b) {
            const Vec2 v = b.Velocity();
            return std::sqrt(v.x * v.x + v.y * v.y);
        };
        for (int i = 0; i < 100; ++i) {
            Frame();
            body = std::max(body, speed(*baseBody));
            c.GoWheels([&](Crawler::WheelView& w) { body = std::max(body, speed(w.Body())); });
            for (auto* cell : c.Caterpillar()->Cells()) cells = std::max(cells, speed(cell->Body()));
        }
        // No creeping: the track's rolling resistance holds the released wheels.
        EXPECT_LT(body, 0.05f);
        // A few light cells of the upper run still tremble on the wheels' tops, by less than a tenth of a
        // unit per second.
        EXPECT_LT(cells, 0.1f);
    }
}

}  // namespace crawler_test

namespace crawler_test {

TEST_F(CrawlerFixture, DrivesUpARampAtItsRatedSpeed) {
    FlatGround();
    // A 10 degree ramp rising to the right from x = 6.
    Entity& ramp = GroundOf({});
    ramp.GetTransform().SetPosition({6, 0, 0});
    ramp.GetTransform().SetAngle(10);
    ramp.AddComponent<BoxCollider>(Vec2{30, 2}, Vec2{15, -1}).SetFriction(0.9f);
    auto& c = MakeCrawler(4, {0, 0.1f});
    Seconds(1);
    c.Drive(1, kRatedSpeed, kTorque);
    while (baseBody->Position().x < 8 && time < 20) Frame();  // on the ramp
    Seconds(0.5f);
    const Vec2 p0 = baseBody->Position();
    const float t0 = time;
    Seconds(3);
    const Vec2 d = baseBody->Position() - p0;
    EXPECT_NEAR(baseBody->Angle(), 10, 2);
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y) / (time - t0), kRatedSpeed, 0.15f * kRatedSpeed);
    EXPECT_EQ(c.Caterpillar()->RelayCount(), 0);
    EXPECT_TRUE(AllFinite());
}

}  // namespace crawler_test
