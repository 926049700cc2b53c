// The shipped spring catalogue, what the loader says about broken ones, and the price rule.
#include "game/spring/springs_catalogue_loader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/localization/localization.hpp"
#include "game/spring/spring_sketch_controller.hpp"

namespace {

namespace fs = std::filesystem;
using Spring::SpringsCatalogueLoader;
using Spring::SpringType;

// Points at the assets in the source tree, so the tests read the files that ship and not a copy.
const fs::path kAssets = WINCHWORKS_SOURCE_ASSETS;

// Puts each message on its own line, both for searching and for a readable failure.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(SpringsCatalogue, TheShippedCatalogueHoldsEveryKindInListOrderEachStepStifferStrongerAndDearer) {
    auto result = SpringsCatalogueLoader::LoadFromAssets(kAssets);
    ASSERT_TRUE(result.Errors.empty()) << Joined(result.Errors);
    ASSERT_NE(result.Catalogue, nullptr);
    std::vector<SpringType> order;
    std::vector<const Spring::SpringTemplate*> kinds;
    result.Catalogue->Go([&](Spring::SpringTemplate& t) {
        // The order of the visit is the order of the catalogue, which is compared with
        // kAllSpringTypes below.
        order.push_back(t.SpringType);
        // The pointers stay good for the rest of the test, because result keeps the catalogue
        // alive.
        kinds.push_back(&t);
    });
    EXPECT_EQ(order, std::vector<SpringType>(Spring::kAllSpringTypes.begin(), Spring::kAllSpringTypes.end()));
    // Compares each kind with the one before it, so it starts at 1. Equal values fail as well:
    // every step must be a real rise.
    for (size_t i = 1; i < kinds.size(); ++i) {
        const auto &a = *kinds[i - 1], &b = *kinds[i];
        EXPECT_GT(b.Frequency, a.Frequency) << ToString(b.SpringType);
        EXPECT_GT(b.Strength, a.Strength) << ToString(b.SpringType);
        EXPECT_GT(b.InitPrice, a.InitPrice) << ToString(b.SpringType);
    }
    for (const auto* t : kinds) {
        EXPECT_LE(t->Frequency, SpringsCatalogueLoader::kMaxFrequency);
        EXPECT_TRUE(fs::is_regular_file(kAssets / "sprites" / "springs" / t->Icon)) << t->Icon;
    }
    // These two belong to no single kind, so no Icon field would reveal that they are missing.
    EXPECT_TRUE(fs::is_regular_file(kAssets / "sprites" / "springs" / "loop.svg"));
    EXPECT_TRUE(fs::is_regular_file(kAssets / "sprites" / "springs" / "point.svg"));
}

TEST(SpringsCatalogue, EveryKindHasANameInBothLanguages) {
    engine::Localization strings;
    ASSERT_TRUE(strings.Load(kAssets / "strings"));
    for (const char* lang : {"en", "zh-Hans"}) {
        ASSERT_TRUE(strings.SelectLocale(lang));
        for (SpringType t : Spring::kAllSpringTypes) {
            const std::string name = strings.Get("SpringsLocalizationTable", ToString(t));
            // A name equal to its own key counts as missing, the same as an empty one.
            EXPECT_FALSE(name.empty() || name == ToString(t)) << lang << " " << ToString(t);
        }
    }
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    // Guards against a Chinese table that merely repeats the English text, which the loop above
    // would let through.
    EXPECT_NE(strings.Get("SpringsLocalizationTable", "Spring1"), "Steel spring");
}

// Works on a damaged copy of the shipped catalogue in a temporary folder. The process id in its
// name keeps test processes running side by side out of each other's files.
class BrokenSpringsCatalogue : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("winchworks-springs-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Starts from the shipped file on every call and overwrites the last copy, so only the given
    // edit is wrong. The icons are still looked for in the real sprites folder.
    std::string ErrorsAfter(const std::function<void(nlohmann::json&)>& edit) {
        std::ifstream in(kAssets / "catalogue" / "springs" / "10_springs.json");
        nlohmann::json json = nlohmann::json::parse(in);
        edit(json);
        // The stream is a temporary, so the file is closed and fully written at the end of this
        // statement, before Load reads it.
        std::ofstream(dir / "10_springs.json") << json.dump(2);
        auto result = SpringsCatalogueLoader::Load(dir, kAssets / "sprites" / "springs");
        // Holds for every case: either there is a catalogue and no errors, or there are errors and
        // no catalogue.
        EXPECT_EQ(result.Catalogue == nullptr, !result.Errors.empty());
        return Joined(result.Errors);
    }
};

