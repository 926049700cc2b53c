// Grounds the crane can pass, the switch that chooses between two of them, hills drawn in front of or behind the
// crane, and the sprays of sand and dust, all with the default crane on the development proving ground (its flat
// floor's top is at y 0) and grounds of our own laid over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/crane_rig.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/tile_collider.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/config/tag_helper.hpp"
#include "game/core/physics_routing_views.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/ground/crane_link.hpp"
#include "game/ground/ground_spray_view.hpp"
#include "game/ground/ground_switch_controller.hpp"
#include "game/ground/ground_switch_view.hpp"
#include "game/ground/ground_view.hpp"
#include "game/ground/grounds_installer.hpp"
#include "game/ground/hill_view.hpp"

namespace {

using Ground::GroundView;
using Ground::SwitchSide;

// A crane from the default design together with the link through which grounds and switches find
// it. The link is declared before the rig, so it is built first and destroyed last: the slabs laid
// into the rig's scene are given its address and must not be left with a dead one.
struct Stand {
    explicit Stand(engine::Vec2 start) : rig(support::CraneRig::DefaultDesign(), start) {
        // The link learns of the crane here, before a test can lay a slab, so every ground made by
        // Slab starts with a link that already has its crane.
        link.SetCrane(rig.Controller());
    }
    engine::Scene& Scene() { return rig.Runner().Scene(); }
    engine::PhysicsWorld& World() { return rig.World(); }

    // A slab of full tiles, cells [x0, x1) × [y0, y1), on the "Ground" layer.
    GroundView& Slab(const std::string& name, int x0, int x1, int y0, int y1,
                     Stage::GroundType type = Stage::GroundType::Rocks) {
        // The entity stands at the slab's lower left cell and the tiles count from 0 inside it.
        // With cells (-11, 11, 2, 3) the entity is at (-11, 2), w is 22 and h is 1, so the slab's
        // top is at y 3.
        engine::Entity& e = Scene().CreateEntity(name);
        e.SetLayer(World().Layers().Add(Config::TagHelper::Ground));
        e.GetTransform().SetPosition({float(x0), float(y0), 0});
        auto& tiles = e.AddComponent<engine::TileLayer>();
        const int w = x1 - x0, h = y1 - y0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) tiles.SetTile({x, y}, engine::Color{0.5f, 0.4f, 0.3f, 1});
        // One entry for each cell, all set to 1, so the whole w × h block is solid and the order
        // of rows and columns does not matter.
        e.AddComponent<engine::TileCollider>().SetTiles(w, h, std::vector<uint8_t>(size_t(w * h), 1));
        // The view comes last, when the tiles it recolours and the collider it makes passable are
        // both on the entity.
        return e.AddComponent<GroundView>(type, tiles, &link);
    }
    // A loose crate-sized dynamic box at `at` (on the default layer: not the crane's).
    engine::RigidBody& Crate(engine::Vec2 at) {
        // The position is the box's middle: resting on a floor at y 0, a crate's centre is at 0.4,
        // half its 0.8 height.
        engine::Entity& e = Scene().CreateEntity("Crate");
        e.GetTransform().SetPosition({at.x, at.y, 0});
        auto& body = e.AddComponent<engine::RigidBody>();
        e.AddComponent<engine::BoxCollider>(engine::Vec2{0.8f, 0.8f});
        return body;
    }
    // The crane's place is read from the entity that carries its bounds box, so heights compared
    // in the tests are differences of that one point, not of the wheels.
    float CraneY() { return rig.Controller().Bounds()->Owner().GetTransform().Position().y; }
    float CraneX() { return rig.Controller().Bounds()->Owner().GetTransform().Position().x; }

    // Passed by address to the slabs and by reference to the switch and the spray, so it has to
    // stay in place for as long as the scene lives.
    Ground::CraneLink link;
    support::CraneRig rig;
    Error::GlobalErrorsModel errors;
};

