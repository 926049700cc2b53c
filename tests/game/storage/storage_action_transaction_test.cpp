// Every garage action stores the money and the design in one commit. A store that fails, or a process that
// dies, at any write of an action leaves the file with both records from before it; a clean action leaves
// both new ones, and the copies for the cloud are asked for only after the commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/prefs.hpp"
#include "storage_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Dad::CranePartType;
using engine::Vec2Int;
using Player::PlayerModel;
using Storage::StorageSaveLoadModel;
using StorageTest::Garage;
namespace Ids = StorageTest::Ids;

// What the process "dying" at a write throws; nothing in the game catches it.
struct Killed {};

struct Records {
    std::string Player, Design;
    bool operator==(const Records&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Records& r) {
        return out << "Player " << r.Player << "\nDadStorage " << r.Design;
    }
};

class StorageActionTransactionTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    // A garage with the default design over a new store on disk, both records stored.
    void Start() {
        std::string pattern = (fs::temp_directory_path() / "winchworks-action-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _garage = std::make_unique<Garage>();
        _file = engine::Prefs::Open(_folder);
        ASSERT_NE(_file, nullptr);
        // The garage's models write to the store the game uses; here, one on disk.
        engine::Prefs::SetCurrent(_file.get());
        ASSERT_TRUE(_garage->Load.LoadIntoStage({}));
        ASSERT_TRUE(_garage->Save.SaveFromStage());
        _garage->PlayerRecord.Save();
    }
    void Stop() {
        engine::Prefs::SetCurrent(nullptr);
        _garage.reset();
        _file.reset();
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    // The records as another program opening the file now would find them.
    Records OnDisk() const {
        auto other = engine::Prefs::Open(_folder);
        EXPECT_NE(other, nullptr);
        if (!other) return {};
        return {other->GetString(PlayerModel::SAVE_KEY), other->GetString(StorageSaveLoadModel::SAVE_KEY)};
    }
    // The records the live garage stands for.
    Records Live() {
        return {_garage->PlayerRecord.ToRecordText(), Storage::DadSaveDataJson::ToText(_garage->Save.Collect())};
    }

    fs::path _folder;
    std::unique_ptr<Garage> _garage;
    std::unique_ptr<engine::Prefs> _file;
};

struct Action {
    const char* Name;
    bool ChangesMoney;
    std::function<bool(Garage&)> Run;
};

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions{
        {"purchase", true,
         [](Garage& g) {
             auto* wheel = g.DropNew(CranePartType::RotatingWheel, {2, 2});
             return wheel && !wheel->IsDead();
         }},
        {"stretch", true, [](Garage& g) { return g.Edit.Plus(*g.Part(Ids::A)); }},
        {"shrink", true, [](Garage& g) { return g.Edit.Minus(*g.Part(Ids::B)); }},
        {"removal", true,
         [](Garage& g) {
             g.Edit.Remove(*g.Part(Ids::E));
             return true;
         }},
        {"move", false,
         [](Garage& g) {
             g.Move(*g.Part(Ids::G), {3, 3});
             return true;
         }},
        {"turn", false, [](Garage& g) { return g.Edit.Rotate(*g.Part(Ids::D)); }},
        {"mirror", false, [](Garage& g) { return g.Edit.Mirror(*g.Part(Ids::F)); }},
    };
    return actions;
}

TEST_F(StorageActionTransactionTest, AFailureAtAnyWriteOfAnActionLeavesBothRecordsFromBeforeIt) {
    // Each action runs on its own fresh garage and store, so one case's half-done change cannot mask another's.
    for (const Action& action : Actions()) {
        for (bool dies : {false, true}) {
            for (int failingWrite : {1, 2}) {
                if (!action.ChangesMoney && failingWrite == 2) continue;  // a design alone is one write
                SCOPED_TRACE(std::string(action.Name) + (dies ? ", dies at write " : ", refused at write ") +
                             std::to_string(failingWrite));
                Stop();
                Start();
                Garage& g = *_garage;
                const Records before = OnDisk();
                int uploads = 0;
                auto playerUpload = g.PlayerRecord.OnSave.Subscribe([&] { ++uploads; });
                auto designUpload = g.Store.OnSave.Subscribe([&] { ++uploads; });
                int writes = 0;
                _file->SetWriteFault([&](const std::string&) {
                    if (++writes != failingWrite) return false;
                    if (dies) throw Killed{};
                    return true;
                });
                if (dies)
                    EXPECT_THROW(action.Run(g), Killed);
                else
                    action.Run(g);
                _file->SetWriteFault({});
                EXPECT_GE(writes, failingWrite) << "the action wrote less than expected";
                EXPECT_EQ(OnDisk(), before);
                EXPECT_EQ(uploads, 0) << "a copy went to the cloud of a change the store rolled back";
                EXPECT_FALSE(_file->InTransaction());

                // The store goes on: the next change of both records stores the whole of what the garage holds.
                auto* wheel = g.DropNew(CranePartType::RotatingWheel, {5, 5});
                EXPECT_TRUE(wheel && !wheel->IsDead());
                EXPECT_EQ(OnDisk(), Live());
            }
        }
    }
}

TEST_F(StorageActionTransactionTest, ACleanActionStoresBothNewRecordsBeforeTheCloudCopiesAreAskedFor) {
    Garage& g = *_garage;
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.Name);
        const Records before = OnDisk();
        std::vector<Records> onDiskAtUpload;
        auto playerUpload = g.PlayerRecord.OnSave.Subscribe([&] { onDiskAtUpload.push_back(OnDisk()); });
        auto designUpload = g.Store.OnSave.Subscribe([&] { onDiskAtUpload.push_back(OnDisk()); });
        ASSERT_TRUE(action.Run(g));
        const Records after = OnDisk();
        EXPECT_EQ(after, Live());
        EXPECT_NE(after.Design, before.Design);
        EXPECT_EQ(after.Player != before.Player, action.ChangesMoney);
        ASSERT_EQ(onDiskAtUpload.size(), action.ChangesMoney ? 2u : 1u);
        for (const Records& seen : onDiskAtUpload) EXPECT_EQ(seen, after);
    }
}

}  // namespace
