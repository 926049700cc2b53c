// Cargo in a physics world: knocks cost health by their speed, resting costs nothing, a piece whose health runs
// out breaks into fragments that fade away, and whatever is jointed to a dying piece is let go cleanly.
#include <gtest/gtest.h>

#include <cmath>

#include "cargo_fixture.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/fade_out_views.hpp"

namespace {

using Cargo::CargoObject;
using Cargo::CargoType;
using cargo_test::CargoWorld;

// Holds the piece still in the air until its grace time is over, then lets it fall.
void HoldThenDrop(CargoWorld& w, CargoObject& cargo) {
    cargo.Body()->SetGravityScale(0);
    w.Seconds(Config::ConfigModel::Helthable::DontHurtTime + 0.1f);
    cargo.Body()->SetGravityScale(1);
    cargo.Body()->WakeUp();
}

float LossFromDrop(CargoType type, float height) {
    CargoWorld w;
    w.Ground();
    const auto& t = *cargo_test::ShippedCatalogue().Get(type);
    CargoObject* cargo = w.factory.Create(type, {0, height + t.BoxSize.y / 2});
    HoldThenDrop(w, *cargo);
    w.Seconds(4);
    EXPECT_FALSE(cargo->Controller().IsDead());
    EXPECT_NEAR(cargo->Body()->Position().y, t.BoxSize.y / 2, 0.05f) << "it came to rest on the ground";
    return cargo->Health().MaxHp() - cargo->Health().Hp();
}

TEST(CargoKnocks, ACrateDroppedFromOneMetreLosesLessThanFromFour) {
    const float low = LossFromDrop(CargoType::Box1, 1);
    const float high = LossFromDrop(CargoType::Box1, 4);
    // v = sqrt(2 g h): 4.4 m/s from 1 m and 8.9 m/s from 4 m, each costing 0.05 per m/s of the first impact.
    EXPECT_GT(low, 0.15f);
    EXPECT_LT(low, 0.4f);
    EXPECT_GT(high, low * 1.6f);
    EXPECT_LT(high, 0.9f);
}

TEST(CargoKnocks, CargoRestingOnTheGroundLosesNothingOverAMinute) {
    for (CargoType type :
         {CargoType::Box1, CargoType::Barrel1, CargoType::Board3, CargoType::Locker1, CargoType::PassengerCar1}) {
        CargoWorld w;
        w.Ground();
        const auto& t = *cargo_test::ShippedCatalogue().Get(type);
        CargoObject* cargo = w.factory.Create(type, {0, t.BoxSize.y / 2 + 0.01f});
        w.Seconds(60);
        EXPECT_FLOAT_EQ(cargo->Health().Hp(), cargo->Health().MaxHp()) << ToString(type);
        EXPECT_NEAR(cargo->Body()->Position().y, t.BoxSize.y / 2, 0.05f) << ToString(type);
    }
}

TEST(CargoKnocks, KnocksInTheGraceTimeCostNothing) {
    CargoWorld w;
    w.Ground();
    CargoObject* cargo = w.factory.Create(CargoType::Box1, {0, 1.4f});  // lands after about 0.45 s
    w.Seconds(1.5f);
    EXPECT_FLOAT_EQ(cargo->Health().Hp(), cargo->Health().MaxHp());
}

TEST(CargoBreaking, ACrateWhoseHealthRunsOutShattersAndItsFragmentsAreGoneAfterFourteenSeconds) {
    CargoWorld w;
    w.Ground();
    CargoObject* cargo = w.factory.Create(cargo_test::FragileCrate(), {0, 4.5f});
    int deaths = 0;
    Core::DeathReason reason = Core::DeathReason::Undefined;
    auto sub = cargo->Controller().OnDie.Subscribe([&](Core::DeathReason r) {
        ++deaths;
        reason = r;
    });
    HoldThenDrop(w, *cargo);
    int steps = 0;
    while (deaths == 0 && steps++ < 200) w.Step();
    ASSERT_EQ(deaths, 1) << "a 4 m fall costs about 0.44, more than its 0.3";
    EXPECT_EQ(reason, Core::DeathReason::Natural);
    EXPECT_TRUE(w.scene.FindAll<Cargo::CargoObject>().empty()) << "the piece itself is gone";

    const int made = w.Fragments();
    EXPECT_GE(made, 3);
    // Each fragment is a body with its share of the mass, drawn with its part of the picture.
    float mass = 0;
    for (auto* view : w.scene.FindAll<Core::MeshFadeOutView>()) {
        auto* body = view->Owner().GetComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        mass += body->Mass();
        auto* mesh = view->Owner().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Texture(), "sprites/cargo/box2.svg");
        EXPECT_NE(view->Owner().GetComponent<engine::PolygonCollider>(), nullptr);
    }
    EXPECT_NEAR(mass, 4, 0.05f);
    // They lie on the ground (they fall on it, not through it), then wait 11 s and fade over 3 s.
    w.Seconds(10.8f);
    EXPECT_EQ(w.Fragments(), made);
    for (auto* view : w.scene.FindAll<Core::MeshFadeOutView>())
        EXPECT_GT(view->Owner().GetTransform().Position().y, -0.2f);
    w.Seconds(3.3f);
    EXPECT_EQ(w.Fragments(), 0);
}

