/*
 * Holds the player's progress in memory and keeps it as one JSON text in the preferences. Reading
 * is tolerant: the fields first get a new record's values, then Read replaces those whose stored
 * value passes its check and lists the others as problems. Loading, the soundness check and repair
 * share Read and differ in what they do with the problems. Methods that change stored fields
 * usually end in Save, which writes the full record and signals once the store has committed.
 * Results of the stage in progress are kept apart and are not stored.
 */
#include "game/player/player_model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/player/date_time_text.hpp"

namespace Player {

namespace {

constexpr const char* kWhat = "Player record";

// Reads the array member `key` entry by entry: an entry `readEntry` refuses is dropped and described, so one
// damaged entry does not cost the others. A member that is not an array, or is longer than the record can
// hold, is dropped as a whole.
template <typename T, typename ReadEntry>
void ReadList(const engine::Json& obj, const char* key, std::vector<T>& out, std::vector<std::string>& problems,
              int& knownKeys, ReadEntry&& readEntry) {
    const engine::Json* member = engine::FindMember(obj, key);
    // An absent key is no problem: `out` keeps its value, as when reading a record that lacks this
    // list.
    if (member == nullptr) return;
    // Counted before the type check, so a damaged member still shows that the text is a player
    // record.
    ++knownKeys;
    if (!member->is_array()) {
        problems.push_back(std::string(key) + " is not a list");
        return;
    }
    // Checked before reserving, so an oversized list costs no further memory.
    if (member->size() > PlayerModel::kMaxListLength) {
        problems.push_back(fmt::format("{} has {} entries, more than a record can hold", key, member->size()));
        return;
    }
    // Collected separately and moved into `out` at the end, so the stored list replaces the old
    // one instead of adding to it. Of five entries with two refused, the other three are kept in
    // order and one problem reports "2 unreadable entries dropped".
    std::vector<T> values;
    values.reserve(member->size());
    std::size_t dropped = 0;
    for (const engine::Json& entry : *member) {
        T value{};
        if (readEntry(entry, value))
            values.push_back(std::move(value));
        else
            ++dropped;
    }
    if (dropped > 0) problems.push_back(fmt::format("{}: {} unreadable entries dropped", key, dropped));
    out = std::move(values);
}

std::string NowText() { return DateTimeText::Format(std::chrono::system_clock::now()); }

}  // namespace

// The second date copies the first, so both start equal; this relies on _firstTimeVisitStr being
// declared earlier in the class, because members are initialised in declaration order.
PlayerModel::PlayerModel() : _firstTimeVisitStr(NowText()), _sceduledEventsStartTimeStr(_firstTimeVisitStr) {}

// Delegates first, so each field already has a new record's value when ReadText leaves it alone.
PlayerModel::PlayerModel(std::string_view storedText) : PlayerModel() { ReadText(storedText); }

// Writes nothing itself: a new record reaches the store only with the next Save.
std::shared_ptr<PlayerModel> PlayerModel::FromStore() {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(SAVE_KEY)) {
        engine::Log::Info("No player record is stored under \"{}\"; starting a new one", SAVE_KEY);
        return std::make_shared<PlayerModel>();
    }
    return std::make_shared<PlayerModel>(prefs.GetString(SAVE_KEY));
}

// On unusable text this returns with the fields as they were, so callers must have set a new
// record's values beforehand, as the constructor and Reload do.
void PlayerModel::ReadText(std::string_view text) {
    if (text.empty()) {
        engine::Log::Warning("{} is empty; starting a new one", kWhat);
        return;
    }
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json) {
        engine::Log::Warning("{} is not JSON ({}); starting a new one", kWhat, error);
        return;
    }
    if (!json->is_object()) {
        engine::Log::Warning("{} is not a JSON object; starting a new one", kWhat);
        return;
    }
    std::vector<std::string> problems;
    int knownKeys = 0;
    Read(*json, problems, knownKeys);
    for (const auto& p : problems) engine::Log::Warning("{}: {}; a new record's value is used instead", kWhat, p);
}

