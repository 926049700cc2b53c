/*
 * Settles at start-up whether the stored player record and crane design give way to their cloud
 * copies, and guards later uploads over those copies. Initialize sets the restore flags; a
 * successful sign-in then checks the player copy, the design copy and finally runs AfterChecks. A
 * text that was read passes through TryToGetProgress to a Take method, which ends in Checked,
 * directly or by way of KeepCloudCopyAside. _reading and _afterRead hold a single read, so the two
 * checks must run one after the other. Upload acts on the State a copy has reached, and an upload
 * requested during a check waits for AfterChecks.
 */
#include "game/play_games/play_games_controller.hpp"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/dad_save_data_json.hpp"

namespace fs = std::filesystem;

namespace PlayGames {

namespace {

// AsideStamp recognises only these three reasons. A new one must join its loop too, or SortByStamp
// would dereference an empty optional for the name just made.
constexpr const char* kRefused = "refused";
constexpr const char* kRepaired = "repaired";
constexpr const char* kUnreadable = "unreadable";

// When a kept-aside name of `base` ("<base>.<why>-20261224T193000Z", maybe "-2" after it) was made: its time
// and its number within that second (1 without one); nothing for any other name.
std::optional<std::pair<std::string, int>> AsideStamp(const std::string& base, const std::string& name) {
    // The length test comes first so that the index base.size() is within the name. With base
    // "zq_player" (9 characters) the dot must stand at index 9, so "zq_player" itself and
    // "zq_player2.refused-..." are turned away.
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return std::nullopt;
    std::string rest = name.substr(base.size() + 1);
    for (const char* why : {kRefused, kRepaired, kUnreadable}) {
        std::string lead = std::string(why) + "-";
        if (rest.compare(0, lead.size(), lead) != 0) continue;
        std::string stamp = rest.substr(lead.size());
        // A stamp is 16 characters: 8 for the date, T at index 8, 6 for the time, Z at index 15.
        // Being of fixed width with the year first, stamps compare as text in order of time.
        if (stamp.size() < 16 || stamp[8] != 'T' || stamp[15] != 'Z') return std::nullopt;
        int number = 1;
        if (stamp.size() > 16) {
            // At most six digits may follow the dash, which keeps the number at 999999 or below
            // and so within an int.
            if (stamp[16] != '-' || stamp.size() > 16 + 1 + 6) return std::nullopt;
            number = 0;
            for (std::size_t i = 17; i < stamp.size(); ++i) {
                if (stamp[i] < '0' || stamp[i] > '9') return std::nullopt;
                number = number * 10 + (stamp[i] - '0');
            }
        }
        return std::pair(stamp.substr(0, 16), number);
    }
    return std::nullopt;
}

// Oldest first.
void SortByStamp(const std::string& base, std::vector<std::string>& names) {
    // Each name must carry a stamp for this base, because the optionals are dereferenced
    // unchecked; callers filter with AsideStamp first. Numbers compare as integers, so "-10" comes
    // after "-2", which plain text order would reverse. The name itself settles equal stamps.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return std::pair(*AsideStamp(base, a), a) < std::pair(*AsideStamp(base, b), b);
    });
}

// `name`, or when a copy of the same second is kept already, `name`-N numbered after the last of them, so the
// newest copy always sorts last.
std::string UniqueName(const std::string& base, const std::string& name, const std::vector<std::string>& taken) {
    // The stamps are compared without the reason, so a refused and a repaired copy of the same
    // second share one numbering. If that second already holds an unnumbered copy and a "-2", the
    // new one becomes "-3". Counting on from the highest number, not filling gaps, keeps the order
    // right after older copies were dropped.
    auto stamp = AsideStamp(base, name);
    int last = 0;
    for (const auto& t : taken)
        if (auto s = AsideStamp(base, t); s && stamp && s->first == stamp->first) last = std::max(last, s->second);
    // The search also catches an identical name that AsideStamp cannot read; last is then still 0
    // and the result ends in "-2".
    if (last == 0 && std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    return fmt::format("{}-{}", name, std::max(last, 1) + 1);
}

// Finished stages decide and openings only break a tie: 5 stages with 0 openings beat 4 stages
// with 90. Equal progress is not greater, so a tie leaves the local record in place.
struct Progress {
    int FinishedStages = 0;
    int Openings = 0;
    bool operator>(const Progress& other) const {
        return FinishedStages > other.FinishedStages ||
               (FinishedStages == other.FinishedStages && Openings > other.Openings);
    }
};

// The progress of a record text that reads (repairs are made silently: the caller has logged them, or the
// local record's own reader logs them); no progress for one that does not.
Progress ProgressOf(const std::string& text) {
    std::vector<std::string> repairs;
    auto record = Player::PlayerModel::RepairedRecordText(text, repairs);
    // Text that does not read counts as 0 stages and 0 openings, so a readable record with a
    // single opening already beats it.
    if (!record) return {};
    Player::PlayerModel model(*record);
    return {model.FinishedStageCount(), model.OpeningCnt()};
}

}  // namespace

