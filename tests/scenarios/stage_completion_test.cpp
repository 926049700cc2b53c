// Every stage is played from its start to the result dialog by a recorded input script in
// tests/scenarios/stages/<StageType>.script (README.md there says how to record one). The runner reads the
// script's header, puts the design and the money into a fresh data folder, runs the real game headless and
// checks what a player would: the result line, the money added to the record as the dialog's row says (and the
// stage's prize), and the stage marked finished. A script that no longer finishes its stage fails here with the
// end of the game's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "../support/temp_dir.hpp"
#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/stage/stage_type.hpp"
#include "run_game.hpp"

namespace {

namespace fs = std::filesystem;

fs::path ScriptsDir() { return fs::path(WINCHWORKS_SOURCE_ASSETS).parent_path() / "tests/scenarios/stages"; }

std::vector<fs::path> Scripts() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ScriptsDir(), ec))
        if (e.path().extension() == ".script") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// What the header comment lines ("# key: value") of a script ask for.
struct Header {
    std::string Stage;
    std::string Seed = "1";
    std::string Frames = "9000";
    std::string Size = "640x360";
    std::string Design = "default";
    float Money = 0;
    std::vector<std::string> Problems;
};

Header ReadHeader(const fs::path& script) {
    Header h;
    std::ifstream in(script);
    std::string line;
    static const std::regex re(R"(^#\s*(stage|seed|frames|size|design|money)\s*:\s*(\S+)\s*$)");
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, re)) continue;
        const std::string key = m[1], value = m[2];
        if (key == "stage") h.Stage = value;
        if (key == "seed") h.Seed = value;
        if (key == "frames") h.Frames = value;
        if (key == "size") h.Size = value;
        if (key == "design") h.Design = value;
        if (key == "money") {
            char* end = nullptr;
            h.Money = std::strtof(value.c_str(), &end);
            if (*end != '\0' || !(h.Money >= 0)) h.Problems.push_back("money is not an amount: " + value);
        }
    }
    if (h.Stage.empty()) h.Problems.push_back("no '# stage: <StageType>' line");
    else if (!Stage::ParseStageType(h.Stage)) h.Problems.push_back("unknown stage " + h.Stage);
    return h;
}

std::string Tail(const std::string& text, size_t lines) {
    size_t pos = text.size();
    for (size_t n = 0; n <= lines && pos != std::string::npos && pos > 0; ++n) pos = text.rfind('\n', pos - 1);
    return pos == std::string::npos ? text : text.substr(pos + 1);
}

struct Record {
    bool Read = false;
    float Money = 0;
    bool Finished = false;
    std::string Text;
};

Record ReadRecord(const fs::path& dir, Stage::StageType stage) {
    Record r;
    auto prefs = engine::Prefs::Open(dir);
    if (!prefs) return r;
    r.Text = prefs->GetString("Player");
    auto player = engine::ParseJson(r.Text);
    if (!player || !player->is_object()) return r;
    r.Read = engine::ReadFloat(*player, "_money", r.Money);
    if (const engine::Json* stats = engine::FindMember(*player, "_stageStatsModels"); stats && stats->is_array())
        for (const engine::Json& s : *stats) {
            int type = 0;
            bool finished = false;
            if (engine::ReadInt(s, "StageType", type) && type == int(stage) && engine::ReadBool(s, "IsFinished", finished))
                r.Finished = r.Finished || finished;
        }
    return r;
}

// The stage's `_moneyPrize`, paid on top of the deliveries at each finish.
float MoneyPrize(const std::string& stage) {
    auto map = engine::ParseJson(support::ReadFile(fs::path(WINCHWORKS_SOURCE_ASSETS) / "stages" / (stage + ".tmj")));
    float prize = 0;
    if (const engine::Json* props = map ? engine::FindMember(*map, "properties") : nullptr; props && props->is_array())
        for (const engine::Json& p : *props) {
            std::string name;
            if (engine::ReadString(p, "name", name) && name == "_moneyPrize") engine::ReadFloat(p, "value", prize);
        }
    return prize;
}

class StageCompletion : public ::testing::TestWithParam<fs::path> {};

