// The stage part catalogue: the shipped one reads and keeps its promises; bad files are refused with reasons.
#include <gtest/gtest.h>

#include <fstream>

#include "../../support/temp_dir.hpp"
#include "engine/app/paths.hpp"
#include "game/crane/crane_parts_catalogue.hpp"
#include "game/crane/crane_parts_stats_source.hpp"

namespace {

using Crane::CranePartsCatalogueLoader;
using Dad::CranePartType;

TEST(CranePartsCatalogue, TheShippedCatalogueMakesEachUpgradeBetterAtSomething) {
    auto result = CranePartsCatalogueLoader::LoadFromAssets(engine::FindAssetsDir(""));
    ASSERT_TRUE(result.Errors.empty()) << result.Errors.front();
    const auto& c = *result.Catalogue;
    EXPECT_EQ(c.Cnt(), 13);
    auto base = [&](CranePartType t) { return *c.Get(t); };
    // The fast base outruns the starter; the heavy and furious ones push far harder; the furious is fastest.
    EXPECT_GT(base(CranePartType::BaseWheelsFast).GroundSpeed(), base(CranePartType::BaseWheelsStarter).GroundSpeed());
    EXPECT_GT(base(CranePartType::BaseWheelsHeavy).MotorTorque, 3 * base(CranePartType::BaseWheelsStarter).MotorTorque);
    EXPECT_GT(base(CranePartType::BaseWheelsFurious).GroundSpeed(), base(CranePartType::BaseWheelsFast).GroundSpeed());
    // Each engine winds faster and holds more than the one below it, and holds its rated load on its drum.
    float speed = 0, torque = 0;
    for (CranePartType t :
         {CranePartType::LightLiftingEngine, CranePartType::LiftingEngine, CranePartType::HeavyLiftingEngine}) {
        SCOPED_TRACE(Dad::ToString(t));
        const auto& e = *c.Get(t);
        EXPECT_GT(e.LiftForce, speed);
        EXPECT_GT(e.WinchTorque, torque);
        EXPECT_GT(e.WinchTorque, e.RatedLoad * 9.81f * 0.35f);
        speed = e.LiftForce;
        torque = e.WinchTorque;
    }
    // The starter engine carries the first stage's cargo (6 kg) with its 2 kg hook.
    EXPECT_GE(c.Get(CranePartType::LightLiftingEngine)->RatedLoad, 8);

    Crane::CranePartsStatsSource stats(c);
    EXPECT_TRUE(stats.Speed(CranePartType::BaseWheelsFast).has_value());
    EXPECT_FALSE(stats.Speed(CranePartType::Tower).has_value());
    EXPECT_FLOAT_EQ(*stats.LiftForce(CranePartType::LiftingEngine), c.Get(CranePartType::LiftingEngine)->LiftForce);
    EXPECT_FALSE(stats.LiftForce(CranePartType::Boom).has_value());
}

TEST(CranePartsCatalogue, BadEntriesAreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        const char* entry;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown field", R"({"type": "Tower", "mass": 3, "colour": 1})", "unknown field 'colour'"},
        {"base field on a tower", R"({"type": "Tower", "mass": 3, "speed": 100})", "'speed' is only for bases"},
        {"base without speed",
         R"({"type": "BaseWheelsStarter", "mass": 3, "wheelType": "SmallMetall", "motorTorque": 5})",
         "missing field 'speed'"},
        {"negative mass", R"({"type": "Boom", "mass": -1})", "'mass' is -1"},
        {"unknown wheel",
         R"({"type": "BaseWheelsFast", "mass": 3, "speed": 100, "motorTorque": 5, "wheelType": "Square"})",
         "'wheelType' has an unknown value 'Square'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempDir dir;
        std::ofstream(dir.Path() / "a.json") << "{\"parts\": [" << c.entry << "]}";
        auto result = CranePartsCatalogueLoader::Load(dir.Path());
        EXPECT_EQ(result.Catalogue, nullptr);
        bool found = false;
        for (const std::string& e : result.Errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.expected;
        // The other kinds are missing, and say so.
        bool missing = false;
        for (const std::string& e : result.Errors)
            missing = missing || e.find("no entry describes the kind") != std::string::npos;
        EXPECT_TRUE(missing);
    }
}

}  // namespace
