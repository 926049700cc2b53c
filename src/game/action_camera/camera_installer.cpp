/*
 * Registers in each scene's container the camera, its input view and the models that drive it.
 * CameraInstaller binds the Camera2D that the other installers' factories resolve, so it has to
 * run before them. Models reach one another through ICameraModel, whose signals let one model
 * react to a move or zoom made by another. The factories resolve their arguments when they run, so
 * a binding may be registered after the ones that use it.
 */
#include "game/action_camera/camera_installer.hpp"

#include "engine/ui/ui.hpp"
#include "game/dad/ui/crane_part_dad_items_list_ui.hpp"
#include "game/dad/ui/options_manufacture_btn.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "game/action_camera/camera_cm_follow_model.hpp"
#include "game/action_camera/camera_cm_ortho_model.hpp"
#include "game/action_camera/camera_dynamic_follow_zoom_model.hpp"
#include "game/action_camera/camera_follow_rig.hpp"
#include "game/action_camera/camera_grid_limits_model.hpp"
#include "game/action_camera/camera_manual_move_model.hpp"
#include "game/action_camera/camera_manual_zoom_model.hpp"
#include "game/action_camera/camera_mouse_interaction_view.hpp"
#include "game/action_camera/camera_ortho_model.hpp"
#include "game/config/config_model.hpp"
#include "game/grid/grid_model.hpp"

namespace ActionCamera {

using Cfg = Config::ConfigModel::Camera;

// A camera already in the scene keeps its own position and size; the configured defaults go on a
// newly made one.
void CameraInstaller::Install(engine::Scene& scene, engine::Container& c) {
    engine::Camera2D* camera = engine::Camera2D::Main(scene);
    if (!camera) {
        engine::Entity& e = scene.CreateEntity("Main Camera");
        // The same depth that CameraOrthoModel writes on each move, so the first SetPosition does
        // not shift the camera in z.
        e.GetTransform().SetPosition({0, 0, Cfg::DefZ});
        camera = &e.AddComponent<engine::Camera2D>();
        camera->SetOrthographicSize(Cfg::DefZoom);
    }
    c.BindInstance<engine::Camera2D>(*camera);
    auto& view = camera->Owner().AddComponent<CameraMouseInteractionView>();
    c.BindInstance<CameraMouseInteractionView>(view);
}

void CameraManufactureInstaller::Install(engine::Container& c) {
    c.BindSingle<CameraManualMoveModel>([](engine::Container& c) {
         return std::make_shared<CameraManualMoveModel>(c.Resolve<ICameraModel>());
     }).NonLazy();
    // The probe is passed explicitly because the zoom model's default is an empty one, with which
    // the wheel would also zoom over the UI.
    c.BindSingle<CameraManualZoomModel>([](engine::Container& c) {
         return std::make_shared<CameraManualZoomModel>(c.Resolve<ICameraModel>(), EngineUiProbe());
     }).NonLazy();
    // One instance answers to all three types. The signals live in the model, so the pan, zoom and
    // limits models must share it for the limits to hear the moves.
    c.BindSingle<CameraOrthoModel, ICameraModel, Dad::IScreenToWorldModel>(
        [](engine::Container& c) { return std::make_shared<CameraOrthoModel>(c.Resolve<engine::Camera2D>()); });
    if (!c.HasBinding<Grid::GridModel>()) {
        // The project composition normally holds the grid; without it the garage still gets the standard grid.
        engine::Log::Warning("CameraManufactureInstaller: no GridModel bound; the camera limits use the standard grid");
        c.BindSingle<Grid::GridModel>();
    }
    // NonLazy matters here: the limits work through subscriptions made in the constructor, and
    // nothing else in this installer resolves the model.
    c.BindSingle<CameraGridLimitsModel>([](engine::Container& c) {
         // The parts panel along the right edge and the pause button's column at the left are not clear view.
         CameraGridLimitsModel::MarginsSource margins = [] {
             // Read at each call, so a changed UI scale takes effect at the next correction. It
             // turns UI units into window pixels: at a scale of 2, a width of 100 with a margin of
             // 10 on both sides covers 240 pixels.
             const float s = engine::Ui::ScaleFactor();
             CameraGridLimitsModel::ScreenMargins m;
             m.Right = (DadUi::CranePartDadItemsListUi::kWidth + 2 * DadUi::CranePartDadItemsListUi::kMargin) * s;
             m.Left = (DadUi::OptionsManufactureBtn::kSize + 2 * DadUi::OptionsManufactureBtn::kMargin) * s;
             return m;
         };
         return std::make_shared<CameraGridLimitsModel>(c.Resolve<ICameraModel>(), c.Resolve<Grid::GridModel>(),
                                                        std::move(margins));
     }).NonLazy();
}

void CameraConstructionInstaller::Install(engine::Scene& scene, engine::Container& c) {
    engine::Camera2D& camera = c.Resolve<engine::Camera2D>();
    // Only the camera's own object counts. A rig elsewhere in the scene causes the warning, and
    // the camera still gets a new one.
    CameraFollowRig* rig = camera.Owner().GetComponent<CameraFollowRig>();
    if (!rig) {
        if (scene.FindFirst<CameraFollowRig>())
            engine::Log::Warning("CameraConstructionInstaller: the follow rig must sit on the main camera's object");
        CameraFollowRig::Settings settings;
        // Starts the new rig at the size the camera already has.
        settings.LensOrthographicSize = camera.OrthographicSize();
        rig = &camera.Owner().AddComponent<CameraFollowRig>(settings);
    }
    c.BindInstance<CameraFollowRig>(*rig);
    c.BindSingle<CameraCmFollowModel, ICameraFollowModel>([](engine::Container& c) {
         return std::make_shared<CameraCmFollowModel>(c.Resolve<CameraFollowRig>());
     }).NonLazy();
    c.BindSingle<CameraDynamicFollowZoomModel>([](engine::Container& c) {
         return std::make_shared<CameraDynamicFollowZoomModel>(c.Resolve<ICameraModel>(),
                                                               c.Resolve<ICameraFollowModel>());
     }).NonLazy();
    // Also bound as CameraOrthoModel, so code that asks for the plain model gets the follow
    // variant of this scene.
    c.BindSingle<CameraCmOrthoModel, CameraOrthoModel, ICameraModel, Dad::IScreenToWorldModel>(
         [](engine::Container& c) {
             return std::make_shared<CameraCmOrthoModel>(c.Resolve<engine::Camera2D>(), c.Resolve<CameraFollowRig>());
         })
        .NonLazy();
}

void CameraMainMenuInstaller::Install(engine::Container& c) {
    c.BindSingle<CameraOrthoModel, ICameraModel, Dad::IScreenToWorldModel>(
        [](engine::Container& c) { return std::make_shared<CameraOrthoModel>(c.Resolve<engine::Camera2D>()); });
}

}  // namespace ActionCamera