// Stricter than loading: a single problem refuses the text, and only the first is given as the
// reason. At least one known key is required too, so "{}" is refused here although ReadText
// accepts it silently.
bool PlayerModel::IsSoundRecord(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (text.empty()) return fail("the text is empty");
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json) return fail("not JSON: " + error);
    if (!json->is_object()) return fail("not a JSON object");
    // A throwaway record, needed only to run the same checks as a real load.
    PlayerModel probe;
    std::vector<std::string> problems;
    int knownKeys = 0;
    probe.Read(*json, problems, knownKeys);
    if (!problems.empty()) return fail(problems.front());
    if (knownKeys == 0) return fail("none of the record's keys");
    return true;
}

// Accepts damaged records as long as they hold one known key, and returns them rewritten through
// ToRecordText. The result therefore has every key ToJson writes, with a new record's values where
// the old ones were missing or refused, and drops keys Read does not know. Problems are appended
// to `repairs`, after whatever it already holds.
std::optional<std::string> PlayerModel::RepairedRecordText(std::string_view text, std::vector<std::string>& repairs,
                                                           std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (text.empty()) return fail("the text is empty");
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json) return fail("not JSON: " + error);
    if (!json->is_object()) return fail("not a JSON object");
    PlayerModel read;
    int knownKeys = 0;
    read.Read(*json, repairs, knownKeys);
    if (knownKeys == 0) return fail("none of the record's keys");
    return read.ToRecordText();
}

int PlayerModel::FinishedStageCount() const {
    return static_cast<int>(std::count_if(_stageStatsModels.begin(), _stageStatsModels.end(),
                                          [](const StageStatsModel& s) { return s.IsFinished; }));
}

// Expects a JSON object and fields already set to their fallbacks. Each key is handled on its own,
// so one bad value does not affect the others. A new stored field has to be added here, in ToJson
// and in Reload.
void PlayerModel::Read(const engine::Json& json, std::vector<std::string>& problems, int& knownKeys) {
    // Tells absent from damaged: an absent key is passed over quietly, while a present one is
    // counted even if its value is then refused.
    auto present = [&](const char* key) {
        bool has = engine::FindMember(json, key) != nullptr;
        if (has) ++knownKeys;
        return has;
    };

    // Read into a local first, so a negative amount such as -5 is reported and _money keeps its
    // fallback.
    if (present("_money")) {
        float money = 0;
        if (engine::ReadFloat(json, "_money", money) && money >= 0)
            _money = money;
        else
            problems.push_back("_money is not an amount of money");
    }

    // The reason for each refused checkpoint is discarded here; ReadList reports only how many
    // were dropped.
    ReadList(json, "_checkpointsData", _checkpointsData, problems, knownKeys,
             [&](const engine::Json& entry, CheckpointModel& out) {
                 std::string problem;
                 return CheckpointModel::FromJson(entry, out, problem);
             });

    // Unlike checkpoints, stage entries receive the shared problem list, so they can report
    // details of their own.
    ReadList(json, "_stageStatsModels", _stageStatsModels, problems, knownKeys,
             [&](const engine::Json& entry, StageStatsModel& out) {
                 return StageStatsModel::FromJson(entry, out, problems);
             });

    ReadList(json, "_tutorialSteps", _tutorialSteps, problems, knownKeys,
             [](const engine::Json& entry, Tutorial::TutorialStep& out) {
                 int step = 0;
                 if (!engine::ReadValue(entry, step)) return false;
                 out = static_cast<Tutorial::TutorialStep>(step);
                 return true;
             });

    if (present("_isFirstTimeRun") && !engine::ReadBool(json, "_isFirstTimeRun", _isFirstTimeRun))
        problems.push_back("_isFirstTimeRun is not true or false");

    // Only texts that Parse accepts are taken, so the date getters can read them later. The text
    // is kept as it was written, not reformatted: "3/14/2024 9:26:53" stays in that form.
    for (auto [key, field] : {std::pair{"_firstTimeVisitStr", &_firstTimeVisitStr},
                              std::pair{"_sceduledEventsStartTimeStr", &_sceduledEventsStartTimeStr}}) {
        if (!present(key)) continue;
        std::string text;
        if (engine::ReadString(json, key, text) && DateTimeText::Parse(text))
            *field = std::move(text);
        else
            problems.push_back(std::string(key) + " is not a date");
    }

    if (present("_openingCnt")) {
        int count = 0;
        if (engine::ReadInt(json, "_openingCnt", count) && count >= 0)
            _openingCnt = count;
        else
            problems.push_back("_openingCnt is not a count");
    }

    // A negative day counts as unreadable and is dropped alone.
    ReadList(json, "_dailyRewardsApplied", _dailyRewardsApplied, problems, knownKeys,
             [](const engine::Json& entry, int& out) { return engine::ReadValue(entry, out) && out >= 0; });
}

