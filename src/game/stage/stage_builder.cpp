/*
 * Turns a StageLayout into entities under one root: the scenery first, then one child per ground
 * with its tiles, colliders and GroundView. Full cells are gathered into a single grid for one
 * TileCollider, while other cells get a polygon for each of their shapes. The layout's order of
 * grounds sets both the drawing order and the order of BuiltStage::Grounds.
 */
#include "game/stage/stage_builder.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/tile_collider.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/ground/ground_view.hpp"
#include "game/stage/stage_background_view.hpp"

namespace Stage {

// Works because Build names each ground's entity after its layer.
GroundView* BuiltStage::FindGround(std::string_view layerName) const {
    for (GroundView* g : Grounds)
        if (g->Owner().Name() == layerName) return g;
    return nullptr;
}

BuiltStage StageBuilder::Build(const StageLayout& layout) {
    BuiltStage built;
    built.Root = &_scene.CreateEntity("Stage " + layout.Info.Name);
    if (layout.Info.Bg != BgType::Undefined)
        // The scenery stands on the ground the crane starts on.
        built.Background = &built.Root->CreateChild("Background").AddComponent<StageBackgroundView>(
            layout.Info.Bg, layout.PlayerStart.y, 0.f, layout.Size.x);
    const int groundLayer = engine::PhysicsWorld::Of(_scene).Layers().Add(Config::TagHelper::Ground);
    int order = 0;
    for (const GroundLayer& ground : layout.Grounds) {
        engine::Entity& e = built.Root->CreateChild(ground.Name);
        if (groundLayer >= 0) e.SetLayer(groundLayer);
        auto& tiles = e.AddComponent<engine::TileLayer>();
        tiles.SetSortingOrder(order++);
        // One byte per cell, row by row from the bottom: in a ground 20 wide, cell (3, 2) is at 2
        // * 20 + 3 = 43.
        std::vector<uint8_t> solid(size_t(ground.Width) * size_t(ground.Height), 0);
        bool anyFull = false;
        for (const GroundCell& cell : ground.Cells) {
            engine::Tile tile{{1, 1, 1, 1}, cell.Image};
            tile.FlipH = cell.FlipH;
            tile.FlipV = cell.FlipV;
            tile.FlipD = cell.FlipD;
            tiles.SetTile(cell.Cell, std::move(tile));
            if (cell.Full) {
                solid[size_t(cell.Cell.y) * size_t(ground.Width) + size_t(cell.Cell.x)] = 1;
                anyFull = true;
            }
            for (const auto& shape : cell.Shapes) {
                std::vector<engine::Vec2> points;
                points.reserve(shape.size());
                // Cell-local points become the ground's own by adding the cell: (0.5, 1) in cell
                // (3, 2) is (3.5, 3).
                for (engine::Vec2 p : shape) points.push_back(p + cell.Cell.ToVec2());
                e.AddComponent<engine::PolygonCollider>(std::move(points));
            }
        }
        if (anyFull) e.AddComponent<engine::TileCollider>().SetTiles(ground.Width, ground.Height, std::move(solid));
        built.Grounds.push_back(&e.AddComponent<GroundView>(ground.Type, tiles, _crane));
    }
    return built;
}

}  // namespace Stage