// The crane and a crate first come to rest on the same slab; then the slab is made passable and
// only the crane may fall. That shows the exemption is made for pairs of colliders and not by
// turning the slab off.
TEST(GroundView, APassableGroundLetsTheCraneThroughButStaysSolidForEverythingElse) {
    Stand s({0, 4.5f});
    GroundView& slab = s.Slab("Upper", -11, 11, 2, 3);
    // The crate's underside starts at 3.2, just above the slab's top at 3, and it ends with its
    // centre near 3.4. At x -8 it lies well to the side of the crane's middle.
    engine::RigidBody& crate = s.Crate({-8, 3.6f});
    s.rig.Seconds(2);
    const float onSlab = s.CraneY();
    EXPECT_GT(onSlab, 3) << "the crane stands on the solid slab";

    int raised = 0;
    // Going passable adds 1 and going solid adds 100, so one number tells which events came and
    // how often: 1 after two calls with true, 101 after the single call with false.
    auto sub = slab.OnSetIsTrigger.Subscribe([&](bool t) { raised += t ? 1 : 100; });
    slab.SetIsTrigger(true);
    slab.SetIsTrigger(true);  // no change, no event
    EXPECT_EQ(raised, 1);
    s.rig.Seconds(2.5f);
    // From a slab top at 3 to the floor at 0 the crane has three units to fall; asking for more
    // than two leaves room for its springing and settling.
    EXPECT_LT(s.CraneY(), onSlab - 2) << "the crane fell through to the floor below";
    EXPECT_GT(crate.Position().y, 3) << "a crate still lies on the slab";
    EXPECT_LT(slab.Tilemap().GetColor().a, 1) << "a passable ground is drawn see-through";

    slab.SetIsTrigger(false);
    EXPECT_EQ(raised, 101);
    // Going solid has to take back the exemption for the crane's colliders as well, or the crane
    // would keep falling through a ground that looks solid. The bounds box stands for them here.
    EXPECT_FALSE(s.World().IsIgnoringCollision(*s.rig.Controller().Bounds()->Box(), *slab.Colliders().front()));
}

// The set of colliders that may pass is not fixed when the ground becomes passable: cargo joins
// and leaves it, and a rope reset replaces some of its members. The ground has to follow each of
// these changes while it stays passable.
TEST(GroundView, ColliderChangesOfTheCraneAreTakenInAndDroppedCargoLandsAgain) {
    Stand s({0, 1.5f});
    GroundView& slab = s.Slab("Upper", -11, 11, 4, 5);
    // Done before the first step, because the slab at y 4 to 5 runs right through a crane nearly 8
    // high and would push it about if it were solid.
    slab.SetIsTrigger(true);
    s.rig.Seconds(0.5f);
    // Cargo carried by the crane passes with it; once dropped it collides again.
    engine::RigidBody& crate = s.Crate({-8, 6});
    engine::Collider& crateCollider = *crate.Owner().GetComponent<engine::Collider>();
    engine::Collider& ground = *slab.Colliders().front();
    // The flag says whether the crate joins the crane or leaves it. No step is run before either
    // check, so the ground must react within the call itself.
    s.rig.Controller().AddChild(crate.Owner(), true);
    EXPECT_TRUE(s.World().IsIgnoringCollision(crateCollider, ground));
    s.rig.Controller().AddChild(crate.Owner(), false);
    EXPECT_FALSE(s.World().IsIgnoringCollision(crateCollider, ground));
    // New colliders of the crane (a rope reset) pass too, once the frame is over.
    s.rig.Controller().ResetRopes();
    // A few steps let the frame end, since the new rope colliders are only taken in then, unlike
    // the cargo above.
    s.rig.Seconds(0.1f);
    int passing = 0, all = 0;
    // Counting the crane's colliders beside those that pass makes a single one left out show up as
    // a difference between the two numbers.
    s.rig.Controller().GoColliders([&](engine::Collider& c) {
        ++all;
        passing += s.World().IsIgnoringCollision(c, ground) ? 1 : 0;
    });
    EXPECT_EQ(passing, all);
}

// Both highlights use the same blink and differ in colour and in how it ends: the plain one runs
// until it is taken back, the error one stops by itself and leaves the tiles' own colour.
TEST(GroundView, TheHighlightBlinksForeverAndTheErrorBlinkOnce) {
    Stand s({0, 1.5f});
    GroundView& slab = s.Slab("Upper", -11, 11, 6, 7);
    slab.SetSelected(true);
    // One BlinkTime after the start the colour is at its strongest, which makes this the moment to
    // tell green from red.
    s.rig.Seconds(Config::ConfigModel::Ground::BlinkTime);
    const engine::Color mid = slab.Tilemap().GetColor();
    EXPECT_LT(mid.r, 0.2f) << "green at the blink's height";
    EXPECT_GT(mid.g, 0.8f);
    s.rig.Seconds(5);
    EXPECT_TRUE(slab.IsBlinking());
    slab.SetSelected(false);
    // Checked without a step in between: taking the highlight back restores plain white at once
    // rather than fading out.
    EXPECT_EQ(slab.Tilemap().GetColor(), (engine::Color{1, 1, 1, 1}));
    slab.SetSelected(true, true);
    s.rig.Seconds(Config::ConfigModel::Ground::BlinkTime);
    EXPECT_GT(slab.Tilemap().GetColor().r, 0.8f);
    EXPECT_LT(slab.Tilemap().GetColor().g, 0.2f) << "red for an error";
    // With the one before it this makes three BlinkTimes since the start, by which the single
    // error blink has ended.
    s.rig.Seconds(Config::ConfigModel::Ground::BlinkTime * 2);
    EXPECT_FALSE(slab.IsBlinking());
    EXPECT_EQ(slab.Tilemap().GetColor(), (engine::Color{1, 1, 1, 1}));
}

