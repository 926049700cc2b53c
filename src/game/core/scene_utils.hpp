// Helpers that reach into the running scene: the nearest object of a kind, emptying an object, quitting, and
// binding a stored record or a new one.
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/application.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/type_name.hpp"

namespace Core {

struct SceneUtils {
    // The live object of component kind T nearest to `observer`; the first found wins a tie.
    template <typename T>
    static T* GetNearestTo(engine::Vec3 observer, const char* kindName) {
        auto* scenes = engine::SceneManager::Current();
        std::vector<T*> all;
        if (scenes && scenes->Active()) all = scenes->Active()->FindAll<T>();
        if (all.empty()) {
            engine::Log::Info("There are no objects with type {0} on stage !!!", kindName);
            return nullptr;
        }
        T* best = nullptr;
        float bestSqr = std::numeric_limits<float>::infinity();
        for (T* t : all) {
            float d = (t->GetTransform().Position() - observer).SqrMagnitude();
            if (d < bestSqr) {
                bestSqr = d;
                best = t;
            }
        }
        return best;
    }

    // Reads the record stored under `saveKey`; a missing or unreadable text gives a new record. The record is
    // bound as the single instance of T (and of the interfaces named).
    template <typename T, typename... Also>
    static T& BindFromPrefsOrNew(engine::Container& container, const std::string& saveKey,
                                 const std::function<std::optional<T>(const std::string&)>& parse) {
        std::shared_ptr<T> record;
        auto& prefs = engine::Prefs::Current();
        if (prefs.HasKey(saveKey))
            if (auto parsed = parse(prefs.GetString(saveKey))) record = std::make_shared<T>(std::move(*parsed));
        if (!record) record = std::make_shared<T>();
        container.BindInstance<T, Also...>(record);
        return *record;
    }

    // Destroys every child of the object (lists are emptied before they are rebuilt).
    static void Clear(engine::Entity& e) { e.DestroyChildren(); }

    // Leaves the game. A phone build sends the task to the back first.
    static void Quit() {
        if (auto* app = engine::Application::Current()) app->RequestQuit();
    }
};

}  // namespace Core