// Refreshes the same object, so references that controllers hold to it stay valid. All stored
// fields go back to a new record's values first, because ReadText overwrites only what it can read
// and old values would otherwise survive. Results of the stage in progress are left alone, and
// OnMoneyChange is not raised.
void PlayerModel::Reload() {
    _money = 0;
    _checkpointsData.clear();
    _stageStatsModels.clear();
    _tutorialSteps.clear();
    _isFirstTimeRun = true;
    _firstTimeVisitStr = NowText();
    _sceduledEventsStartTimeStr = _firstTimeVisitStr;
    _openingCnt = 0;
    _dailyRewardsApplied.clear();
    auto& prefs = engine::Prefs::Current();
    // With nothing stored, the record stays a new one in memory and is not written.
    if (!prefs.HasKey(SAVE_KEY)) return;
    ReadText(prefs.GetString(SAVE_KEY));
}

// The handler captures `this`, so the subscription is held as a member and not left to the caller.
void PlayerModel::ReloadOn(engine::Signal<>& replaced) {
    _reloadSubscription = replaced.Subscribe([this] { Reload(); });
}

// The keys must match those in Read, misspelling included, or a stored value would be ignored on
// the next load. Enumerators are written as integers.
engine::Json PlayerModel::ToJson() const {
    engine::Json j = engine::Json::object();
    j["_money"] = _money;
    engine::Json checkpoints = engine::Json::array();
    for (const auto& c : _checkpointsData) checkpoints.push_back(c.ToJson());
    j["_checkpointsData"] = std::move(checkpoints);
    engine::Json stats = engine::Json::array();
    for (const auto& s : _stageStatsModels) stats.push_back(s.ToJson());
    j["_stageStatsModels"] = std::move(stats);
    engine::Json steps = engine::Json::array();
    for (auto s : _tutorialSteps) steps.push_back(static_cast<int>(s));
    j["_tutorialSteps"] = std::move(steps);
    j["_isFirstTimeRun"] = _isFirstTimeRun;
    j["_firstTimeVisitStr"] = _firstTimeVisitStr;
    j["_sceduledEventsStartTimeStr"] = _sceduledEventsStartTimeStr;
    j["_openingCnt"] = _openingCnt;
    engine::Json days = engine::Json::array();
    for (int d : _dailyRewardsApplied) days.push_back(d);
    j["_dailyRewardsApplied"] = std::move(days);
    return j;
}

std::string PlayerModel::ToRecordText() const { return engine::Dump(ToJson()); }

// Each call writes the whole record. OnSave waits for the commit, by which time this model may be
// gone; the callback therefore holds a weak reference to _alive and does nothing once that has
// expired, instead of using a destroyed object.
void PlayerModel::Save() {
    auto& prefs = engine::Prefs::Current();
    prefs.SetString(SAVE_KEY, ToRecordText());
    // The copy in the cloud follows the store, never runs ahead of it.
    prefs.AfterCommit([alive = std::weak_ptr<bool>(_alive), this] {
        if (alive.lock()) OnSave();
    });
}

// A text that cannot be parsed counts as the present moment, which makes DaysInGame zero.
PlayerModel::TimePoint PlayerModel::FirstTimeVisit() const {
    return DateTimeText::Parse(_firstTimeVisitStr).value_or(std::chrono::system_clock::now());
}

