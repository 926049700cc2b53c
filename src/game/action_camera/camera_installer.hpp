// Composition of the cameras. CameraInstaller runs first in every scene with a camera; then one of the
// per-scene installers binds that scene's ICameraModel.
#pragma once
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

namespace ActionCamera {

struct CameraInstaller {
    // The scene's main camera (made at (0, 0, DefZ) with the default zoom when the scene has none) and a new
    // CameraMouseInteractionView on its object.
    static void Install(engine::Scene& scene, engine::Container& c);
};

struct CameraManufactureInstaller {
    // CameraManualMoveModel and CameraManualZoomModel (made at start, ticked), CameraOrthoModel as ICameraModel,
    // and CameraGridLimitsModel (made at start) on the project's GridModel.
    static void Install(engine::Container& c);
};

struct CameraConstructionInstaller {
    // The scene's follow rig (added to the main camera's object when the scene has none), CameraCmFollowModel
    // as ICameraFollowModel, CameraDynamicFollowZoomModel (made at start, ticked) and CameraCmOrthoModel as
    // ICameraModel.
    static void Install(engine::Scene& scene, engine::Container& c);
};

struct CameraMainMenuInstaller {
    // CameraOrthoModel as ICameraModel.
    static void Install(engine::Container& c);
};

}  // namespace ActionCamera
