// Everything the game remembers about the player: money, stage results, checkpoints, tutorial steps, the
// first visit, the openings and the daily rewards taken. One record in the preference store under "Player";
// every change writes the whole record at once, before its events are raised, so a subscriber always sees
// the stored state and the next scene, which reads the store again, loses nothing.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/json/json.hpp"
#include "game/player/checkpoint_model.hpp"
#include "game/player/progress_types.hpp"
#include "game/player/stage_model.hpp"
#include "game/player/stage_stats_model.hpp"
#include "game/stage/stage_type.hpp"

namespace Player {

// What the record needs of a delivered piece of cargo.
struct DeliveredCargo {
    Cargo::CargoType CargoType{};
    float Price = 0;
};

class PlayerModel {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The store entry of the record.
    static constexpr const char* SAVE_KEY = "Player";
    // Longer lists are damage, not progress: a stored list beyond this is dropped when read.
    static constexpr std::size_t kMaxListLength = 10000;

    // A new record: no money, no progress, first run, both dates now.
    PlayerModel();
    // The record of a stored text. A text that is empty or not a JSON object gives a new record; a key
    // that is present overwrites its field; values that cannot be right (wrong type, negative or infinite
    // money, a negative count, an unreadable date, an overlong list, a damaged list entry) keep the new
    // record's value. Every such repair is logged at warning level.
    explicit PlayerModel(std::string_view storedText);
    // The record stored under "Player", or a new one when that entry is missing, empty or unreadable.
    static std::shared_ptr<PlayerModel> FromStore();

    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    // True when `text` reads as a whole player record with nothing to repair: a JSON object with at least
    // one of the record's keys and every present one readable. `reason` receives why not.
    static bool IsSoundRecord(std::string_view text, std::string* reason = nullptr);
    // The record `text` stands for, read with the same repairs as the stored record, in its stored form; each
    // repair is added to `repairs` (nothing is logged). Nothing, with the reason, when the text is not a JSON
    // object holding at least one of the record's keys: such a text is not a record that could be repaired.
    static std::optional<std::string> RepairedRecordText(std::string_view text, std::vector<std::string>& repairs,
                                                         std::string* reason = nullptr);

    // Reads the stored record again, replacing every stored field (the current stage's results stay).
    // Used when the stored entry was replaced from outside, by the cloud copy. Raises no events.
    void Reload();
    // Reloads whenever `replaced` is raised, for as long as this model lives.
    void ReloadOn(engine::Signal<>& replaced);

    // Read access.
    float Money() const { return _money; }
    const std::vector<CheckpointModel>& CheckpointsData() const { return _checkpointsData; }
    const std::vector<StageStatsModel>& StageStatsModels() const { return _stageStatsModels; }
    const std::vector<Tutorial::TutorialStep>& TutorialSteps() const { return _tutorialSteps; }
    bool IsFirstTimeRun() const { return _isFirstTimeRun; }
    // The results of the stage being played; none outside a stage.
    const std::optional<StageStatsModel>& CurrentStageStats() const { return _currentStageStats; }
    int OpeningCnt() const { return _openingCnt; }
    // Stages finished at least once.
    int FinishedStageCount() const;
    const std::vector<int>& DailyRewardsApplied() const { return _dailyRewardsApplied; }
    // The two date texts as moments; a text that cannot be read gives the present moment.
    TimePoint FirstTimeVisit() const;
    TimePoint SceduledEventsStartTime() const;
    // Full 24-hour periods since the first visit, truncated toward zero.
    int DaysInGame() const;
    int DaysInGameAt(TimePoint now) const;

    // The record exactly as it is stored.
    std::string ToRecordText() const;

    // Writes the record, then raises OnSave once it is committed (inside a store transaction: after the
    // outermost commit, and not at all when the group is rolled back). A write the store refuses is logged by
    // the store at error level and the previous stored record stays; the game goes on with this one.
    void Save();

    // Money, which is never negative. AddMoney refuses an amount that is not a number or that would leave less
    // than nothing; SubMoney refuses to take more than there is. Both log a refusal at error level and answer
    // false, changing nothing.
    bool AddMoney(float add);
    bool SubMoney(float sub);
    // True when `amount` is at most the money.
    bool IsMoneyEnought(float amount) const { return amount <= _money; }

    // Stages.
    void StartStage(Stage::StageType stageType);
    void FinishStage(Stage::StageType stageType);
    void FailStage(Stage::StageType stageType);
    bool IsStageFinished(Stage::StageType stageType) const;
    void AddCargoFromStage(const DeliveredCargo& cargo, Stage::StageType stageType);

    // Checkpoints.
    void SaveCheckpoint(const CheckpointModel& checkpoint);
    void GoCheckpoints(const std::function<void(const CheckpointModel&)>& callback) const;
    void ClearCheckpoints();

    // Tutorial.
    void SetTutorialSteps(std::vector<Tutorial::TutorialStep> steps);
    void SetTutorialStepPassed(Tutorial::TutorialStep step);
    bool IsTutorialStepPassed(Tutorial::TutorialStep step) const;

    // Start counters.
    void FirstTimeRun();
    void AddOpening();

    // Daily rewards.
    void ApplyDailyReward(int day, float money);
    bool IsDailyRewardApplied(int day) const;
    bool IsDailyRewardAvailable(int day) const;
    bool IsDailyRewardAvailableAt(int day, TimePoint now) const;

    engine::Signal<float> OnMoneyChange;
    engine::Signal<const StageModel&> OnFinishStage;
    engine::Signal<const StageModel&> OnFailStage;
    engine::Signal<> OnSave;

private:
    // Films set the money outright.
    friend class PlayerController;
    bool SetMoney(float money);
    StageStatsModel* FindStageStats(Stage::StageType stageType);
    const StageStatsModel* FindStageStats(Stage::StageType stageType) const;
    // Overwrites the stored fields from `json`, collecting what had to be repaired; `knownKeys` counts the
    // record's keys found.
    void Read(const engine::Json& json, std::vector<std::string>& problems, int& knownKeys);
    void ReadText(std::string_view text);
    engine::Json ToJson() const;

    float _money = 0;
    std::vector<CheckpointModel> _checkpointsData;
    std::vector<StageStatsModel> _stageStatsModels;
    std::vector<Tutorial::TutorialStep> _tutorialSteps;
    bool _isFirstTimeRun = true;
    std::string _firstTimeVisitStr;
    std::string _sceduledEventsStartTimeStr;
    std::optional<StageStatsModel> _currentStageStats;
    int _openingCnt = 0;
    std::vector<int> _dailyRewardsApplied;

    engine::Subscription _reloadSubscription;
    // Lets an action waiting for the store's commit know the model is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Player
