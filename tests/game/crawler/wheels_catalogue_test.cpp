// The shipped wheel catalogue, what the loader says about broken ones, and the wheel factory's refusals.
#include "game/crawler/wheels_catalogue_loader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/crawler/wheel.hpp"

namespace {

namespace fs = std::filesystem;
using Crawler::WheelsCatalogueLoader;
using Crawler::WheelType;

// The macro has to be defined by the build; it names the assets root that both tests on the
// shipped catalogue load from.
const fs::path kAssets = WINCHWORKS_SOURCE_ASSETS;

// Puts each entry on its own line, and an empty list gives an empty string. The expected texts
// further down hold no line break, so a search in the joined text can match within one entry but
// not across two.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// The sizes are compared with each other, not with fixed numbers, so the shipped values can be
// tuned as long as the order small metal, standard, heavy holds for the radius. Mass and friction
// are compared between the two rubberized kinds alone.
TEST(WheelsCatalogue, TheShippedCatalogueDescribesEveryMadeKindAndHeavierWheelsAreBiggerAndGrippier) {
    auto result = WheelsCatalogueLoader::LoadFromAssets(kAssets);
    ASSERT_TRUE(result.Errors.empty()) << Joined(result.Errors);
    ASSERT_NE(result.Catalogue, nullptr);
    EXPECT_EQ(result.Catalogue->Cnt(), 3);
    const auto* metal = result.Catalogue->Get(WheelType::SmallMetall);
    const auto* standard = result.Catalogue->Get(WheelType::StandardRubberized);
    const auto* heavy = result.Catalogue->Get(WheelType::HeavyRubberized);
    // The fatal check leaves the test here when a kind is absent, before its pointer is
    // dereferenced below.
    ASSERT_TRUE(metal && standard && heavy);
    EXPECT_LT(metal->Radius, standard->Radius);
    EXPECT_LT(standard->Radius, heavy->Radius);
    EXPECT_LT(standard->Mass, heavy->Mass);
    EXPECT_LT(standard->Friction, heavy->Friction);
    // A base is one cell tall with its axles half a cell up: a tyre must reach below it.
    EXPECT_GT(standard->Radius, 0.5f);
}

// One defect per case. The name becomes part of the test's name, so it must be unique and hold
// nothing but letters, digits and underscores; json is the full text of the catalogue file.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* expected;  // part of an error line
};

class WheelsCatalogueBroken : public ::testing::TestWithParam<BrokenCase> {};

