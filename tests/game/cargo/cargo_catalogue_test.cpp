// The cargo catalogue: the shipped one is complete and fits the ropes; broken entries are refused by name.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/temp_dir.hpp"
#include "game/cargo/cargo_catalogue_loader.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"

namespace {

using Cargo::CargoCatalogueLoader;
using Cargo::CargoType;

// Loads cargo catalogues and checks both what they hold and how they fail. The first two tests
// read the shipped assets and hold each kind against basic limits and the ropes' rated loads. The
// last one writes small JSON files into temporary directories and expects Load to give no
// catalogue, only errors that name the file, the entry and the fault. A result carries either a
// Catalogue to read or Errors to explain its absence, so the pointer is checked before anything is
// read through it.
TEST(CargoCatalogue, TheShippedCatalogueDescribesEveryKindTheStagesUseWithItsSprite) {
    auto result = CargoCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(result.Errors.empty()) << result.Errors.front();
    ASSERT_NE(result.Catalogue, nullptr);
    for (CargoType type : Cargo::kCataloguedCargoTypes) {
        const auto* t = result.Catalogue->Get(type);
        // This has to be an ASSERT because the next lines read through t; the first kind without
        // an entry therefore ends the whole test.
        ASSERT_NE(t, nullptr) << ToString(type);
        EXPECT_GT(t->Hp, 0) << ToString(type);
        EXPECT_GT(t->InitialPrice, 0) << ToString(type);
    }
}

// The starter crane (RopeStarter) must lift Box1 with its 2 kg hook, and every kind must be liftable by some rope.
TEST(CargoCatalogue, EveryKindIsLiftableAndTheFirstCrateByTheStarterRope) {
    auto cargo = CargoCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    auto ropes = Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    ASSERT_NE(cargo.Catalogue, nullptr);
    ASSERT_NE(ropes.Catalogue, nullptr);
    constexpr float kHook = 2;
    EXPECT_LE(cargo.Catalogue->Get(CargoType::Box1)->Mass + kHook,
              ropes.Catalogue->Get(Rope::RopeType::RopeStarter)->RatedLoad);
    // Starting from 0 means that a rope catalogue with nothing in it fails the check below instead
    // of passing it.
    float strongest = 0;
    ropes.Catalogue->Go([&](const Rope::RopeTemplate& r) { strongest = std::max(strongest, r.RatedLoad); });
    // Size multiplies the mass before the hook is added: a mass of 5 at size 1.5 weighs 7.5, so it
    // needs a rope rated for at least 9.5.
    cargo.Catalogue->Go(
        [&](const Cargo::CargoTemplate& t) { EXPECT_LE(t.Mass * t.Size + kHook, strongest) << ToString(t.Type); });
}

constexpr const char* kGoodBox = R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg",
    "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})";

// Each case is the good box above with one thing changed or added, so the expected message can
// only come from that change. The polygon (0,0), (0,1), (1,0) goes up and then down to the right,
// which is clockwise, the winding that is refused.
TEST(CargoCatalogue, BrokenEntriesAreRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* entry;
        const char* error;
    } cases[] = {
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Circle", "radius": 0.5}})",
         "shape 'Circle' cannot be slung"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg",
             "spriteSize": {"x": 1, "y": 1}})",
         "has no collider"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg", "spriteSize": {"x": 1, "y": 1},
             "collider": {"shape": "Polygon", "points": [[0, 0], [0, 1], [1, 0]]}})",
         "counter-clockwise"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "nowhere.svg",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})",
         "sprite 'nowhere.svg' is not in"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": -5, "hp": 3, "sprite": "box1.svg",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})",
         "'mass' is -5"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg", "colour": "red",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})",
         "unknown field 'colour'"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg", "surface": "Glass",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})",
         "'surface' has an unknown value 'Glass'"},
        {R"({"type": "Box1", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg", "layer": "Crane",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})",
         "'layer' must be Cargo or CargoGround"},
        {R"({"type": "Box9", "initialPrice": 10, "mass": 5, "hp": 3, "sprite": "box1.svg",
             "spriteSize": {"x": 1, "y": 1}, "collider": {"shape": "Box", "size": {"x": 1, "y": 1}}})",
         "'type' has an unknown value 'Box9'"},
    };
    // Requiring Box1 alone keeps kinds that these one-entry files never mention from being
    // reported as missing.
    const CargoType required[] = {CargoType::Box1};
    for (const Case& c : cases) {
        // Declared inside the loop so that every case has a directory object of its own, holding a
        // single file.
        support::TempDir dir("cargo-catalogue");
        dir.Write("10_bad.json", std::string(R"({"cargo": [)") + c.entry + "]}");
        // The real sprite folder is passed so that box1.svg is found and only nowhere.svg is
        // reported.
        auto result = CargoCatalogueLoader::Load(
            dir.Path(), std::filesystem::path(WINCHWORKS_SOURCE_ASSETS) / "sprites" / "cargo", required);
        EXPECT_EQ(result.Catalogue, nullptr) << c.error;
        ASSERT_FALSE(result.Errors.empty()) << c.error;
        // Only the first error is examined, so the entry's own fault must come before anything
        // that follows from it, such as Box1 then being undescribed.
        const std::string& first = result.Errors.front();
        EXPECT_NE(first.find("10_bad.json: entry 0"), std::string::npos) << first;
        EXPECT_NE(first.find(c.error), std::string::npos) << first;
    }
    // Twice the same kind, and a required kind missing.
    support::TempDir dir("cargo-catalogue");
    dir.Write("10_twice.json", std::string(R"({"cargo": [)") + kGoodBox + "," + kGoodBox + "]}");
    // Box2 is required but the file describes only Box1, which puts a second, separate fault into
    // the same load.
    const CargoType two[] = {CargoType::Box1, CargoType::Box2};
    auto result = CargoCatalogueLoader::Load(dir.Path(), {}, two);
    EXPECT_EQ(result.Catalogue, nullptr);
    // Searches the whole list, unlike the loop above, because both faults must be reported by one
    // load and their order does not matter here.
    auto has = [&](const char* text) {
        return std::any_of(result.Errors.begin(), result.Errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    // Entries are counted from 0, so the repeated box is entry 1 and the message points back to
    // entry 0.
    EXPECT_TRUE(has("10_twice.json: entry 1 (Box1): the kind is already described by 10_twice.json: entry 0"));
    EXPECT_TRUE(has("no entry describes the kind Box2"));
}

}  // namespace