TEST(CargoBreaking, ADeliveredPieceLeavesNoFragments) {
    CargoWorld w;
    w.Ground();
    CargoObject* cargo = w.factory.Create(CargoType::Box2, {0, 0.5f});
    engine::Entity& platform = w.scene.CreateEntity("Platform");
    engine::Entity* handledTo = nullptr;
    auto sub = cargo->Model().OnHandled.Subscribe([&](engine::Entity& p) { handledTo = &p; });
    cargo->Controller().HandleToPlatform(platform);
    w.Step();
    EXPECT_EQ(handledTo, &platform);
    EXPECT_TRUE(w.scene.FindAll<Cargo::CargoObject>().empty());
    EXPECT_EQ(w.Fragments(), 0);
}

// What a hook does: a body hinged to the piece, letting go when the piece dies.
TEST(CargoBreaking, APieceThatDiesWhileJointedLetsItsJointsGoAndTheHookHangsOn) {
    for (bool hookListens : {true, false}) {
        CargoWorld w;
        w.Ground();
        CargoObject* cargo = w.factory.Create(cargo_test::FragileCrate(5), {0, 2});
        engine::Entity& hook = w.scene.CreateEntity("Hook");
        hook.GetTransform().SetPosition({0, 3, 0});
        auto& hookBody = hook.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        hook.AddComponent<engine::BoxCollider>(engine::Vec2{0.3f, 0.3f});
        engine::HingeJoint::Settings s;
        s.ConnectedBody = cargo->Body();
        s.Anchor = {0, -0.5f};
        s.AutoConfigureConnectedAnchor = true;
        auto* sling = &hook.AddComponent<engine::HingeJoint>(s);
        engine::Subscription sub;
        int released = 0;
        if (hookListens)
            sub = cargo->Controller().OnDie.Subscribe([&](Core::DeathReason) {
                ++released;
                sling->Destroy();
                sling = nullptr;
            });
        w.Seconds(0.5f);
        ASSERT_TRUE(!sling || sling->IsAlive());
        cargo->Health().Hit(100);
        if (hookListens) {
            EXPECT_EQ(released, 1);
        }
        w.Step();
        if (sling) {
            EXPECT_FALSE(sling->IsAlive()) << "the engine drops a joint whose body went";
        }
        w.Seconds(2);
        EXPECT_TRUE(w.scene.FindAll<Cargo::CargoObject>().empty());
        // The hook falls free onto the ground.
        EXPECT_LT(hookBody.Position().y, 0.5f);
        EXPECT_EQ(hook.GetComponent<engine::HingeJoint>() == nullptr, hookListens);
    }
}

