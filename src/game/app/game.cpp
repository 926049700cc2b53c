#include "game/app/game.hpp"

#include "engine/app/paths.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rng.hpp"
#include "game/app/project_installer.hpp"
#include "game/stage/stages_catalogue.hpp"

namespace App {

namespace {
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
}  // namespace

Game::Game(engine::AppOptions options) : _options(std::move(options)) {}

Game::~Game() {
    if (_scenes) _scenes->Unload();
    if (_project) _project->Dispose();
    _scenes.reset();
    _project.reset();
    _app.reset();
    engine::AudioSystem::Get().Close();
    if (_localization) engine::Localization::SetCurrent(nullptr);
    if (_prefs) engine::Prefs::SetCurrent(nullptr);
}

bool Game::Start(std::string& error) {
    if (_options.SeedSet) engine::Rng::Global().Seed(_options.Seed);

    std::filesystem::path dataDir = _options.DataDir.empty() ? engine::DefaultDataDir() : _options.DataDir;
    // Before the store is touched: a second copy must not move aside or write over the first one's store.
    std::string lockProblem;
    switch (engine::InstanceLock::Acquire(dataDir, _instanceLock, lockProblem)) {
        case engine::InstanceLock::Result::HeldByAnother:
            error = lockProblem;
            return false;
        case engine::InstanceLock::Result::Unavailable:
            engine::Log::Warning("{}; a second copy of the game on this folder would not be noticed", lockProblem);
            break;
        case engine::InstanceLock::Result::Acquired:
            break;
    }
    _prefs = engine::Prefs::Open(dataDir);
    const bool notSaved = !_prefs;
    if (notSaved) {
        // Playing without saving beats not playing; the player is told once the first message panel shows.
        engine::Log::Error("The player's progress cannot be saved this run: the store in {} cannot be used",
                           dataDir.string());
        _prefs = engine::Prefs::OpenInMemoryCopyOf(dataDir);
    }
    engine::Prefs::SetCurrent(_prefs.get());
    _storeFaults = std::make_unique<Error::StoreFaultModel>(*_prefs, notSaved);
    std::filesystem::path cloudDir = _options.CloudDir.empty() ? dataDir / "cloud" : _options.CloudDir;

    // Found once here; every loader (strings, catalogue, sprites, the window icon) reads this one folder.
    if (_options.AssetsDir.empty()) _options.AssetsDir = engine::FindAssetsDir("");
    if (_options.AssetsDir.empty()) {
        error = "cannot find the game's assets (share/winchworks/assets beside the program's folder)";
        return false;
    }
    engine::Log::Info("Assets from {}", _options.AssetsDir.string());
    const std::filesystem::path& assets = _options.AssetsDir;
    // A stage asked for by name must be playable; one that fails its checks is not played in its place.
    if (!_options.Stage.empty()) {
        error = Stage::StageProblem(assets / "stages", _options.Stage);
        if (!error.empty()) return false;
    }
    _localization = std::make_unique<engine::Localization>();
    if (!_localization->Load(assets / "strings"))
        engine::Log::Error("The string tables could not be loaded from {}; texts show their keys", assets.string());
    engine::Localization::SetCurrent(_localization.get());
    // The command line's language wins over the stored one for this run (the settings apply it per scene).
    if (!_options.Lang.empty() && !_localization->SelectLocale(_options.Lang))
        engine::Log::Warning("Unknown language '{}'; keeping {}", _options.Lang, _localization->SelectedLocale());

    // Headless runs keep sound time without a device, so they repeat exactly.
    auto& audio = engine::AudioSystem::Get();
    if (_options.Headless || _options.Mute)
        audio.OpenSilent();
    else if (!audio.Open())
        engine::Log::Warning("No sound device; the game plays silently");
    audio.SetMuted(_options.Mute);

    _app = std::make_unique<engine::Application>(_options);
    _app->SetFontCharacters(Utf8(_localization->AllCharacters()));
    if (!_app->Init(error)) return false;
    if (!_options.InputScript.empty()) {
        auto script = engine::InputScript::Load(_options.InputScript, error);
        if (!script) return false;
        _app->SetInputScript(std::move(*script));
    }

    _project = std::make_unique<engine::Container>(nullptr, "Project");
    _scenes = std::make_unique<engine::SceneManager>(*_project);
    engine::SceneManager::SetCurrent(_scenes.get());
    _project->BindInstance<Error::StoreFaultModel>(*_storeFaults);
    // A store that had to start afresh (its file kept aside) gets the cloud design back as well as the record.
    const bool storeRecreated = _prefs->WasRecreated();
    ProjectInstaller::Install(*_project, *_scenes, cloudDir, _options.Lang, storeRecreated);
    RegisterScenes(*_scenes);
    _project->Build();

    std::string first = _options.Scene.empty() ? "Bootstrap" : _options.Scene;
    if (!_scenes->Has(first)) {
        error = "unknown scene '" + first + "' (Bootstrap, MainMenu, Manufacture, Construction)";
        return false;
    }
    _scenes->LoadNow(first);
    return true;
}

int Game::Run() { return _app->Run(*_scenes); }

}  // namespace App