const char* ToString(PlayGamesController::LoadStep step) {
    switch (step) {
        case PlayGamesController::LoadStep::Undefined:
            return "Undefined";
        case PlayGamesController::LoadStep::PlayerModel:
            return "PlayerModel";
        case PlayGamesController::LoadStep::Storage:
            return "Storage";
    }
    return "Unknown";
}

PlayGamesController::PlayGamesController(IGameServices& services, CloudSaveSystem& cloudSaveSystem)
    : PlayGamesController(services, cloudSaveSystem, Options{}) {}

// Both services are held by reference and must outlive the controller. Nothing is read or sent
// until Initialize.
PlayGamesController::PlayGamesController(IGameServices& services, CloudSaveSystem& cloudSaveSystem, Options options)
    : _services(services), _cloudSaveSystem(cloudSaveSystem), _options(std::move(options)) {}

std::string PlayGamesController::AsideName(const std::string& saveName, const char* why,
                                           std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become "202612". UTC keeps the
    // names in order across time zones and clock changes, and the zero padding gives the fixed
    // width AsideStamp expects.
    gmtime_r(&seconds, &utc);
    return fmt::format("{}.{}-{:04}{:02}{:02}T{:02}{:02}{:02}Z", saveName, why, utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::chrono::system_clock::time_point PlayGamesController::Now() const {
    // The clock option may be left unset; calling an empty std::function would throw.
    return _options.Now ? _options.Now() : std::chrono::system_clock::now();
}

void PlayGamesController::Initialize() {
    auto& prefs = engine::Prefs::Current();
    // The entry is 1 from here on, so only _isFirstRun still tells the rest of this run that it is
    // the first.
    if (prefs.GetInt(FIRST_RUN_KEY) == 0) {
        _isFirstRun = true;
        prefs.SetInt(FIRST_RUN_KEY, 1);
    }
    // A first start, or a store that had to be started afresh, holds nothing of the player's: the cloud's
    // copies are all there is.
    _restorePlayer = _isFirstRun;
    // If the store was recreated but this is not a first run, only the design is forced here; the
    // player record is still decided by the checks below and the comparison in TakePlayerText.
    _restoreDesign = _isFirstRun || _options.StoreRecreated;
    if (_options.StoreRecreated)
        engine::Log::Warning("The store was started afresh; the crane design is restored from its cloud copy");
    if (!_restorePlayer && prefs.HasKey(Player::PlayerModel::SAVE_KEY)) {
        std::string text = prefs.GetString(Player::PlayerModel::SAVE_KEY);
        std::vector<std::string> repairs;
        std::string why;
        // The repairs are ignored: a record that reads only with repairs still counts as readable
        // and does not trigger a restore.
        if (!Player::PlayerModel::RepairedRecordText(text, repairs, &why)) {
            KeepLocalAside(Player::PlayerModel::SAVE_KEY, "player record", text, why);
            _restorePlayer = true;
        }
    }
    // Likewise a stored design that does not read: the garage would show the default one, and its first edit
    // would replace the player's design here and in the cloud.
    if (!_restoreDesign && prefs.HasKey(STORAGE_STORE_KEY)) {
        std::string text = prefs.GetString(STORAGE_STORE_KEY);
        std::string why;
        if (!text.empty() && !Storage::DadSaveDataJson::FromText(text, &why)) {
            KeepLocalAside(STORAGE_STORE_KEY, "crane design", text, why);
            _restoreDesign = true;
        }
    }
    _services.Activate();
    // Only a start that restores waits for the cloud.
    if (!_restorePlayer && !_restoreDesign) CompleteLoad();
    // The answer may arrive before this call returns, so the restore flags must be settled by now.
    // On an ordinary start loading is already complete, and a cloud record with more progress can
    // still replace the stored one afterwards.
    _services.Authenticate([this](ServiceStatus status) { Authenticate_OnComplete(status); });
}

void PlayGamesController::Authenticate_OnComplete(ServiceStatus status) {
    if (status != ServiceStatus::Success) {
        _error = fmt::format("Retrieving the authorization code from {} failed: {}", _services.ServiceName(),
                             ToString(status));
        // Without this a start that restores would wait forever. Both copies stay Unchecked.
        CompleteLoad();
        return;
    }
    engine::Log::Info("Signed in to {}", _services.ServiceName());
    _authComplete = true;
    // The design check starts only when the player check has ended, since both use _reading and
    // _afterRead. AfterChecks must come last: Upload on a copy still being checked would merely
    // set it waiting again.
    CheckCopy(_playerCopy, [this] { CheckCopy(_designCopy, [this] { AfterChecks(); }); });
    _services.RequestServerSideAccess(true, [this](std::string code) { _token = std::move(code); });
}

// The load step is chosen by address and the callback keeps the reference, so copy must be one of
// the two members.
void PlayGamesController::CheckCopy(Copy& copy, std::function<void()> then) {
    copy.State = CopyState::Checking;
    _loadStep = &copy == &_playerCopy ? LoadStep::PlayerModel : LoadStep::Storage;
    _cloudSaveSystem.ReadCopy(copy.SaveName, [this, &copy, then = std::move(then)](CloudCopy read) mutable {
        switch (read.What) {
            // There is nothing to lose in the cloud, so uploads are allowed at once and the chain
            // goes on without Checked.
            case CloudCopy::Kind::NoData:
                copy.State = CopyState::Clear;
                return then();
            case CloudCopy::Kind::Unreadable:
                engine::Log::Warning(
                    "The cloud copy {} could not be read ({}); it is kept aside before anything "
                    "is uploaded over it",
                    copy.SaveName, ToString(read.Status));
                // Both members must be set before the copy is moved aside, because Checked takes
                // its continuation from them and may run within that call.
                _reading = &copy;
                _afterRead = std::move(then);
                return KeepCloudCopyAside(copy, kUnreadable);
            case CloudCopy::Kind::Text:
                _reading = &copy;
                _afterRead = std::move(then);
                return TryToGetProgress(read.Text);
        }
    });
}

void PlayGamesController::TryToGetProgress(const std::string& text) {
    engine::Log::Info("TryToGetProgress: {0} : {1}", ToString(_loadStep), LogPreview(text));
    if (_loadStep == LoadStep::Undefined) return CompleteLoad();
    // Without a running read, the copy follows from the last load step; Checked then finds no
    // continuation and just completes the load.
    if (_reading == nullptr) _reading = _loadStep == LoadStep::PlayerModel ? &_playerCopy : &_designCopy;
    // An empty text or a single space counts as no saved data: nothing is restored or kept aside,
    // and uploads are allowed.
    if (text.empty() || text == " ") return Checked(*_reading, true);
    if (_loadStep == LoadStep::PlayerModel)
        TakePlayerText(text);
    else
        TakeDesignText(text);
}

void PlayGamesController::TakePlayerText(const std::string& text) {
    Copy& copy = *_reading;
    std::vector<std::string> repairs;
    std::string why;
    auto repaired = Player::PlayerModel::RepairedRecordText(text, repairs, &why);
    if (!repaired) {
        engine::Log::Warning("The cloud copy of the player record is refused ({}); the local record is kept", why);
        return KeepCloudCopyAside(copy, kRefused);
    }
    for (const auto& r : repairs)
        engine::Log::Warning("The cloud copy of the player record: {}; a new record's value is used instead", r);
    // Without repairs the cloud text is stored exactly as read, not as rewritten by the reader.
    const std::string& record = repairs.empty() ? text : *repaired;

    bool restore = _restorePlayer;
    // Progress is compared only when the start is not restoring anyway. A cloud copy with 3 stages
    // and 12 openings replaces a local record with 3 and 10.
    if (!restore) {
        Progress cloud = ProgressOf(record);
        Progress local = ProgressOf(engine::Prefs::Current().GetString(Player::PlayerModel::SAVE_KEY));
        if (cloud > local) {
            engine::Log::Warning(
                "The cloud copy of the player record has more progress ({} finished stages, {} "
                "openings) than the local record ({}, {}); the cloud copy is restored",
                cloud.FinishedStages, cloud.Openings, local.FinishedStages, local.Openings);
            restore = true;
        }
    }
    if (restore) {
        // If storing fails the copy is held, since a later upload of the local record would
        // otherwise replace the one being restored.
        if (!engine::Prefs::Current().SetString(Player::PlayerModel::SAVE_KEY, record)) {
            engine::Log::Error(
                "The cloud copy of the player record could not be stored; the local record is kept "
                "and nothing is uploaded over the copy in this run");
            return Checked(copy, false);
        }
        engine::Log::Info("The player record was restored from the cloud copy");
        // Must be cleared before the step ends, because CompleteLoad passes this flag to the
        // listeners of OnLoadComplete.
        _isFirstRun = false;
        _savedDataFound = true;
        OnPlayerModelRestored();
    }
    // Kept aside even when nothing was restored, because the next upload replaces the unrepaired
    // original.
    if (!repairs.empty()) return KeepCloudCopyAside(copy, kRepaired);
    Checked(copy, true);
}

void PlayGamesController::TakeDesignText(const std::string& text) {
    Copy& copy = *_reading;
    std::string why;
    auto design = Storage::DadSaveDataJson::FromText(text, &why);
    if (!design) {
        engine::Log::Warning("The cloud copy of the crane design is refused ({}); the local design is kept", why);
        return KeepCloudCopyAside(copy, kRefused);
    }
    // FromText returns no list of repairs, so the design is written out again and compared. Any
    // difference, even one of form alone, counts as a repair.
    std::string normal = Storage::DadSaveDataJson::ToText(*design);
    bool repaired = normal != text;
    // Designs are not compared for progress: unless this start restores, the cloud design is read
    // only to clear the way for uploads.
    if (_restoreDesign) {
        if (!engine::Prefs::Current().SetString(STORAGE_STORE_KEY, repaired ? normal : text)) {
            engine::Log::Error(
                "The cloud copy of the crane design could not be stored; nothing is uploaded over "
                "the copy in this run");
            return Checked(copy, false);
        }
        engine::Log::Info("The crane design was restored from the cloud copy");
        _savedDataFound = true;
    }
    if (repaired) return KeepCloudCopyAside(copy, kRepaired);
    Checked(copy, true);
}

void PlayGamesController::Checked(Copy& copy, bool clear) {
    copy.State = clear ? CopyState::Clear : CopyState::Held;
    _reading = nullptr;
    // The continuation is taken out and both members are cleared before it runs, because it may
    // start the next check, which fills them again. Clearing them afterwards would lose that
    // check's continuation.
    auto then = std::move(_afterRead);
    _afterRead = nullptr;
    if (then)
        then();
    else
        CompleteLoad();
}

void PlayGamesController::KeepCloudCopyAside(Copy& copy, const char* why) {
    // Lists, renames, then drops the oldest copies. A failed listing does not stop the rename; it
    // only skips the dropping.
    _services.ListSavedGames([this, &copy, why](ServiceStatus listed, std::vector<std::string> names) {
        std::string base = copy.SaveName;
        std::string aside = UniqueName(base, AsideName(base, why, Now()), names);
        _services.KeepAside(base, aside, [this, &copy, base, aside, listed, names](ServiceStatus moved) {
            if (moved != ServiceStatus::Success) {
                engine::Log::Error(
                    "The cloud copy {} could not be kept aside ({}); nothing is uploaded over it in "
                    "this run",
                    base, ToString(moved));
                return Checked(copy, false);
            }
            engine::Log::Warning("The cloud copy {} is kept as {}", base, aside);
            if (listed == ServiceStatus::Success) {
                std::vector<std::string> kept;
                for (const auto& n : names)
                    if (AsideStamp(base, n)) kept.push_back(n);
                // The names were listed before the rename, so the new copy has to be added by hand
                // to count towards the limit.
                kept.push_back(aside);
                SortByStamp(base, kept);
                // Written as a sum because kept.size() - kMaxKeptAside would wrap round when fewer
                // than three are kept. With 5 kept and a limit of 3, indexes 0 and 1 are dropped.
                for (std::size_t i = 0; i + kMaxKeptAside < kept.size(); ++i) {
                    std::string old = kept[i];
                    _services.Delete(old, [old](ServiceStatus deleted) {
                        if (deleted == ServiceStatus::Success)
                            engine::Log::Info("Dropped {}, the oldest kept copy", old);
                        else
                            engine::Log::Warning("Could not drop the old kept copy {}: {}", old, ToString(deleted));
                    });
                }
            }
            // Does not depend on the deletions: a copy that could not be dropped does not hold
            // back uploads.
            Checked(copy, true);
        });
    });
}

// A failure to keep the text is only logged; the caller restores from the cloud all the same.
void PlayGamesController::KeepLocalAside(const char* storeKey, const char* what, const std::string& text,
                                         const std::string& why) {
    engine::Log::Warning("The stored {} does not read ({}); it is kept aside and the cloud copy is restored", what,
                         why);
    if (text.empty()) return;
    fs::path folder = _options.LocalAsideFolder;
    if (folder.empty()) folder = engine::Prefs::Current().FilePath().parent_path();
    if (folder.empty()) {
        engine::Log::Warning("The unreadable {} ({}) cannot be kept: the store is in memory", what, LogPreview(text));
        return;
    }
    const std::string base = storeKey;
    std::vector<std::string> kept;
    std::error_code ec;
    // The error_code forms do not throw, so a folder that cannot be listed just ends the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (AsideStamp(base, name)) kept.push_back(name);
    }
    std::string name = UniqueName(base, AsideName(base, kUnreadable, Now()), kept);
    fs::path file = folder / name;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing brings buffered write errors to light before the test below, which also covers
        // a failed open, as a stream's failure state persists.
        out.flush();
        if (!out) {
            engine::Log::Error("The unreadable {} ({}) could not be kept as {}", what, LogPreview(text), file.string());
            return;
        }
    }
    engine::Log::Warning("The unreadable {} is kept as {}", what, file.string());
    kept.push_back(name);
    SortByStamp(base, kept);
    // Errors are ignored; a file that stays is found again the next time one is kept.
    for (std::size_t i = 0; i + kMaxKeptAside < kept.size(); ++i) fs::remove(folder / kept[i], ec);
}