PlayerModel::TimePoint PlayerModel::SceduledEventsStartTime() const {
    return DateTimeText::Parse(_sceduledEventsStartTimeStr).value_or(std::chrono::system_clock::now());
}

int PlayerModel::DaysInGame() const { return DaysInGameAt(std::chrono::system_clock::now()); }

// Counts full 24-hour spans since the first visit, not calendar days: 47 hours are 169200 seconds,
// and 169200 / 86400 gives 1. A clock set back by less than a day still gives 0, and by 25 hours
// gives -1.
int PlayerModel::DaysInGameAt(TimePoint now) const {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - FirstTimeVisit()).count();
    return static_cast<int>(seconds / (24 * 60 * 60));  // integer division truncates toward zero
}

// The central way to change money: AddMoney, SubMoney, cargo and daily rewards go through it and
// get its checks. A refused amount is neither saved nor announced; an accepted one is both, even
// if it equals the old one.
bool PlayerModel::SetMoney(float money) {
    // Tested separately because every ordering comparison with NaN is false, so it would pass the
    // check for negative amounts.
    if (std::isnan(money)) {
        engine::Log::Error("Money of {} cannot be set to a number that is not a number; it stays", _money);
        return false;
    }
    if (money < 0) {
        engine::Log::Error("Money of {} cannot be set to {}: it is never negative; it stays", _money, money);
        return false;
    }
    // An infinite amount could not be stored and would read back as nothing.
    _money = std::min(money, std::numeric_limits<float>::max());
    // Saved before announcing, so listeners react to an amount already handed to the store.
    Save();
    OnMoneyChange(_money);
    return true;
}

// A negative `add` works while the sum stays at zero or above: with 50, adding -20 leaves 30, but
// adding -80 is refused by SetMoney.
bool PlayerModel::AddMoney(float add) { return SetMoney(_money + add); }

// Taking the exact balance is allowed: from 50, taking 50 leaves 0, while 50.5 is refused and
// changes nothing.
bool PlayerModel::SubMoney(float sub) {
    if (std::isnan(sub) || sub > _money) {
        engine::Log::Error("Cannot take {} of money {}: it is never negative; it stays", sub, _money);
        return false;
    }
    return SetMoney(_money - sub);
}

// The pointer leads into the vector, so it is valid only until an entry is added or the list is
// cleared or reloaded. Null means the stage has no stored entry yet.
StageStatsModel* PlayerModel::FindStageStats(Stage::StageType stageType) {
    auto it = std::find_if(_stageStatsModels.begin(), _stageStatsModels.end(),
                           [&](const StageStatsModel& s) { return s.StageType == stageType; });
    return it == _stageStatsModels.end() ? nullptr : &*it;
}

const StageStatsModel* PlayerModel::FindStageStats(Stage::StageType stageType) const {
    // Casting const away is acceptable because the other overload only searches and modifies
    // nothing.
    return const_cast<PlayerModel*>(this)->FindStageStats(stageType);
}

// Replaces whatever an earlier attempt left in the current results. The stored results for the
// stage are not touched, and nothing is saved.
void PlayerModel::StartStage(Stage::StageType stageType) {
    _currentStageStats = StageStatsModel{};
    _currentStageStats->StageType = stageType;
}

bool PlayerModel::IsStageFinished(Stage::StageType stageType) const {
    const StageStatsModel* stats = FindStageStats(stageType);
    return stats != nullptr && stats->IsFinished;
}

// An unfinished entry may already exist, since AddCargoFromStage creates one on the first
// delivery; it is then marked instead of duplicated. Finishing a stage again changes no entry but
// still saves and raises OnFinishStage.
void PlayerModel::FinishStage(Stage::StageType stageType) {
    if (!IsStageFinished(stageType)) {
        if (StageStatsModel* stats = FindStageStats(stageType)) {
            stats->IsFinished = true;
        } else {
            StageStatsModel added;
            added.StageType = stageType;
            added.IsFinished = true;
            _stageStatsModels.push_back(std::move(added));
        }
    }
    Save();
    OnFinishStage(StageModel{stageType});
}

