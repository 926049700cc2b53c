/*
 * Checks a catalogue that owns its elements and finds them either by key, through an IsEqual
 * override, or by their exact class. A failed look-up answers null and logs what was missing
 * together with the name given to the catalogue, which is why tests that read the messages open a
 * LogCapture first. GetNext and Rearrange depend on the order of the elements, which starts out as
 * the order of the vector passed in.
 */
#include "game/core/scriptable_repository.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "../../support/log_capture.hpp"
#include "engine/core/log.hpp"
#include "game/stage/stage_type.hpp"

namespace {

using Stage::StageType;

struct StageEntry {
    StageType Type;
};

// Built in a loop because an initializer list only lets its elements be copied, which unique_ptr
// forbids.
std::vector<std::unique_ptr<StageEntry>> Entries(std::initializer_list<StageType> types) {
    std::vector<std::unique_ptr<StageEntry>> out;
    for (StageType t : types) out.push_back(std::make_unique<StageEntry>(StageEntry{t}));
    return out;
}

class Stages : public Core::ScriptableRepository<StageType, StageEntry> {
public:
    explicit Stages(std::vector<std::unique_ptr<StageEntry>> items)
        : ScriptableRepository("StagesStaticRepository", std::move(items)) {}
    bool IsEqual(StageType t, const StageEntry& e) const override { return e.Type == t; }
    // Adds a null element, which Cnt still counts but which look-ups have to step over.
    void AddEmptySlot() { Items().push_back(nullptr); }
    std::vector<StageType> Order() const {
        std::vector<StageType> out;
        Go([&](const StageEntry& e) { out.push_back(e.Type); });
        return out;
    }
};

// The virtual destructor makes the class polymorphic, so the run-time class of an element can be
// told through an Fx, and lets a unique_ptr to Fx delete a subclass correctly.
struct Fx {
    virtual ~Fx() = default;
};
struct Sparks : Fx {};
struct BigSparks : Sparks {};
struct Weld : Fx {};

class Fxs : public Core::ScriptableRepository<Fx> {
public:
    explicit Fxs(std::vector<std::unique_ptr<Fx>> items)
        : ScriptableRepository("FxStaticRepository", std::move(items)) {}
};

using support::LogCapture;

}  // namespace

TEST(ScriptableRepository, GetFindsTheFirstMatchAndNamesWhatIsMissing) {
    LogCapture log;
    Stages stages(Entries({StageType::Hill, StageType::Floors, StageType::Hill}));
    stages.AddEmptySlot();
    EXPECT_EQ(stages.Cnt(), 4);
    StageEntry* hill = stages.Get(StageType::Hill);
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill, stages.Get(StageType::Hill)) << "the first of two";
    EXPECT_TRUE(engine::Log::Captured().empty());

    // Nothing matches this key, so the search runs through the whole list and meets the empty slot
    // too.
    EXPECT_EQ(stages.Get(StageType::EasyMoney), nullptr);
    EXPECT_TRUE(engine::Log::HasLine("Can't find EasyMoney in StagesStaticRepository!!!"));
}

TEST(ScriptableRepository, GetNextAnswersTheSuccessorOnly) {
    Stages stages(Entries({StageType::EasyLoading, StageType::Hill, StageType::Floors}));
    StageEntry* next = nullptr;
    ASSERT_TRUE(stages.GetNext(stages.Get(StageType::EasyLoading), next));
    EXPECT_EQ(next->Type, StageType::Hill);

    // next is filled beforehand, so the null found afterwards must have been written by GetNext.
    next = stages.Get(StageType::Hill);
    EXPECT_FALSE(stages.GetNext(stages.Get(StageType::Floors), next));
    EXPECT_EQ(next, nullptr) << "the last element has no successor";

    // It has the same key as a listed element that does have a successor, so matching by key would
    // wrongly answer Floors.
    StageEntry stranger{StageType::Hill};
    next = stages.Get(StageType::Hill);
    EXPECT_FALSE(stages.GetNext(&stranger, next)) << "elements are matched by identity, not by key";
    EXPECT_EQ(next, nullptr);
}

TEST(ScriptableRepository, RearrangePutsUnlistedElementsFirstThenFollowsTheOrder) {
    Stages stages(Entries(
        {StageType::Floors, StageType::Hill, StageType::EasyMoney, StageType::EasyLoading, StageType::MainMenu}));
    const std::array order = {StageType::EasyLoading, StageType::Hill, StageType::Floors};
    stages.Rearrange(order);
    auto got = stages.Order();
    ASSERT_EQ(got.size(), 5u);
    // The order given fixes the last three places only. The two elements it does not mention come
    // first, and either order between them is accepted.
    const std::vector<StageType> unlisted(got.begin(), got.begin() + 2);
    EXPECT_TRUE((unlisted == std::vector{StageType::EasyMoney, StageType::MainMenu}) ||
                (unlisted == std::vector{StageType::MainMenu, StageType::EasyMoney}));
    EXPECT_EQ(std::vector(got.begin() + 2, got.end()),
              (std::vector{StageType::EasyLoading, StageType::Hill, StageType::Floors}));
}

TEST(ScriptableRepository, ClassCatalogueMatchesTheExactClassOnly) {
    LogCapture log;
    auto big = std::make_unique<BigSparks>();
    // The raw pointer is taken before the move, which empties big; the object itself keeps its
    // address inside the catalogue.
    BigSparks* bigPtr = big.get();
    std::vector<std::unique_ptr<Fx>> items;
    items.push_back(std::move(big));
    items.push_back(std::make_unique<Weld>());
    Fxs fxs(std::move(items));

    EXPECT_EQ(fxs.Get<BigSparks>(), bigPtr);
    EXPECT_NE(fxs.Get<Weld>(), nullptr);
    // The list holds a BigSparks, which a dynamic_cast to Sparks would accept, so this tells an
    // exact class match from a cast.
    EXPECT_EQ(fxs.Get<Sparks>(), nullptr) << "a subclass of the asked class does not count";
    EXPECT_TRUE(engine::Log::HasLine("Can't find Sparks in FxStaticRepository!!!"));
    int visited = 0;
    fxs.Go([&](Fx&) { ++visited; });
    EXPECT_EQ(visited, 2);
}
