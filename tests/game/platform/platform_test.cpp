// Delivery platforms pay for cargo set down in their zone (once, at the piece's price of that moment) and fill up;
// doors open with their platforms' fill; checkpoints and money pickups react to the crane once.
#include <gtest/gtest.h>

#include "../../support/in_memory_prefs.hpp"
#include "../cargo/cargo_fixture.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/render/world_text.hpp"
#include "game/platform/checkpoint_controller.hpp"
#include "game/platform/door_view.hpp"
#include "game/platform/flying_prompt.hpp"
#include "game/platform/money_collectable.hpp"
#include "game/platform/platform_view.hpp"
#include "game/platform/platforms_repository.hpp"
#include "game/player/player_model.hpp"

namespace {

using Platform::PlatformController;
// Shared by the platforms, checkpoints and expected records, so that a checkpoint stored for
// another stage stands out as foreign in the restart test.
constexpr Stage::StageType kStage = Stage::StageType::EasyLoading;

// A world with ground at y = 0, a store and a player record with no money.
struct Stand {
    // Members are built in this order and destroyed in reverse, so the store exists before the
    // world and the player record and outlives both.
    support::InMemoryPrefs prefs;
    cargo_test::CargoWorld w;
    Player::PlayerModel player;
    Platform::PlatformsRepository platforms;

    Stand() { w.Ground(); }