// A switch post whose trigger stands around x = `postX` on the floor, choosing between `top` and `bottom`.
struct SwitchStand : Stand {
    // The post is a box 3 wide and 5 high centred at y 2.5, so it reaches from the floor to y 5
    // and 1.5 to each side of postX. With postX 0 the crane starts inside it, with 20 it is far
    // outside. `lowerY0` decides whether the lower slab is clear of the crane (14) or cuts through
    // it (1).
    SwitchStand(engine::Vec2 start, float postX, float lowerY0) : Stand(start) {
        top = &Slab("Upper", -11, 11, 11, 12);  // over the crane, which is nearly 8 high
        bottom = &Slab("Lower", -11, 11, int(lowerY0), int(lowerY0) + 1);
        // Both stay away from the crane at first: the lower one is moved into it by the refusal test.
        engine::Entity& e = Scene().CreateEntity("Switch");
        e.SetLayer(World().Layers().Add(Ground::kTriggerLayer));
        e.GetTransform().SetPosition({postX, 2.5f, 0});
        e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        e.AddComponent<engine::BoxCollider>(engine::Vec2{3, 5}).SetTrigger(true);
        // The post must not answer to loose things on the default layer or to other trigger areas;
        // the layers left colliding let it still notice the crane. Add is called here for names
        // already in use, for the sake of the layer it returns.
        for (const std::string& other : {Config::TagHelper::Default, std::string(Ground::kTriggerLayer)})
            World().Layers().SetCollides(e.Layer(), World().Layers().Add(other), false);
        // With these flags Top is the side chosen at the start, and Bottom, the one not chosen,
        // becomes passable.
        controller = std::make_unique<Ground::GroundSwitchController>(
            std::vector<Ground::GroundSwitchData>{{SwitchSide::Top, top, false, true},
                                                  {SwitchSide::Bottom, bottom, true, false}},
            World(), link, &errors);
        // The first choice is made here, before the world takes a step, so a lower slab that cuts
        // through the crane is already passable when the physics begins.
        controller->Start();
        // Passes what enters and leaves the post's box on to the controller, which is how
        // IsOnSwitchArea comes to change.
        e.AddComponent<Core::TriggerView>().InheritConstruct({}, {controller.get()}, {});
        view = &e.AddComponent<Ground::GroundSwitchView>(*controller, 5.f);
        // The callback keeps `this`, so a SwitchStand must stay where it was built and not be
        // copied or moved.
        msgs = errors.OnSetError.Subscribe([this](Error::ErrorType, const std::string& m) { messages.push_back(m); });
    }
    GroundView *top = nullptr, *bottom = nullptr;
    std::unique_ptr<Ground::GroundSwitchController> controller;
    Ground::GroundSwitchView* view = nullptr;
    std::vector<std::string> messages;
    // Declared after `messages`, so it is destroyed before the list its callback writes to.
    engine::Subscription msgs;
};