void PlayGamesController::AfterChecks() {
    CompleteLoad();
    for (Copy* copy : {&_playerCopy, &_designCopy}) {
        if (!copy->UploadWaiting) continue;
        // Cleared before Upload, which may set it again. Upload reads the store afresh, so several
        // saves made while waiting become one upload of the latest text.
        copy->UploadWaiting = false;
        Upload(*copy);
    }
}

void PlayGamesController::CompleteLoad() {
    if (_loadComplete) return;
    // Set before the signal is raised, so a listener that leads back here cannot raise it twice.
    _loadComplete = true;
    OnLoadComplete(_isFirstRun);
}

void PlayGamesController::Upload(Copy& copy) {
    std::string text = engine::Prefs::Current().GetString(copy.StoreKey);
    // An empty upload would wipe the cloud copy while the local entry is merely missing.
    if (text.empty()) {
        engine::Log::Warning("Nothing is stored under \"{}\"; the cloud copy {} is left as it is", copy.StoreKey,
                             copy.SaveName);
        return;
    }
    switch (copy.State) {
        case CopyState::Clear:
            return _cloudSaveSystem.SaveToCloud(copy.SaveName, std::move(text));
        case CopyState::Held:
            // Every later save comes through here, so the warning is given once per copy.
            if (!copy.HeldLogged)
                engine::Log::Warning("The cloud copy {} is not overwritten in this run: it could not be kept aside",
                                     copy.SaveName);
            copy.HeldLogged = true;
            return;
        case CopyState::Checking:
            copy.UploadWaiting = true;
            return;
        case CopyState::Unchecked:
            // Signed in but not yet read: the upload waits for the read. Not signed in: says so, as ever.
            if (_services.IsAuthenticated())
                copy.UploadWaiting = true;
            else
                _cloudSaveSystem.SaveToCloud(copy.SaveName, std::move(text));
            return;
    }
}

// The new record must already be in the store, since Upload takes its text from there.
void PlayGamesController::SavePlayerModel() { Upload(_playerCopy); }

void PlayGamesController::SaveStorage() { Upload(_designCopy); }

}  // namespace PlayGames
