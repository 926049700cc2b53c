// The garage scene as the game composes it, running in a headless application: backdrop, camera, grid cells
// and the part factories over the real catalogue. Parts are placed as the design loader places them, and the
// default design can be laid out in one call.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/scene_runner.hpp"
#include "engine/di/object_context.hpp"
#include "engine/render/camera_2d.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_drag_controller.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/grid/grid_model.hpp"
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "game/player/player_model.hpp"

namespace GarageSceneTest {

using Dad::CranePartType;
using engine::Vec2Int;

struct DefaultPart {
    CranePartType Type;
    Vec2Int Cell;
    Vec2Int Size;
    int Angle;
    const char* Id;
};

// The design a new player starts with.
inline const std::vector<DefaultPart>& DefaultDesign() {
    static const std::vector<DefaultPart> parts{
        {CranePartType::BaseWheelsStarter, {17, 12}, {5, 1}, 0, "a0a75892-3e79-4078-a5f4-38f24bff7ee2"},
        {CranePartType::Tower, {19, 13}, {1, 6}, 0, "59d43880-e2b3-4180-bc6f-3b020dd257ec"},
        {CranePartType::Boom, {17, 17}, {6, 1}, 0, "ab53e088-a1c1-4dde-ac0f-2569ccdcb831"},
        {CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720, "45ec4f53-b18f-498b-bfec-d1cb681c78ea"},
        {CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180, "5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f"},
        {CranePartType::LightLiftingEngine, {17, 14}, {2, 1}, 0, "cf02901a-dbf5-4ba9-903c-8c0f154c73a4"},
        {CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270, "61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb"},
    };
    return parts;
}

class GarageScene {
public:
    // Extra bindings of the test, made before the garage's own (a test catalogue, a hook, a gate).
    using Extra = std::function<void(engine::Scene&, engine::Container&)>;

    explicit GarageScene(Extra extra = {}, int width = support::kSmallWidth, int height = support::kSmallHeight) {
        _app = std::make_unique<support::SceneRunner>(
            [extra](engine::Scene& s, engine::Container& c) {
                c.BindSingle<Player::PlayerModel>();
                if (extra) extra(s, c);
                ActionCamera::CameraInstaller::Install(s, c);
                ActionCamera::CameraManufactureInstaller::Install(c);
                Manufacture::ManufactureSceneInstaller::Install(s, c);
            },
            width, height);
        // One frame so the camera knows its output and the cells have drawn once.
        Frames(1);
    }

    bool Ok() const { return _app->Ok(); }
    support::SceneRunner& App() { return *_app; }
    engine::Scene& Scene() { return _app->Scene(); }
    template <typename T>
    T& Get() {
        return _app->Container().Resolve<T>();
    }
    void Frames(int n) { _app->Frames(n); }

    // A part made through the garage's factory and put in place as the design loader does: no drag, no money.
    Dad::DadItemController& Place(CranePartType type, Vec2Int cell, Vec2Int size = {0, 0}, int angle = 0,
                                  bool mirrored = false, const std::string& id = "") {
        Dad::DadItemInstaller::Settings settings;
        settings.DadItem.CranePartType = type;
        Dad::DadItem::SupplementOrigin(settings.DadItem, *Get<Dad::DadItemsStaticRepository>().Get(type));
        if (size.x > 0) settings.DadItem.Size = size;
        settings.DadItem.Angle = angle;
        settings.DadItem.IsMirrored = mirrored;
        settings.DadItem.Id.Value = id;
        Dad::DadItemController* part = Get<Dad::IDadItemFactory>().Create(settings);
        EXPECT_NE(part, nullptr) << Dad::ToString(type);
        part->PosModel().SetCellPos(cell);
        part->SizeModel().SetSize(settings.DadItem.Size);
        return *part;
    }
    void PlaceDefaultDesign() {
        for (const DefaultPart& p : DefaultDesign()) Place(p.Type, p.Cell, p.Size, p.Angle, false, p.Id);
    }

    // The part's engine side.
    static Dad::DadItemView& ViewOf(Dad::DadItemController& part) { return *part.GetView<Dad::DadItemView>(); }
    static engine::Entity& ObjectOf(Dad::DadItemController& part) { return ViewOf(part).Owner(); }
    static Dad::DadItemDragController& DragOf(Dad::DadItemController& part) {
        return ObjectOf(part)
            .GetComponent<engine::ObjectContext>()
            ->GetContainer()
            .Resolve<Dad::DadItemDragController>();
    }

    // Window pixels of a world point, and of the centre of a box of cells.
    engine::Vec2 ScreenOf(engine::Vec3 world) { return engine::Camera2D::Main(Scene())->WorldToScreenPoint(world); }
    engine::Vec2 ScreenOfBox(Vec2Int cell, Vec2Int size) {
        return ScreenOf(Get<Grid::GridModel>().GetWorldBoxCenterPos(cell, size));
    }
    float PixelsPerCell() { return engine::Camera2D::Main(Scene())->PixelsPerUnit(); }

private:
    support::InMemoryPrefs _prefs;
    std::unique_ptr<support::SceneRunner> _app;
};

}  // namespace GarageSceneTest
