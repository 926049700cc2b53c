// The real game on the proving ground, played by scripted input only: the crane drives up to the crate on its
// plinth, the hook catches it, the winch lifts it, the crane carries it ten metres and drops it. What happened
// is read back from the game's own log: the pick-up, drop and knock lines with the crate's place and health.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "../support/temp_dir.hpp"
#include "run_game.hpp"

namespace {

using scenarios::Contains;
using scenarios::RunGame;

struct CargoLine {
    std::string What;  // "picked up", "dropped", "knocked"
    float X = 0, Y = 0, Hp = 0, Taken = 0;
};

std::vector<CargoLine> CargoLines(const std::string& output) {
    static const std::regex event(R"(Cargo Box1 (picked up|dropped) at \(([-0-9.]+), ([-0-9.]+)\), health ([0-9.]+)/)");
    static const std::regex knock(R"(Cargo Box1 knocked at \(([-0-9.]+), ([-0-9.]+)\): health -([0-9.]+), ([0-9.]+)/)");
    std::vector<CargoLine> lines;
    std::istringstream in(output);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, event))
            lines.push_back({m[1], std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), 0});
        else if (std::regex_search(line, m, knock))
            lines.push_back({"knocked", std::stof(m[1]), std::stof(m[2]), std::stof(m[4]), std::stof(m[3])});
    }
    return lines;
}

// Window pixels at 1280 × 720: the move stick's centre and how far a full push goes.
constexpr int kMoveX = 144, kStickY = 576, kFullPush = 62;

// After the crane has settled it creeps the last metre with the on-screen stick pushed half way, so it stops
// against the crate rather than rolling into its plinth.
std::string Creep(int from, int to) {
    std::ostringstream s;
    s << from << " move " << kMoveX << ' ' << kStickY << "\n"
      << from + 1 << " down " << kMoveX << ' ' << kStickY << "\n"
      << from + 3 << " move " << kMoveX + kFullPush / 2 + 5 << ' ' << kStickY << "\n"
      << to << " up " << kMoveX + kFullPush / 2 + 5 << ' ' << kStickY << "\n";
    return s.str();
}

struct Way {
    const char* Id;
    const char* Name;
    std::string Script;
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.Name; }

std::vector<Way> Ways() {
    return {
        {"KeysAndStick", "keys and the on-screen stick",
         "150 key_down right\n194 key_up right\n" + Creep(300, 460) +
             "480 key_down r\n495 key_up r\n"  // lift it off the plinth
             "560 key_down left\n830 key_up left\n"
             "1010 key_down space\n1012 key_up space\n"
             "1300 quit\n"},
        {"Gamepad", "a gamepad",
         "100 pad_added\n150 pad_axis leftx 1\n194 pad_axis leftx 0\n300 pad_axis leftx 0.58\n460 pad_axis leftx 0\n"
         "480 pad_axis righty -1\n495 pad_axis righty 0\n"
         "560 pad_down dpleft\n830 pad_up dpleft\n"
         "1010 pad_down a\n1012 pad_up a\n"
         "1300 quit\n"},
    };
}

// One test per way of playing, so the two runs of the game go side by side.
class ProvingGroundLift : public ::testing::TestWithParam<Way> {};

TEST_P(ProvingGroundLift, TheCrateIsCaughtLiftedCarriedTenMetresAndDroppedLosingOnlyWhatItsKnocksCost) {
    const Way& way = GetParam();
    SCOPED_TRACE(way.Name);
    support::TempDir dir("lift");
    const auto script = dir / "script.txt";
    std::ofstream(script) << way.Script;
    auto r = RunGame(
        "--headless --frames 1450 --size 1280x720 --scene Construction --stage ProvingGround "
        "--data-dir " +
        dir.Path().string() + " --input-script " + script.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;
    EXPECT_FALSE(Contains(r.Output, "broke")) << r.Output;

    const std::vector<CargoLine> lines = CargoLines(r.Output);
    auto find = [&](const std::string& what) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].What == what) return int(i);
        return -1;
    };
    const int up = find("picked up"), down = find("dropped");
    ASSERT_GE(up, 0) << r.Output;
    ASSERT_GT(down, up) << r.Output;
    int drops = 0;
    for (const CargoLine& l : lines) drops += l.What == "dropped";
    EXPECT_EQ(drops, 1) << r.Output;
    const CargoLine& picked = lines[size_t(up)];
    const CargoLine& dropped = lines[size_t(down)];

    // Caught where it stood on its plinth, untouched until then (a crate at rest loses nothing).
    EXPECT_NEAR(picked.X, 22.3f, 0.3f);
    EXPECT_NEAR(picked.Y, 10.9f, 0.2f);
    EXPECT_EQ(picked.Hp, 3.f);
    for (int i = 0; i < up; ++i) EXPECT_NE(lines[size_t(i)].What, "knocked");
    // Carried ten metres to the left and let go in the air, above the ground (whose top is at y = 8).
    EXPECT_LT(dropped.X, picked.X - 9.f);
    EXPECT_GT(dropped.X, picked.X - 13.f);
    EXPECT_GT(dropped.Y, 8.4f + 0.5f);

    // Every bit of health it lost is a knock the log tells of (the slings taking it up, the landing), but
    // for the faintest, which the log leaves out: they may add up to a few hundredths.
    float hp = picked.Hp, unexplained = 0;
    for (int i = up + 1; i < int(lines.size()); ++i) {
        const CargoLine& l = lines[size_t(i)];
        const float expected = l.What == "knocked" ? hp - l.Taken : hp;
        EXPECT_LE(l.Hp, expected + 0.006f) << l.What << " " << i;  // pick-up and drop print two decimals
        unexplained += expected - l.Hp;
        hp = l.Hp;
    }
    EXPECT_LT(unexplained, 0.1f);
    // It came down on the ground (on its face or first on an edge) near where it was let go, and the fall
    // cost no more than a drop from its height: 0.05 of health per unit/s of impact speed.
    const CargoLine& last = lines.back();
    ASSERT_EQ(last.What, "knocked") << r.Output;
    EXPECT_GT(last.Y, 8.35f);
    EXPECT_LT(last.Y, 8.65f);
    EXPECT_NEAR(last.X, dropped.X, 1.5f);
    const float fall = std::sqrt(2 * 9.81f * (dropped.Y - 8.4f));
    float afterDrop = 0;
    for (int i = down + 1; i < int(lines.size()); ++i) afterDrop += lines[size_t(i)].Taken;
    EXPECT_LT(afterDrop, 0.05f * fall * 1.5f + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProvingGroundLift, ::testing::ValuesIn(Ways()),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.Id); });

}  // namespace