// The post spans x 18.5 to 21.5 and both slabs are above the crane. The taps are therefore neither
// highlighted nor refused, and only the switching itself is seen.
TEST(GroundSwitch, TheDefaultSideIsChosenAtStartAndTappingTwiceComesBackWithTheHandleMovingEachTime) {
    SwitchStand s({0, 1.5f}, 20, 14);  // the post far from the crane
    s.rig.Seconds(0.5f);
    EXPECT_EQ(s.controller->SelectedSide(), SwitchSide::Top);
    EXPECT_TRUE(s.bottom->IsTrigger()) << "the triggerable ground not chosen is passable";
    EXPECT_FALSE(s.top->IsTrigger());
    EXPECT_FALSE(s.top->IsBlinking()) << "no highlight at start";
    EXPECT_TRUE(s.view->Light(SwitchSide::Top)->IsLit());
    EXPECT_FALSE(s.view->Light(SwitchSide::Bottom)->IsLit());
    engine::Transform& handle = s.view->Handler()->Owner().GetTransform();
    const float topY = handle.LocalPosition().y;

    // Subscribed after the start, so the list holds the two taps alone and not the default choice.
    std::vector<SwitchSide> switched;
    auto sub = s.controller->OnSwitch.Subscribe([&](SwitchSide side) { switched.push_back(side); });
    s.controller->Toggle();
    EXPECT_EQ(s.controller->SelectedSide(), SwitchSide::Bottom);
    EXPECT_FALSE(s.bottom->IsTrigger());
    EXPECT_FALSE(s.bottom->IsBlinking()) << "a tap from afar switches without highlighting";
    EXPECT_TRUE(s.view->Light(SwitchSide::Bottom)->IsLit());
    EXPECT_FALSE(s.view->Light(SwitchSide::Top)->IsLit());
    // The side and the lamps change within the tap while the handle follows over a second: at 0.5
    // s it is still on its way, at 1.1 s it has arrived.
    s.rig.Seconds(0.5f);
    EXPECT_TRUE(s.view->Handler()->IsMoving()) << "the handle takes a second";
    s.rig.Seconds(0.6f);
    const float bottomY = handle.LocalPosition().y;
    EXPECT_LT(bottomY, topY - 0.5f);
    EXPECT_FALSE(s.view->Handler()->IsMoving());

    s.controller->Toggle();
    s.rig.Seconds(1.1f);
    EXPECT_EQ(s.controller->SelectedSide(), SwitchSide::Top);
    EXPECT_TRUE(s.bottom->IsTrigger());
    // The handle comes back to the place it was first seen at, so repeated taps do not make it
    // drift.
    EXPECT_NEAR(handle.LocalPosition().y, topY, 1e-3f);
    EXPECT_EQ(switched, (std::vector<SwitchSide>{SwitchSide::Bottom, SwitchSide::Top}));
    EXPECT_TRUE(s.messages.empty());
}

// At the post the highlight marks what a tap acts on: of the grounds only the chosen one blinks,
// but both lamps do, and a tap moves the ground's blink over to the other.
TEST(GroundSwitch, TheCraneAtThePostMakesTheChosenGroundAndTheLampsBlink) {
    SwitchStand s({0, 1.5f}, 0, 14);  // the crane starts inside the post's area
    s.rig.Seconds(1);
    EXPECT_TRUE(s.controller->IsOnSwitchArea()) << "the crane's bounds box is seen by the post";
    EXPECT_TRUE(s.top->IsBlinking());
    EXPECT_FALSE(s.bottom->IsBlinking());
    EXPECT_TRUE(s.view->Light(SwitchSide::Top)->IsBlinking());
    EXPECT_TRUE(s.view->Light(SwitchSide::Bottom)->IsBlinking());
    s.controller->Toggle();  // at the post: the newly chosen ground blinks
    EXPECT_TRUE(s.bottom->IsBlinking());
    EXPECT_FALSE(s.top->IsBlinking());

    // Driving away lets everything go.
    s.rig.Model().Move(1);
    // Drives until the post lets go of the crane, for at most 20 × 0.5 = 10 seconds, so a crane
    // that got stuck fails the check below instead of hanging the test.
    for (int i = 0; i < 20 && s.controller->IsOnSwitchArea(); ++i) s.rig.Seconds(0.5f);
    s.rig.Model().StopMove();
    EXPECT_FALSE(s.controller->IsOnSwitchArea());
    EXPECT_FALSE(s.bottom->IsBlinking());
    EXPECT_FALSE(s.view->Light(SwitchSide::Top)->IsBlinking());
}

// The lower slab at y 1 to 2 lies across the crane. Making it solid there would wedge the two
// together, so the controller has to look for the overlap before it changes anything: side,
// passability and lamps all stay as they were.
TEST(GroundSwitch, ASwitchThatWouldMakeAGroundSolidAroundTheCraneIsRefused) {
    SwitchStand s({0, 1.5f}, 20, 1);  // the passable lower ground runs through the crane
    s.rig.Seconds(1);
    ASSERT_TRUE(s.bottom->IsTrigger());
    // The refusal is told by the return value as well as by the message and the red blink. With
    // the slab at 14, clear of the crane, the same change goes through.
    EXPECT_FALSE(s.controller->SwitchSide(SwitchSide::Bottom, false));
    EXPECT_EQ(s.controller->SelectedSide(), SwitchSide::Top) << "nothing changes";
    EXPECT_TRUE(s.bottom->IsTrigger());
    EXPECT_TRUE(s.view->Light(SwitchSide::Top)->IsLit());
    EXPECT_EQ(s.messages,
              (std::vector<std::string>{"Move from trigger zone - so it can switch and don't destroy your Crane"}));
    EXPECT_TRUE(s.bottom->IsBlinking()) << "the refused ground blinks red once";
    s.rig.Seconds(1.2f);
    EXPECT_FALSE(s.bottom->IsBlinking());
    EXPECT_GT(s.CraneY(), 0.5f) << "the crane was not trapped";
}