// Each case writes its JSON as the sole catalogue file of a fresh directory and loads that. The
// error list may hold more lines than the expected one; the case passes when any of them contains
// it.
TEST_P(WheelsCatalogueBroken, RefusesTheWholeCatalogueNamingFileAndEntry) {
    support::TempDir dir;
    // An ofstream does not create directories, and opening a file in a missing one fails without
    // throwing, so both must exist before the writes.
    fs::create_directories(dir.Path() / "wheels");
    fs::create_directories(dir.Path() / "sprites");
    // The unnamed stream dies at the end of its statement, which flushes and closes the file
    // before the loader reads it. Only a.svg is named by the entries; the MissingSprite case asks
    // for a name outside these three.
    for (const char* sprite : {"a.svg", "b.svg", "c.svg"}) std::ofstream(dir.Path() / "sprites" / sprite) << "<svg/>";
    std::ofstream(dir.Path() / "wheels" / "10_wheels.json") << GetParam().json;
    auto result = WheelsCatalogueLoader::Load(dir.Path() / "wheels", dir.Path() / "sprites");
    // Valid entries beside the broken one do not save the catalogue: one error is enough to get a
    // null pointer.
    EXPECT_EQ(result.Catalogue, nullptr);
    const std::string all = Joined(result.Errors);
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// Joins adjacent string literals at compile time, so both arguments must be literals. The extra
// text lands right after the sprite and has to bring its own comma: ",\"colour\":1" ends the entry
// with "sprite":"a.svg","colour":1}.
#define WHEEL(type, extra) \
    "{\"type\":\"" type "\",\"radius\":0.5,\"mass\":1,\"friction\":1,\"sprite\":\"a.svg\"" extra "}"
// Two valid entries with no comma before or after them. Used alone they leave SmallMetall
// undescribed, which is the MissingKind case; the cases with a broken entry put it in front.
#define OTHERS WHEEL("StandardRubberized", "") "," WHEEL("HeavyRubberized", "")

// Entries are counted from 0 in the messages: in DoubledKind the second SmallMetall is entry 1 and
// the message points back to entry 0. The lambda at the end turns the case name into the test's
// suffix, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelsCatalogueBroken,
    ::testing::Values(
        BrokenCase{"MissingKind", "{\"wheels\":[" OTHERS "]}", "no entry describes the kind SmallMetall"},
        BrokenCase{"DoubledKind", "{\"wheels\":[" WHEEL("SmallMetall", "") "," WHEEL("SmallMetall", "") "," OTHERS "]}",
                   "10_wheels.json: entry 1 (SmallMetall): the kind is already described by 10_wheels.json: entry 0"},
        BrokenCase{"UnmadeKind",
                   "{\"wheels\":[" WHEEL("SmallMetall", "") "," WHEEL("SmallRubberized", "") "," OTHERS "]}",
                   "entry 1 (SmallRubberized): 'type' SmallRubberized is a kind no base is made with"},
        BrokenCase{"ZeroRadius",
                   "{\"wheels\":[{\"type\":\"SmallMetall\",\"radius\":0,\"mass\":1,\"friction\":1,\"sprite\":"
                   "\"a.svg\"}," OTHERS "]}",
                   "entry 0 (SmallMetall): 'radius' is 0, outside 0.1..1.5"},
        BrokenCase{"NegativeMass",
                   "{\"wheels\":[{\"type\":\"SmallMetall\",\"radius\":0.4,\"mass\":-1,\"friction\":1,\"sprite\":"
                   "\"a.svg\"}," OTHERS "]}",
                   "entry 0 (SmallMetall): 'mass' is -1, outside 0.05..100"},
        BrokenCase{"NotANumber",
                   "{\"wheels\":[{\"type\":\"SmallMetall\",\"radius\":\"big\",\"mass\":1,\"friction\":1,\"sprite\":"
                   "\"a.svg\"}," OTHERS "]}",
                   "entry 0 (SmallMetall): 'radius' must be a number"},
        BrokenCase{"MissingSprite",
                   "{\"wheels\":[{\"type\":\"SmallMetall\",\"radius\":0.4,\"mass\":1,\"friction\":1,\"sprite\":"
                   "\"gone.svg\"}," OTHERS "]}",
                   "entry 0 (SmallMetall): sprite 'gone.svg' is not in"},
        BrokenCase{"UnknownField", "{\"wheels\":[" WHEEL("SmallMetall", ",\"colour\":1") "," OTHERS "]}",
                   "entry 0 (SmallMetall): unknown field 'colour'"},
        BrokenCase{"NotJson", "{\"wheels\":[", "10_wheels.json: not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one wheel from creation to removal, then asks for two kinds that must be refused. The
// expected radius, friction and mass are read from the loaded catalogue, so tuning the assets does
// not break the test.
TEST(WheelFactory, MakesAWheelOfItsKindUnderItsParentAndRefusesKindsWithoutAWheel) {
    auto loaded = WheelsCatalogueLoader::LoadFromAssets(kAssets);
    ASSERT_NE(loaded.Catalogue, nullptr);
    engine::Scene scene("wheels");
    engine::PhysicsWorld::Of(scene);
    engine::Entity& parent = scene.CreateEntity("Section");
    // A parent away from the origin tells a local offset from a world position: (3, 2) plus (0.5,
    // 0.5) must give (3.5, 2.5).
    parent.GetTransform().SetPosition({3, 2, 0});
    const Crawler::WheelFactory factory(*loaded.Catalogue);

    // The last value, 7, comes back in the entity's name as "Wheel (7)".
    Crawler::WheelView* wheel = factory.Create(scene, {WheelType::HeavyRubberized, &parent, {0.5f, 0.5f, 0}, 7});
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Owner().Name(), "Wheel (7)");
    EXPECT_EQ(wheel->Owner().Parent(), &parent);
    EXPECT_EQ(wheel->Owner().GetTransform().Position(), (engine::Vec3{3.5f, 2.5f, 0}));
    const auto* heavy = loaded.Catalogue->Get(WheelType::HeavyRubberized);
    EXPECT_FLOAT_EQ(wheel->Model().Collider().Radius(), heavy->Radius);
    EXPECT_FLOAT_EQ(wheel->Model().Collider().Friction(), heavy->Friction);
    EXPECT_FLOAT_EQ(wheel->Body().Mass(), heavy->Mass);

    // The wheel goes with its controller.
    wheel->Controller().Die(Core::DeathReason::Silent);
    // The destruction is queued, so the child count is read after the flush. The wheel pointer
    // must not be used from here on.
    scene.FlushDestroyQueue();
    EXPECT_EQ(parent.ChildCount(), 0u);

    for (WheelType kind : {WheelType::Undefined, WheelType::SmallRubberized}) {
        // The capture has to be open before Create, because the refusal is written to the log
        // during that call. Each kind gets a capture of its own.
        support::LogCapture log;
        EXPECT_EQ(factory.Create(scene, {kind, &parent, {}, 0}), nullptr);
        const auto lines = support::LogCapture::Lines(engine::LogLevel::Info);
        // std::find compares whole strings, so the logged line must match exactly, not just
        // contain this text.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "Can't find Factory for " + Crawler::ToString(kind) + " at WheelFactory"),
                  lines.end());
        // A refusal must also leave no half-made entity under the parent.
        EXPECT_EQ(parent.ChildCount(), 0u);
    }
}

}  // namespace
