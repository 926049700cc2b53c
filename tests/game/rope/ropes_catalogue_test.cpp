// The shipped rope catalogue, what the loader says about broken ones, and the price rule.
#include "game/rope/ropes_catalogue_loader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/localization/localization.hpp"
#include "game/rope/rope_price.hpp"

namespace {

namespace fs = std::filesystem;
using Rope::RopesCatalogueLoader;
using Rope::RopeType;

const fs::path kAssets = WINCHWORKS_SOURCE_ASSETS;

// Ends every message with a newline, so one search can look through all errors at once. An empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(RopesCatalogue, TheShippedCatalogueHoldsEveryKindInListOrderEachStepStrongerAndDearer) {
    auto result = RopesCatalogueLoader::LoadFromAssets(kAssets);
    ASSERT_TRUE(result.Errors.empty()) << Joined(result.Errors);
    ASSERT_NE(result.Catalogue, nullptr);
    std::vector<RopeType> order;
    std::vector<const Rope::RopeTemplate*> kinds;
    // Go hands out references into the catalogue and kinds keeps their addresses, so result must
    // stay alive until the last loop is done.
    result.Catalogue->Go([&](Rope::RopeTemplate& t) {
        order.push_back(t.RopeType);
        kinds.push_back(&t);
    });
    EXPECT_EQ(order, (std::vector<RopeType>{RopeType::RopeStarter, RopeType::Rope1, RopeType::Rope2, RopeType::Rope3,
                                            RopeType::Rope4, RopeType::Rope5, RopeType::Rope6, RopeType::Chains}));
    // Starts at 1 because each kind is compared with the one before it. The comparisons are
    // strict, so two neighbours with equal values fail as well.
    for (size_t i = 1; i < kinds.size(); ++i) {
        const auto &a = *kinds[i - 1], &b = *kinds[i];
        EXPECT_GT(b.Strength, a.Strength) << ToString(b.RopeType);
        EXPECT_GT(b.InitPrice, a.InitPrice) << ToString(b.RopeType);
        EXPECT_GT(b.RatedLoad, a.RatedLoad) << ToString(b.RopeType);
    }
    for (const auto* t : kinds) {
        // The strength covers the drive peaks of the rated load on a 12-cell rope (the README's rule).
        const float spacing = t->SegmentLen > 0 ? t->SegmentLen : 0.25f;
        // With a RatedLoad of 10, a BoneMass of 0.1 and a spacing of 0.25, the rope term is 4 *
        // 0.1 / 0.25 * 12 = 19.2, and 24.525 * (80 + 19.2) gives about 2432.9. The strength must
        // then lie from there to just under 2482.9. The 0.25 fallback keeps a SegmentLen of zero
        // from dividing by zero.
        const float needed = 2.5f * 9.81f * (8 * t->RatedLoad + 4 * t->BoneMass / spacing * 12);
        EXPECT_GE(t->Strength, needed) << ToString(t->RopeType);
        // The upper bound ties the two numbers together: raising a strength by 50 or more without
        // raising the rated load or bone mass fails here.
        EXPECT_LT(t->Strength, needed + 50) << ToString(t->RopeType);
    }
    EXPECT_EQ(result.Catalogue->Get(RopeType::Chains)->Look.Pattern, Rope::RopePattern::Links);
    EXPECT_FLOAT_EQ(result.Catalogue->MaxStrength(), result.Catalogue->Get(RopeType::Chains)->Strength);
}

TEST(RopesCatalogue, EveryKindHasANameInBothLanguages) {
    engine::Localization strings;
    ASSERT_TRUE(strings.Load(kAssets / "strings"));
    for (const char* lang : {"en", "zh-Hans"}) {
        ASSERT_TRUE(strings.SelectLocale(lang));
        for (RopeType t : Rope::kAllRopeTypes) {
            const std::string name = strings.Get("RopesLocalizationTable", ToString(t));
            // A name equal to its key counts as missing, just like an empty one.
            EXPECT_FALSE(name.empty() || name == ToString(t)) << lang << " " << ToString(t);
        }
    }
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    // A Chinese table that merely repeats the English text would pass the loop above, so one name
    // is compared with its English wording.
    EXPECT_NE(strings.Get("RopesLocalizationTable", "Rope1"), "Manila rope");
}