// The hill goes behind the crane only while the crane is in the area and the hill is solid. In the
// other two cases tried here, crane outside or hill passable, it is drawn in front.
TEST(HillView, TheHillIsDrawnBehindACraneOnItAndInFrontOfACraneInsideIt) {
    Stand s({-6, 1.5f});
    GroundView& hill = s.Slab("Hill", 4, 12, 0, 1, Stage::GroundType::Sand);
    // Read before the HillView is added, because the view changes the sorting order and this is
    // the value it has to return to.
    const int ownOrder = hill.Tilemap().SortingOrder();
    engine::Entity& e = s.Scene().CreateEntity("HillArea");
    e.SetLayer(s.World().Layers().Add(Ground::kTriggerLayer));
    e.GetTransform().SetPosition({8, 2, 0});
    e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
    // Centred at (8, 2), the area covers x 4 to 12, the hill's own width, and y 0 to 4, so a crane
    // on top of the hill at y 1 counts as inside too.
    e.AddComponent<engine::BoxCollider>(engine::Vec2{8, 4}).SetTrigger(true);
    auto& view = e.AddComponent<Ground::HillView>(hill);
    s.rig.Seconds(0.5f);
    EXPECT_TRUE(view.IsInFront());
    EXPECT_EQ(hill.Tilemap().SortingOrder(), Ground::HillView::kFrontOrder);

    // Up against the solid hill: behind the crane.
    s.rig.Model().Move(1);
    // At most 40 × 0.25 = 10 seconds of driving. The hill is still solid, so the crane enters the
    // area by running against its side.
    for (int i = 0; i < 40 && !view.IsCraneInside(); ++i) s.rig.Seconds(0.25f);
    s.rig.Model().StopMove();
    ASSERT_TRUE(view.IsCraneInside());
    EXPECT_FALSE(view.IsInFront());
    EXPECT_EQ(hill.Tilemap().SortingOrder(), ownOrder);
    // No step follows: the view listens to the ground's change and redraws the order at once,
    // although the crane has not moved.
    hill.SetIsTrigger(true);  // now the crane is inside a passable hill
    EXPECT_TRUE(view.IsInFront());
    hill.SetIsTrigger(false);
    EXPECT_FALSE(view.IsInFront());
}

TEST(GroundSpray, SandAndDustThrowSpraysFromTheWheelsAtSpeedOnly) {
    EXPECT_TRUE(GroundView::Sprays(Stage::GroundType::Sand));
    EXPECT_TRUE(GroundView::Sprays(Stage::GroundType::Dust));
    EXPECT_FALSE(GroundView::Sprays(Stage::GroundType::Rocks));
    EXPECT_FALSE(GroundView::Sprays(Stage::GroundType::Metall));

    // The slab's top is at y 1, so the crane drops a little first; the two seconds below let it
    // settle before anything is counted.
    Stand s({-4, 3});
    GroundView& dust = s.Slab("Dust", -11, 11, 0, 1, Stage::GroundType::Dust);
    // Placed on the dust's own entity, where the contacts of the wheels with that ground arrive.
    auto& spray = dust.Owner().AddComponent<Ground::GroundSprayView>(Stage::GroundType::Dust, s.link);
    s.rig.Seconds(2);
    EXPECT_GT(spray.TouchingParts(), 0) << "the wheels rest on the dust";
    EXPECT_EQ(spray.Emitter()->ParticleCount(), 0) << "standing still throws nothing";
    s.rig.Model().Move(1);
    s.rig.Seconds(1.5f);
    // Touching alone was not enough above; contact and speed together start the particles.
    EXPECT_GT(spray.Emitter()->ParticleCount(), 0) << "driving does";
    // Parts that go while they touch (here the whole crane, as when the stage ends) are let go of, not read after
    // their end.
    s.rig.View->Owner().Destroy();
    // Time for the destruction to be carried out, after which the count must have fallen to zero
    // although the wheels never drove off the dust.
    s.rig.Seconds(0.5f);
    EXPECT_EQ(spray.TouchingParts(), 0);
}

}  // namespace
