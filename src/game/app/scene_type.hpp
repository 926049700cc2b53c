// The game's scenes; a scene's name is its enumerator's name.
#pragma once
#include <optional>
#include <string>

namespace App {

enum class SceneType { Undefined = 0, Manufacture = 10, Construction = 11, MainMenu = 99, Bootstrap = 100 };

// The switch and the list in SceneFromName must name the same scenes: one missing here reads
// "Undefined", one missing there cannot be found by its name.
inline std::string SceneName(SceneType t) {
    switch (t) {
        case SceneType::Manufacture:
            return "Manufacture";
        case SceneType::Construction:
            return "Construction";
        case SceneType::MainMenu:
            return "MainMenu";
        case SceneType::Bootstrap:
            return "Bootstrap";
        default:
            return "Undefined";
    }
}

// Finds the scene by comparing `n` with each SceneName, case included. "Undefined" is not among
// the candidates, so it gives nullopt like an unknown name.
inline std::optional<SceneType> SceneFromName(const std::string& n) {
    for (auto t : {SceneType::Manufacture, SceneType::Construction, SceneType::MainMenu, SceneType::Bootstrap})
        if (SceneName(t) == n) return t;
    return std::nullopt;
}

}  // namespace App