// Gives each test a scratch directory, made before it and removed after it. The process id in the
// name keeps test processes running side by side out of each other's files.
class BrokenRopesCatalogue : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("winchworks-ropes-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The shipped catalogue with `edit` applied to its first entry, loaded from a copy.
    std::string ErrorsAfter(const std::function<void(nlohmann::json&)>& edit) {
        // Reads the shipped file anew on every call, so edits from earlier cases do not pile up.
        std::ifstream in(kAssets / "catalogue" / "ropes" / "10_ropes.json");
        nlohmann::json json = nlohmann::json::parse(in);
        edit(json);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(dir / "10_ropes.json") << json.dump(2);
        auto result = RopesCatalogueLoader::Load(dir, kAssets / "sprites" / "ropes");
        // Loading is all or nothing: a single error means no catalogue, and a missing catalogue
        // must come with an error.
        EXPECT_EQ(result.Catalogue == nullptr, !result.Errors.empty());
        return Joined(result.Errors);
    }
};

TEST_F(BrokenRopesCatalogue, EachFaultIsNamedWithItsFileAndEntry) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown field", [](auto& j) { j["ropes"][0]["colour"] = 1; },
         "entry 0 (RopeStarter): unknown field 'colour'"},
        {"zero strength", [](auto& j) { j["ropes"][0]["strength"] = 0; }, "'strength' is 0"},
        {"unknown kind", [](auto& j) { j["ropes"][0]["type"] = "Rope9"; }, "unknown value 'Rope9'"},
        {"doubled kind", [](auto& j) { j["ropes"][1]["type"] = "RopeStarter"; },
         "entry 1 (RopeStarter): the kind is already described by 10_ropes.json: entry 0"},
        {"missing icon", [](auto& j) { j["ropes"][0]["icon"] = "nope.svg"; }, "icon 'nope.svg' is not in"},
        {"bad colour", [](auto& j) { j["ropes"][0]["look"]["color"] = "red"; }, "'color' must be a colour"},
        {"bad pattern", [](auto& j) { j["ropes"][0]["look"]["pattern"] = "Dots"; }, "'pattern' must be Plain"},
        {"falling curve",
         [](auto& j) {
             // The first numbers of the pairs fall from 0.5 to 0.2. As they are numbers and not
             // strings, nlohmann builds an array of pairs here, not an object.
             j["ropes"][0]["look"]["widthCurve"] = {{0.5, 1}, {0.2, 1}};
         },
         "'widthCurve' must be"},
        {"no look", [](auto& j) { j["ropes"][0].erase("look"); }, "missing field 'look'"},
        {"not a number", [](auto& j) { j["ropes"][0]["boneMass"] = "heavy"; }, "'boneMass' must be a number"},
    };
    for (const Case& c : cases) {
        const std::string errors = ErrorsAfter(c.edit);
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << ":\n" << errors;
    }
    // Index 7 is the last of the eight entries, Chains. What remains is well formed, so the error
    // comes from the check that every kind is described.
    EXPECT_NE(ErrorsAfter([](auto& j) { j["ropes"].erase(7); }).find("no entry describes the kind Chains"),
              std::string::npos);
    // Written directly because ErrorsAfter can only produce valid JSON.
    std::ofstream(dir / "10_ropes.json") << "{ nope";
    EXPECT_NE(Joined(RopesCatalogueLoader::Load(dir, {}).Errors).find("not valid JSON"), std::string::npos);
}

TEST(RopePrice, LengthOfThePathTimesThePricePerUnit) {
    struct Case {
        std::vector<engine::Vec2Int> cells;
        float initPrice;
        float expected;
    };
    const Case cases[] = {
        {{{2, 3}, {2, 8}}, 1, 5},  // engine straight down to the free end
        {{{2, 3}, {2, 8}}, 4, 20},
        {{{0, 0}, {3, 4}, {3, 10}}, 1, 11},  // over one wheel: 5 + 6
        {{{0, 0}, {3, 4}, {3, 10}}, 2.5f, 27.5f},
        {{{0, 0}, {3, 4}, {3, 4}, {3, 10}}, 1, 11},  // a turning point on its wheel's cell costs nothing
        {{{4, 4}}, 7, 0},                            // one point
        {{}, 7, 0},
        {{{1, 1}, {2, 2}}, 1, 1.41421356f},
    };
    // The tolerance is for the diagonal: (1,1) to (2,2) costs the straight distance 1.41421356,
    // not two cell steps. Fewer than two points make no segment, so the price is 0 even at 7 per
    // unit.
    for (const Case& c : cases) EXPECT_NEAR(Rope::GetPrice(c.cells, c.initPrice), c.expected, 1e-5f);
}

}  // namespace