// Each case breaks one field. The expected text names the fault, and in the first cases also the
// file or the entry, counted from 0: springs[2] is reported as entry 2 (Spring3).
TEST_F(BrokenSpringsCatalogue, EachFaultIsNamedWithItsFileAndEntry) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"frequency the sub-steps cannot follow", [](auto& j) { j["springs"][2]["frequency"] = 80; },
         "10_springs.json: entry 2 (Spring3): 'frequency' is 80, outside"},
        {"zero frequency", [](auto& j) { j["springs"][0]["frequency"] = 0; }, "entry 0 (Spring1): 'frequency' is 0"},
        {"negative damping", [](auto& j) { j["springs"][1]["dampingRatio"] = -0.2; },
         "entry 1 (Spring2): 'dampingRatio' is -0.2"},
        {"damping far over critical", [](auto& j) { j["springs"][1]["dampingRatio"] = 9; }, "'dampingRatio' is 9"},
        {"damping not a number", [](auto& j) { j["springs"][1]["dampingRatio"] = "soft"; },
         "'dampingRatio' must be a number"},
        {"zero strength", [](auto& j) { j["springs"][0]["strength"] = 0; }, "'strength' is 0"},
        {"unknown field", [](auto& j) { j["springs"][0]["stiffness"] = 1; }, "unknown field 'stiffness'"},
        {"unknown kind", [](auto& j) { j["springs"][0]["type"] = "Spring9"; }, "unknown value 'Spring9'"},
        {"doubled kind", [](auto& j) { j["springs"][1]["type"] = "Spring1"; }, "the kind is already described"},
        {"missing icon", [](auto& j) { j["springs"][0]["icon"] = "nope.svg"; }, "icon 'nope.svg' is not in"},
        {"no look", [](auto& j) { j["springs"][0].erase("look"); }, "missing field 'look'"},
        {"bad colour", [](auto& j) { j["springs"][0]["look"]["color"] = "grey"; }, "'color' must be a colour"},
    };
    for (const Case& c : cases) {
        const std::string errors = ErrorsAfter(c.edit);
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << ":\n" << errors;
    }
    // Removes the sixth entry, which leaves the rest valid but one kind undescribed.
    EXPECT_NE(ErrorsAfter([](auto& j) { j["springs"].erase(5); }).find("no entry describes the kind Spring6"),
              std::string::npos);
    // An entry that sets none of the numbers takes 200, 0.7, 40 and 1.
    std::ofstream(dir / "10_springs.json") << R"({"springs": [)"
                                           << R"({"type": "Spring1", "icon": "spring1.svg", "look": {"width": 0.1}}]})";
    auto partial = SpringsCatalogueLoader::Load(dir, kAssets / "sprites" / "springs");
    // Six kinds less the one described gives five errors. A sixth would mean that a left-out
    // number had been taken for a fault.
    ASSERT_EQ(partial.Errors.size(), 5u) << Joined(partial.Errors);  // the five kinds not described
    std::ofstream(dir / "10_springs.json") << "{ nope";
    // No icon folder is needed, since text that is not JSON yields no entries to look icons up
    // for.
    EXPECT_NE(Joined(SpringsCatalogueLoader::Load(dir, {}).Errors).find("not valid JSON"), std::string::npos);
}

TEST(SpringPrice, StraightLengthBetweenTheCornersTimesThePricePerUnit) {
    // 3 across and 4 up gives a length of 5. The next two lines check that the price per unit
    // multiplies it, 5 × 3 = 15, and that swapping the ends changes nothing, 5 × 2 = 10.
    EXPECT_FLOAT_EQ(Spring::SpringSketchController::GetPrice({1, 1}, {4, 5}, 1), 5);
    EXPECT_FLOAT_EQ(Spring::SpringSketchController::GetPrice({1, 1}, {4, 5}, 3), 15);
    EXPECT_FLOAT_EQ(Spring::SpringSketchController::GetPrice({4, 5}, {1, 1}, 2), 10);
    EXPECT_NEAR(Spring::SpringSketchController::GetPrice({17, 18}, {19, 19}, 1), std::sqrt(5.f), 1e-6f);
    // Two equal corners give a price of 0 whatever the price per unit; the price rule itself does
    // not refuse them.
    EXPECT_FLOAT_EQ(Spring::SpringSketchController::GetPrice({3, 3}, {3, 3}, 9), 0);
}

}  // namespace