TEST(CargoSize, SizeScalesTheBodyTheMassAndThePrice) {
    CargoWorld w;
    CargoObject* cargo = w.factory.Create(CargoType::Box2, {0, 5});
    float announced = 0;
    auto sub = cargo->Model().OnPriceChanged.Subscribe([&](float p) { announced = p; });
    cargo->Controller().SetSize(1.5f);
    EXPECT_FLOAT_EQ(cargo->Owner().GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(cargo->Body()->Mass(), 8 * 1.5f);
    EXPECT_FLOAT_EQ(announced, 16 * 1.5f);
    cargo->Controller().SetSize(1);  // always relative to how it was made
    EXPECT_FLOAT_EQ(cargo->Body()->Mass(), 8);
    cargo->Controller().SetSize(-2);
    cargo->Controller().SetSize(std::nanf(""));
    EXPECT_FLOAT_EQ(cargo->Model().Size(), 1);
}

TEST(CargoPickUp, PickUpAndDropMoveThePieceUnderTheCraneAndBackKeepingItsPlace) {
    CargoWorld w;
    engine::Entity& shelf = w.scene.CreateEntity("Shelf");
    CargoObject* cargo = w.factory.Create(CargoType::Box1, {3, 1});
    cargo->Owner().SetParent(&shelf, true);
    engine::Entity& crane = w.scene.CreateEntity("Crane");
    crane.GetTransform().SetPosition({1, 2, 0});
    int picked = 0, dropped = 0;
    auto a = cargo->Model().OnPickUp.Subscribe([&] { ++picked; });
    auto b = cargo->Model().OnDrop.Subscribe([&] { ++dropped; });
    cargo->Controller().Drop();  // nothing held: nothing happens
    cargo->Controller().PickUp(&crane);
    cargo->Controller().PickUp(&crane);
    EXPECT_EQ(cargo->Owner().Parent(), &crane);
    EXPECT_TRUE(cargo->Controller().IsPickedUp());
    EXPECT_NEAR(cargo->Owner().GetTransform().Position().x, 3, 1e-5f);
    cargo->Controller().Drop();
    EXPECT_EQ(cargo->Owner().Parent(), &shelf);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(dropped, 1);
    // A hill entered while carried takes the piece when it is dropped; a parent that went is not returned to.
    engine::Entity& hill = w.scene.CreateEntity("Hill");
    cargo->Controller().PickUp(&crane);
    cargo->Controller().InHill(hill);
    EXPECT_EQ(cargo->Owner().Parent(), &crane);
    cargo->Controller().Drop();
    EXPECT_EQ(cargo->Owner().Parent(), &hill);
    cargo->Controller().OutHill(hill);
    cargo->Controller().PickUp(&crane);
    hill.Destroy();
    w.Step();
    cargo->Controller().Drop();
    EXPECT_EQ(cargo->Owner().Parent(), nullptr);
}

TEST(CargoSling, LiftingPointsAreTheTopOfTheBoxOrPolygonAsThePieceLies) {
    CargoWorld w;
    CargoObject* box = w.factory.Create(CargoType::Box2, {2, 3});
    ASSERT_NE(box->SlingCollider(), nullptr);
    engine::Vec2 l, r;
    box->LiftingPoints(l, r);
    EXPECT_NEAR(l.x, 1.5f, 1e-4f);
    EXPECT_NEAR(l.y, 3.5f, 1e-4f);
    EXPECT_NEAR(r.x, 2.5f, 1e-4f);
    CargoObject* car = w.factory.Create(CargoType::PassengerCar1, {0, 0}, 180);
    ASSERT_NE(dynamic_cast<engine::PolygonCollider*>(car->SlingCollider()), nullptr);
    car->LiftingPoints(l, r);
    // Upside down, the wheels' side is on top.
    EXPECT_NEAR(l.y, 0.55f, 1e-3f);
    EXPECT_NEAR(r.y, 0.55f, 1e-3f);
    EXPECT_LT(l.x, r.x);
    EXPECT_EQ(Cargo::CargoObject::Of(box->Owner()), box);
}

}  // namespace