    // The zone is 4 × 1.5 standing on the ground at `x`.
    PlatformController& MakePlatform(float x, PlatformController::Settings s = {}) {
        engine::Entity& e = w.scene.CreateEntity("Platform");
        // The height is half of 1.5, so the box spans y from 0 to 1.5 and x from `x` - 2 to `x` +
        // 2.
        e.GetTransform().SetPosition({x, 0.75f, 0});
        // A trigger reports overlaps without pushing back, so a crate can fall through the zone
        // and come to rest on the ground.
        e.AddComponent<engine::BoxCollider>(engine::Vec2{4, 1.5f}).SetTrigger(true);
        auto& p = e.AddComponent<PlatformController>(player, kStage, s);
        // The view is built on the controller, so it has to be added after it.
        e.AddComponent<Platform::PlatformView>(p, engine::Vec2{4, 1.5f}, engine::Color{0.2f, 0.7f, 0.3f, 1});
        // Tests that listen to the repository's OnFinishStage hear of this platform only because
        // it is registered here.
        platforms.Add(p);
        return p;
    }
    // A 1 × 1 crate of that price resting on the ground at `x`.
    Cargo::CargoObject& Crate(float x, float price = 10, float y = 0.5f) {
        // Takes max health 100, so a hit of 40 costs exactly 40% of it. The default `y` is half
        // the crate's height, which puts its underside on the ground.
        Cargo::CargoTemplate t = cargo_test::FragileCrate(100);
        t.InitialPrice = price;
        return *w.factory.Create(t, {x, y});
    }
    // A dynamic box on the "Crane" layer at `at`, held up against gravity.
    engine::Entity& Crane(engine::Vec2 at) {
        engine::Entity& e = w.scene.CreateEntity("CraneBounds");
        // Checkpoints and coins tell the crane from cargo by this layer, not by the entity's name.
        e.SetLayer(w.world.Layers().Add(Config::TagHelper::Crane));
        e.GetTransform().SetPosition({at.x, at.y, 0});
        e.AddComponent<engine::RigidBody>().SetGravityScale(0);
        e.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        return e;
    }
    // Counts root entities whose text matches exactly. A prompt already being destroyed is left
    // out, and one parented to another entity would not be found.
    int Prompts(const std::string& text) const {
        int n = 0;
        for (const auto& root : w.scene.Roots())
            if (auto* t = root->GetComponent<engine::WorldText>(); t && !root->IsDestroying() && t->Text() == text) ++n;
        return n;
    }
    // The record as stored, read back.
    Player::PlayerModel Stored() const { return Player::PlayerModel(prefs->GetString(Player::PlayerModel::SAVE_KEY)); }
};

// An entity on its way out can still be listed among the roots, so one that is being destroyed
// counts as gone.
bool Alive(cargo_test::CargoWorld& w, const std::string& name) {
    for (const auto& root : w.scene.Roots())
        if (root->Name() == name && !root->IsDestroying()) return true;
    return false;
}

TEST(Platform, PaysEachPieceOnceAtItsPriceWhenItLiesInTheZoneAndStoresThePayment) {
    struct Case {
        const char* what;
        float hit;  // damage before delivery (max health 100)
    } cases[] = {{"whole", 0}, {"worn", 40}};
    for (const Case& c : cases) {
        // A new stand for each case, so that money, deliveries and the store start from nothing.
        Stand s;
        PlatformController& platform = s.MakePlatform(0);
        Cargo::CargoObject& crate = s.Crate(0.5f, 12);
        // Covers x from 7.5 to 8.5 while the zone ends at 2. It has the same price, so paying for
        // it by mistake would double the money.
        s.Crate(8, 12);  // outside the zone
        if (c.hit > 0) crate.Health().Hit(c.hit);
        // Read before the delivery, because the piece is destroyed once it is paid for. The worn
        // crate has 60 of 100 health left, so its price is 12 × 0.6 = 7.2.
        const float price = crate.Controller().Price();
        EXPECT_NEAR(price, c.hit > 0 ? 12 * 0.6f : 12, 1e-3f) << c.what;
        // Stops at the step that delivers, so the prompt is looked for while it is still fresh.
        // The bound of 120 steps keeps a platform that never pays from hanging the test.
        for (int i = 0; i < 120 && platform.Delivered() == 0; ++i) s.w.Step();
        ASSERT_EQ(platform.Delivered(), 1) << c.what;
        EXPECT_EQ(s.Prompts("+" + Config::ConfigModel::Money::FormatMoney2(price)), 1) << c.what;
        // Two more seconds give a second payment for the same piece the time to show up.
        s.w.Seconds(2);
        EXPECT_EQ(platform.Delivered(), 1) << c.what;
        EXPECT_NEAR(s.player.Money(), price, 1e-4f) << c.what;
        EXPECT_NEAR(platform.FillMoney(), price, 1e-4f) << c.what;
        EXPECT_NEAR(s.Stored().Money(), price, 1e-4f) << c.what << ": the payment is in the store";
        ASSERT_EQ(s.Stored().StageStatsModels().size(), 1u);
        EXPECT_EQ(s.Stored().StageStatsModels()[0].StageType, kStage);
        int pieces = 0;
        for (const auto& root : s.w.scene.Roots())
            if (root->GetComponent<Cargo::CargoObject>() && !root->IsDestroying()) ++pieces;
        EXPECT_EQ(pieces, 1) << c.what << ": the delivered piece is gone, the one outside stays";
    }
}

TEST(Platform, CarriedCargoLightsTheZoneAndIsPaidOnlyWhenSetDownInside) {
    Stand s;
    PlatformController& platform = s.MakePlatform(0);
    auto& view = *platform.Owner().GetComponent<Platform::PlatformView>();
    Cargo::CargoObject& crate = s.Crate(-8, 10, 3);
    // The test moves the crate by its transform, and without this it would fall between the moves.
    crate.Body()->SetGravityScale(0);  // hangs as if on the hook
    crate.Controller().PickUp(nullptr);
    s.w.Step();
    EXPECT_FALSE(view.IsHighlighted());

    // At y = 1 the crate spans 0.5 to 1.5: wholly inside the zone but clear of the ground, so only
    // its carried state holds the payment back.
    crate.Owner().GetTransform().SetPosition({0, 1, 0});  // over the zone
    s.w.Seconds(0.5f);
    EXPECT_TRUE(platform.HaveCargoInZone());
    EXPECT_TRUE(view.IsHighlighted());
    EXPECT_EQ(platform.Delivered(), 0) << "carried cargo is not paid for";

    crate.Owner().GetTransform().SetPosition({8, 1, 0});  // carried out again
    s.w.Seconds(0.5f);
    EXPECT_FALSE(view.IsHighlighted());
    EXPECT_EQ(platform.Delivered(), 0);

    crate.Owner().GetTransform().SetPosition({0, 1, 0});
    s.w.Seconds(0.5f);
    EXPECT_TRUE(view.IsHighlighted());
    // Gravity has to be back for the drop to mean anything: the crate's underside hangs 0.5 above
    // the ground and must come down before the piece can lie in the zone.
    crate.Body()->SetGravityScale(1);
    crate.Controller().Drop();
    s.w.Seconds(2);
    // The paid piece no longer counts as cargo in the zone, so the light goes out with the
    // delivery.
    EXPECT_FALSE(view.IsHighlighted());
    EXPECT_EQ(platform.Delivered(), 1);
    EXPECT_NEAR(s.player.Money(), 10, 1e-4f);
}

// Each case sets crates down one after another on one platform. Filling is an event that fires
// once, while payment goes on after it.
TEST(Platform, FillsToItsThresholdOnceAndAPlatformWithoutThresholdNeverFills) {
    struct Case {
        float threshold;
        bool finish;
        std::vector<float> prices;
        std::vector<float> fills;  // after each delivery
        int filledAt;              // delivery that fills it (1-based), 0: never
    } cases[] = {
        {100, true, {60, 50, 10}, {0.6f, 1, 1}, 2},
        {100, false, {60, 50}, {0.6f, 1}, 2},
        {0, true, {60, 50}, {0, 0}, 0},
    };
    // In the first case 60 of 100 gives 0.6, then 110 is capped at 1, and the last 10 is still
    // paid but changes nothing. The second fills the same way but must not finish the stage. With
    // threshold 0 the fill stays 0 whatever is delivered.
    for (const Case& c : cases) {
        Stand s;
        PlatformController& platform = s.MakePlatform(0, {c.threshold, c.finish});
        int filled = 0, finished = 0, filledAt = 0;
        auto a = platform.OnFilled.Subscribe([&](PlatformController&) { ++filled; });
        auto b = s.platforms.OnFinishStage.Subscribe([&](PlatformController&) { ++finished; });
        float paid = 0;
        for (size_t i = 0; i < c.prices.size(); ++i) {
            s.Crate(0, c.prices[i]);
            // Long enough for the crate to land, be paid for and vanish before the next one is
            // created at the same spot.
            s.w.Seconds(1.5f);
            paid += c.prices[i];
            ASSERT_EQ(platform.Delivered(), int(i + 1)) << c.threshold;
            EXPECT_NEAR(platform.FillPerc(), c.fills[i], 1e-4f) << c.threshold << " delivery " << i;
            // Notes only the first delivery after which the event had fired; 0 stays as "never",
            // matching the case's own field.
            if (filled && !filledAt) filledAt = int(i + 1);
        }
        EXPECT_NEAR(s.player.Money(), paid, 1e-3f) << "every delivery pays";
        EXPECT_EQ(filledAt, c.filledAt) << c.threshold;
        EXPECT_EQ(filled, c.filledAt ? 1 : 0);
        EXPECT_EQ(finished, c.filledAt && c.finish ? 1 : 0);
        EXPECT_EQ(platform.IsFull(), c.filledAt > 0);
        auto* view = platform.Owner().GetComponent<Platform::PlatformView>();
        // A platform that cannot fill shows no bar, yet its shown fill must still agree with the
        // controller's 0.
        EXPECT_EQ(view->HasFillBar(), c.threshold > 0);
        EXPECT_NEAR(view->ShownFill(), platform.FillPerc(), 1e-4f);
    }
}

TEST(Platform, CargoOnTheCargoGroundLayerIsNeverDelivered) {
    Stand s;
    PlatformController& platform = s.MakePlatform(0);
    Cargo::CargoTemplate t = cargo_test::FragileCrate(100);
    // The crate lies where other tests get paid for it and differs only in its layer, so nothing
    // else can explain the lack of a payment.
    t.Layer = Config::TagHelper::CargoGround;
    s.w.factory.Create(t, {0, 0.5f});
    s.w.Seconds(2);
    EXPECT_EQ(platform.Delivered(), 0);
    EXPECT_EQ(s.player.Money(), 0);
}

TEST(Door, OpensToTheMeanFillOfItsPlatformsOverOneSecond) {
    Stand s;
    PlatformController& full = s.MakePlatform(0, {10, false});
    // Its zone spans x from 8 to 12, so the crate set down at 0 fills only the other platform and
    // the mean is (1 + 0) / 2 = 0.5.
    PlatformController& empty = s.MakePlatform(10, {10, false});
    engine::Entity& e = s.w.scene.CreateEntity("Door");
    e.GetTransform().SetPosition({20, 2, 0});
    e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
    auto& door = e.AddComponent<Platform::SlidingDoorView>(engine::Vec2{1, 4}, engine::Color{1, 0.5f, 0, 1});
    auto& observer = e.AddComponent<Platform::DoorPlatformObserver>(door);
    observer.Subscribe(full);
    observer.Subscribe(empty);
    // A door that watches nothing stays shut.
    engine::Entity& e2 = s.w.scene.CreateEntity("LonelyDoor");
    e2.GetTransform().SetPosition({-20, 2, 0});
    auto& lonely = e2.AddComponent<Platform::SlidingDoorView>(engine::Vec2{1, 4}, engine::Color{1, 0.5f, 0, 1});
    e2.AddComponent<Platform::DoorPlatformObserver>(lonely);
    s.w.Step();
    EXPECT_NEAR(door.Collider()->Size().y, 4, 1e-4f);

    s.Crate(0, 10);
    // Ends on the delivering step, since the slide is timed from that moment.
    for (int i = 0; i < 600 && full.Delivered() == 0; ++i) s.w.Step();
    ASSERT_EQ(full.Delivered(), 1);
    // OpenedPerc is the target and jumps at once; LeafPerc is where the leaf has got to on its way
    // there.
    EXPECT_NEAR(door.OpenedPerc(), 0.5f, 1e-4f);
    s.w.Seconds(0.5f);
    EXPECT_NEAR(door.LeafPerc(), 0.25f, 0.03f) << "half way through the slide";
    // Makes 1.1 seconds in all, a little past the end of the one-second slide.
    s.w.Seconds(0.6f);
    EXPECT_NEAR(door.LeafPerc(), 0.5f, 1e-4f);
    // The height runs from 4 when shut to kOpenHeight when fully open, so at 0.5 it is the mean of
    // the two.
    const float h = 4 + 0.5f * (Platform::SlidingDoorView::kOpenHeight - 4);
    EXPECT_NEAR(door.Collider()->Size().y, h, 1e-4f);
    // The upper edge is the offset plus h / 2, which gives 2 for whatever height: the top edge of
    // the shut leaf, measured from the door's centre.
    EXPECT_NEAR(door.Collider()->Offset().y, 2 - h / 2, 1e-4f) << "the leaf hangs from the top";
    // With no platforms there is no mean to take, and the result has to be 0 rather than a
    // division by zero.
    EXPECT_EQ(lonely.OpenedPerc(), 0);
    EXPECT_EQ(lonely.LeafPerc(), 0);
}

// Call this after the records it should know have been saved to the player. At y = 1.5 the trigger
// reaches from the ground up to 3.
engine::Entity& MakeCheckpoint(Stand& s, int id, engine::Vec2 at) {
    engine::Entity& e = s.w.scene.CreateEntity("Checkpoint");
    e.GetTransform().SetPosition({at.x, at.y, 0});
    e.AddComponent<engine::BoxCollider>(engine::Vec2{1, 3}).SetTrigger(true);
    e.AddComponent<Platform::CheckpointController>(s.player, kStage, id);
    return e;
}

TEST(Checkpoint, TheCraneStoresItOnceWithOneSavedPromptAndAStoredOneIsActiveAtOnce) {
    Stand s;
    // Saved before the checkpoint with id 4 is made, which is what makes that one active from its
    // first moment.
    s.player.SaveCheckpoint({4, kStage, true});
    auto& fresh = *MakeCheckpoint(s, 3, {5, 1.5f}).GetComponent<Platform::CheckpointController>();
    auto& stored = *MakeCheckpoint(s, 4, {10, 1.5f}).GetComponent<Platform::CheckpointController>();
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_TRUE(stored.IsActive());
    int activated = 0;
    auto sub = fresh.OnActivate.Subscribe([&] { ++activated; });
    // Both subscriptions raise the same counter, so the final 1 also proves that the stored
    // checkpoint stayed silent.
    auto sub2 = stored.OnActivate.Subscribe([&] { ++activated; });

    engine::Entity& crane = s.Crane({0, 1.5f});
    s.w.Seconds(0.2f);
    EXPECT_EQ(activated, 0);
    for (float x : {5.f, 0.f, 5.f, 10.f}) {  // through the new one twice, then the stored one
        crane.GetTransform().SetPosition({x, 1.5f, 0});
        s.w.Seconds(0.2f);
    }
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(s.Prompts(Platform::CheckpointController::kSavedText), 1);
    const auto saved = s.Stored().CheckpointsData();
    ASSERT_EQ(saved.size(), 2u) << "each checkpoint stored once";
    // New checkpoints go to the end of the list, after the one with id 4.
    EXPECT_EQ(saved[1], (Player::CheckpointModel{3, kStage, true}));
}

TEST(Checkpoint, ARestartBeginsAtTheLastStoredCheckpointTheStageStillHas) {
    struct Case {
        std::vector<Player::CheckpointModel> stored;
        int want;  // 0: the map's start
    } cases[] = {
        {{}, 0},
        {{{1, kStage, true}, {9, kStage, true}}, 1},  // 9 is not in the map
        {{{1, kStage, true}, {2, kStage, true}}, 2},
        {{{2, kStage, true}, {1, Stage::StageType::Hill, true}}, 2},
        {{{9, kStage, true}}, 0},
    };
    // The later entry wins, not the higher id. Entries for another stage or with an id the
    // repository lacks are passed over, as in the fourth case, where the last entry belongs to
    // Hill and 2 is chosen.
    for (const Case& c : cases) {
        Stand s;
        for (const auto& m : c.stored) s.player.SaveCheckpoint(m);
        Platform::CheckpointsRepository repo;
        for (int id : {1, 2})
            repo.Add(*MakeCheckpoint(s, id, {float(id) * 5, 1.5f}).GetComponent<Platform::CheckpointController>());
        auto* at = repo.ResumeCheckpoint(s.player, kStage);
        // No checkpoint comes back as null; 0 can stand for it because the ids made here are 1 and
        // 2.
        EXPECT_EQ(at ? at->Id() : 0, c.want);
    }
}

TEST(MoneyCollectable, TheCranePicksItUpOnceForItsSum) {
    Stand s;
    // Starting from 5 shows that the coin adds its sum to the money instead of setting it: 5 + 25
    // = 30.
    s.player.AddMoney(5);
    engine::Entity& coin = s.w.scene.CreateEntity("Coin");
    coin.GetTransform().SetPosition({5, 1.5f, 0});
    coin.AddComponent<engine::CircleCollider>(0.45f).SetTrigger(true);
    auto& money = coin.AddComponent<Platform::MoneyCollectController>(s.player, 25);
    int collected = 0;
    auto sub = money.OnCollect.Subscribe([&](float) { ++collected; });
    engine::Entity& crane = s.Crane({0, 1.5f});
    s.w.Seconds(0.2f);
    EXPECT_EQ(s.player.Money(), 5);
    // Onto the coin, away, and back to where it was, so a coin that outlived its first touch would
    // pay twice.
    for (float x : {5.f, 0.f, 5.f}) {
        crane.GetTransform().SetPosition({x, 1.5f, 0});
        s.w.Seconds(0.2f);
    }
    EXPECT_EQ(collected, 1);
    EXPECT_NEAR(s.player.Money(), 30, 1e-4f);
    EXPECT_NEAR(s.Stored().Money(), 30, 1e-4f);
    EXPECT_FALSE(Alive(s.w, "Coin"));
}

}  // namespace