// Only announces the failure; the record stays unchanged and is not written.
void PlayerModel::FailStage(Stage::StageType stageType) { OnFailStage(StageModel{stageType}); }

// Counts one delivery in the stage's stored results, pays its price, and counts it again in the
// current results.
void PlayerModel::AddCargoFromStage(const DeliveredCargo& cargo, Stage::StageType stageType) {
    StageStatsModel* stats = FindStageStats(stageType);
    if (stats == nullptr) {
        StageStatsModel added;
        added.StageType = stageType;
        _stageStatsModels.push_back(std::move(added));
        // Taken after push_back, which may move the entries and invalidate earlier pointers.
        stats = &_stageStatsModels.back();
    }
    stats->AddCargo(cargo.CargoType, cargo.Price);
    SetMoney(_money + cargo.Price);
    // Outside a started stage there are no current results to count in; the stored ones still are.
    if (_currentStageStats) _currentStageStats->AddCargo(cargo.CargoType, cargo.Price);
    // SetMoney saves only when it accepts the amount; this write keeps the delivery in the stored
    // results even if it refuses.
    Save();
}

// Appends without looking for an equal entry, so a checkpoint saved twice is visited twice by
// GoCheckpoints, in the order of saving.
void PlayerModel::SaveCheckpoint(const CheckpointModel& checkpoint) {
    _checkpointsData.push_back(checkpoint);
    Save();
}

void PlayerModel::GoCheckpoints(const std::function<void(const CheckpointModel&)>& callback) const {
    // A copy, so that a callback may save or clear checkpoints without invalidating the walk.
    auto checkpoints = _checkpointsData;
    for (const auto& c : checkpoints) callback(c);
}

void PlayerModel::ClearCheckpoints() {
    _checkpointsData.clear();
    Save();
}

// Changes memory only; the new list is stored with the next Save from any other method.
void PlayerModel::SetTutorialSteps(std::vector<Tutorial::TutorialStep> steps) { _tutorialSteps = std::move(steps); }

// Repeats are not filtered out; IsTutorialStepPassed needs just one match.
void PlayerModel::SetTutorialStepPassed(Tutorial::TutorialStep step) {
    _tutorialSteps.push_back(step);
    Save();
}

bool PlayerModel::IsTutorialStepPassed(Tutorial::TutorialStep step) const {
    return std::find(_tutorialSteps.begin(), _tutorialSteps.end(), step) != _tutorialSteps.end();
}

void PlayerModel::FirstTimeRun() {
    _isFirstTimeRun = false;
    Save();
}

void PlayerModel::AddOpening() {
    // Stops at the largest int, because overflowing a signed integer is undefined behaviour.
    if (_openingCnt < std::numeric_limits<int>::max()) ++_openingCnt;
    Save();
}

bool PlayerModel::IsDailyRewardApplied(int day) const {
    return std::find(_dailyRewardsApplied.begin(), _dailyRewardsApplied.end(), day) != _dailyRewardsApplied.end();
}

bool PlayerModel::IsDailyRewardAvailable(int day) const {
    return IsDailyRewardAvailableAt(day, std::chrono::system_clock::now());
}

// Day 0 is available at once, and day 2 only after 48 full hours, since 47 hours still count as 1
// day. A day once applied never becomes available again while it stays in the list.
bool PlayerModel::IsDailyRewardAvailableAt(int day, TimePoint now) const {
    return !IsDailyRewardApplied(day) && DaysInGameAt(now) >= day;
}

// Guards against paying a day twice but does not check how many days have passed;
// IsDailyRewardAvailable answers that.
void PlayerModel::ApplyDailyReward(int day, float money) {
    if (IsDailyRewardApplied(day)) return;
    // Marked before the money is set, so the write inside SetMoney already holds both, and no
    // stored record has the payment without the mark.
    _dailyRewardsApplied.push_back(day);
    SetMoney(_money + money);
    // Stores the mark even when SetMoney refuses the amount and so does not save.
    Save();
}

}  // namespace Player
