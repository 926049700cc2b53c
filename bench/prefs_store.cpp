// What storing costs the frame: one garage action (the money and the design in one transaction) on a healthy
// store, and the same action on a store another program holds locked, which must fail fast rather than stall.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "winchworks-bench-XXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(Path); }
    fs::path Path;
};

// Texts of the sizes a player record and a design of a dozen parts have.
const std::string kPlayer(400, 'p');
const std::string kDesign(4000, 'd');

void Action(engine::Prefs& prefs, benchmark::State& state) {
    engine::Prefs::Transaction action(prefs);
    prefs.SetString("Player", kPlayer);
    prefs.SetString("DadStorage", kDesign);
    if (action.Commit() != (state.range(0) == 0)) state.SkipWithError("unexpected result");
}

// range(0): 0 a healthy store, 1 one locked by another program for the whole run.
void BM_GarageActionStore(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Folder folder;
    auto prefs = engine::Prefs::Open(folder.Path);
    std::unique_ptr<SQLite::Database> other;
    if (state.range(0) == 1) {
        other = std::make_unique<SQLite::Database>((folder.Path / engine::Prefs::kFileName).string(),
                                                   SQLite::OPEN_READWRITE);
        other->exec("BEGIN EXCLUSIVE");
    }
    for (auto _ : state) Action(*prefs, state);
    if (other) other->exec("ROLLBACK");
    state.SetLabel(state.range(0) == 0 ? "healthy store" : "locked store");
}
BENCHMARK(BM_GarageActionStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