TEST_P(StageCompletion, TheScriptPlaysTheStageToTheResultDialog) {
    const fs::path script = GetParam();
    const Header h = ReadHeader(script);
    ASSERT_TRUE(h.Problems.empty()) << script << ": " << h.Problems.front();
    const Stage::StageType stage = *Stage::ParseStageType(h.Stage);
    support::TempDir dir("stage_" + h.Stage);
    ASSERT_TRUE(dir.Ok());

    // A record and a design of the header's: a first start makes the record, the test then writes into it.
    if (h.Money != 0 || h.Design != "default") {
        auto r = scenarios::RunGame("--headless --frames 2 --size 320x180 --scene Manufacture --data-dir " +
                                    dir.Path().string());
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        auto prefs = engine::Prefs::Open(dir);
        ASSERT_TRUE(prefs);
        auto player = engine::ParseJson(prefs->GetString("Player"));
        ASSERT_TRUE(player && player->is_object()) << "no player record after a first start\n" << r.Output;
        (*player)["_money"] = h.Money;
        ASSERT_TRUE(prefs->SetString("Player", engine::Dump(*player)));
        if (h.Design != "default") {
            const std::string design = support::ReadFile(script.parent_path() / h.Design);
            ASSERT_FALSE(design.empty()) << script << ": the design file " << h.Design << " cannot be read";
            ASSERT_TRUE(prefs->SetString("DadStorage", design));
        }
    }
    const Record before = ReadRecord(dir, stage);

    const auto start = std::chrono::steady_clock::now();
    auto r = scenarios::RunGame("--headless --scene Construction --stage " + h.Stage + " --seed " + h.Seed +
                                " --frames " + h.Frames + " --size " + h.Size + " --input-script " +
                                script.string() + " --data-dir " + dir.Path().string());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ stage    ] %s: %s frames in %.2f s\n", h.Stage.c_str(), h.Frames.c_str(), seconds);
    RecordProperty("wall_seconds", std::to_string(seconds));
    const std::string tail = "\n--- end of the game's log ---\n" + Tail(r.Output, 40);

    ASSERT_EQ(r.ExitCode, 0) << tail;
    static const std::regex line(R"(Stage finished: (\w+) MostDeliveredCargo=(\d+) TotalMoney=([0-9]+\.[0-9]{2}))");
    std::vector<std::smatch> results;
    for (auto it = std::sregex_iterator(r.Output.begin(), r.Output.end(), line); it != std::sregex_iterator(); ++it)
        results.push_back(*it);
    ASSERT_EQ(results.size(), 1u) << script.filename() << " did not finish " << h.Stage << " within " << h.Frames
                                  << " frames (re-record it, see tests/scenarios/stages/README.md)" << tail;
    EXPECT_EQ(results[0][1].str(), h.Stage) << tail;
    EXPECT_GT(std::stoi(results[0][2].str()), 0) << "a stage finished without a delivery" << tail;
    const float earned = std::stof(results[0][3].str());
    EXPECT_FALSE(scenarios::Contains(r.Output, "[error]")) << tail;

    const Record after = ReadRecord(dir, stage);
    ASSERT_TRUE(after.Read) << "no player record after the run:\n" << after.Text << tail;
    const float prize = MoneyPrize(h.Stage);
    EXPECT_NEAR(after.Money, before.Money + earned + prize, 0.01)
        << "the record's money did not grow by TotalMoney (" << earned << ") and the stage's prize (" << prize << ")";
    EXPECT_TRUE(after.Finished) << "the record does not mark " << h.Stage << " finished:\n" << after.Text;
}

// Green while the folder holds no script yet (a new checkout of a branch that adds the first one).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageCompletion);
INSTANTIATE_TEST_SUITE_P(Stages, StageCompletion, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace

namespace {

// Skipping the drawing of frames nobody looks at must not change the game: the same drive on the proving
// ground (driving, winding, a rope reset, the result dialog by its development key) played with every frame drawn
// ends in the same physics state, the same result and the same stored record.
TEST(StageCompletionDrawing, DrawSkippingChangesNothing) {
    support::TempDir scriptDir("draw_skip_script");
    const fs::path script = scriptDir / "drive.script";
    std::ofstream(script) << "60 key_down right\n200 key_up right\n210 key_down f\n240 key_up f\n250 key_down left\n"
                             "330 key_down r\n360 key_up r\n400 key_up left\n420 key_down space\n421 key_up space\n"
                             "460 key_down 1\n461 key_up 1\n";
    struct Run {
        std::string Hash, ResultLine, Record;
        double Seconds = 0;
    };
    auto play = [&](const std::string& extra) {
        Run run;
        support::TempDir dir("draw_skip");
        const auto start = std::chrono::steady_clock::now();
        auto r = scenarios::RunGame("--headless --scene Construction --stage ProvingGround --seed 1 --frames 520 "
                                    "--size 640x360 --input-script " + script.string() + " --data-dir " +
                                    dir.Path().string() + " --physics-hash " + (dir / "hash.txt").string() + extra);
        run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.ExitCode, 0) << Tail(r.Output, 40);
        run.Hash = dir.Read("hash.txt");
        std::smatch m;
        static const std::regex line(R"(Stage finished: [^\n]*)");
        if (std::regex_search(r.Output, m, line)) run.ResultLine = m.str();
        run.Record = ReadRecord(dir, Stage::StageType::Undefined).Text;
        return run;
    };
    const Run skipped = play("");
    const Run drawn = play(" --draw-every-frame");
    std::printf("[ drawing  ] 520 frames: %.2f s drawing only what is shot, %.2f s drawing every frame\n",
                skipped.Seconds, drawn.Seconds);
    EXPECT_FALSE(skipped.Hash.empty());
    EXPECT_NE(skipped.Hash, "0\n") << "the run ended outside a scene with physics";
    EXPECT_EQ(skipped.Hash, drawn.Hash);
    EXPECT_FALSE(skipped.ResultLine.empty()) << "the development key did not finish the proving ground";
    EXPECT_EQ(skipped.ResultLine, drawn.ResultLine);
    // The record holds the visit's date, which may differ between the runs; the rest must agree.
    auto withoutDates = [](std::string text) {
        static const std::regex dates(R"re("_(firstTimeVisitStr|sceduledEventsStartTimeStr)":"[^"]*")re");
        return std::regex_replace(text, dates, "");
    };
    EXPECT_FALSE(skipped.Record.empty());
    EXPECT_EQ(withoutDates(skipped.Record), withoutDates(drawn.Record));
}

}  // namespace
