#include "engine/scene/scene_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

namespace {
SceneManager* g_current = nullptr;
}
SceneManager* SceneManager::Current() { return g_current; }
void SceneManager::SetCurrent(SceneManager* m) { g_current = m; }

SceneManager::~SceneManager() {
    Unload();
    if (g_current == this) g_current = nullptr;
}

void SceneManager::Register(const std::string& name, Installer install) {
    _scenes.push_back({name, std::move(install)});
}

bool SceneManager::Has(const std::string& name) const { return BuildIndex(name) >= 0; }

int SceneManager::BuildIndex(const std::string& name) const {
    for (size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<LoadOperation> SceneManager::LoadAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it is not in the build", name);
        return nullptr;
    }
    // A newer request replaces one that has not activated yet.
    if (_pending) _pending->_done = true;
    _pending = std::make_shared<LoadOperation>(name);
    _pendingFrames = 0;
    return _pending;
}

std::shared_ptr<LoadOperation> SceneManager::ReloadActive() { return LoadAsync(_activeName); }

void SceneManager::LoadNow(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it is not in the build", name);
        return;
    }
    _pending.reset();
    Activate(name);
}

void SceneManager::Update() {
    if (!_pending) return;
    ++_pendingFrames;
    int frames = std::max(1, LoadFrames);
    if (_pendingFrames < frames) {
        _pending->_progress = std::min(0.9f, 0.9f * float(_pendingFrames) / float(frames - 1 > 0 ? frames - 1 : 1));
        return;
    }
    auto op = _pending;
    _pending.reset();
    op->_progress = 0.9f;
    Activate(op->SceneName());
    op->_progress = 1.f;
    op->_done = true;
}

void SceneManager::Unload() {
    // Services unsubscribe first, but stay alive while the scene's objects are destroyed: their OnDestroy may
    // still call them (a pause dialog resumes the game as it goes).
    if (_activeContainer) _activeContainer->Dispose(false);
    if (_active) _active->Clear();
    if (_activeContainer) _activeContainer->Release();
    _activeContainer.reset();
    _active.reset();
}

void SceneManager::Activate(const std::string& name) {
    Unload();
    int idx = BuildIndex(name);
    _activeName = name;
    _active = std::make_unique<Scene>(name);
    Tweens::SetCurrent(&_active->GetTweens());
    _activeContainer = std::make_unique<Container>(&_project, name);
    _scenes[size_t(idx)].install(*_active, *_activeContainer);
    _activeContainer->Build();
    // The project composition initialises only once the first scene's composition exists, so that scene
    // classes are already subscribed when project services report.
    if (!_projectInitialized) {
        _projectInitialized = true;
        _project.Initialize();
    }
    _activeContainer->Initialize();
    Log::Info("Scene {0} loaded", name);
    OnSceneLoaded(*_active, *_activeContainer);
}

}  // namespace engine
