/*
 * Builds a part's object from its template and hands the pieces to a DadItemView. Creation runs
 * from Factory, which looks a maker up by kind, to TypeFactory, which adds a child entity, calls
 * Instantiate for the look and then the installer for the part's composition. The scale view's
 * Apply does the first layout here, so a new part and a resized one follow the same rules.
 */
#include "game/dad/dad_item_view.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/dad/dad_item_installer.hpp"
#include "game/dad/dad_item_scale_view.hpp"

namespace Dad {

namespace {

// Towers stand behind the booms that cross them; wheels and engines sit on top.
int SortingOrderOf(CranePartCategory category) {
    // Higher orders draw on top, so a boom at 30 covers a tower at 10. An undefined category keeps
    // the base order, below the others.
    switch (category) {
        case CranePartCategory::Tower:
            return DadItemView::kSortingOrder + 10;
        case CranePartCategory::Base:
            return DadItemView::kSortingOrder + 20;
        case CranePartCategory::Boom:
            return DadItemView::kSortingOrder + 30;
        case CranePartCategory::LiftingEngine:
            return DadItemView::kSortingOrder + 40;
        case CranePartCategory::RotatingWheel:
            return DadItemView::kSortingOrder + 50;
        case CranePartCategory::Undefined:
            break;
    }
    return DadItemView::kSortingOrder;
}

engine::SpriteRenderer& AddSprite(engine::Entity& e, const std::string& file, int order) {
    engine::Sprite sprite;
    sprite.Texture = std::string(DadItemView::kSpritesDir) + file;
    // The scale turns pixels into cells: an image 36 pixels wide spans 2 cells.
    sprite.PixelsPerUnit = DadItemView::kPixelsPerCell;
    auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetSortingOrder(order);
    return sr;
}

}  // namespace

DadItemView& DadItemView::Instantiate(engine::Entity& root, const DadItemTemplate& origin) {
    const engine::Vec2Int size = origin.Size;
    const float w = float(size.x), h = float(size.y);
    const int order = SortingOrderOf(origin.CranePartCategory);
    // Scale without an X or Y axis gives no direction to stretch in, so such a part gets a plain
    // main sprite and no caps.
    const bool stretches = HasAll(origin.ActionPrinciple, ActionPrinciple::Scale) &&
                           (origin.WorkAxis == WorkAxis::X || origin.WorkAxis == WorkAxis::Y);

    Pieces pieces;
    // The tap area: the part's box, a trigger so it never pushes anything.
    pieces.Collider = &root.AddComponent<engine::BoxCollider>(engine::Vec2{w, h}, engine::Vec2{w * 0.5f, h * 0.5f});
    pieces.Collider->SetTrigger(true);

    engine::Entity& body = root.CreateChild("WorkBody");
    // The sprites hang from this body, so moving it moves them together. A 4x2 part has it at (2,
    // 1).
    body.GetTransform().SetLocalPosition({w * 0.5f, h * 0.5f, 0});
    pieces.WorkBody = &body.GetTransform();

    engine::Entity& main = body.CreateChild("MainSprite");
    pieces.MainSr = &AddSprite(main, origin.Sprites.Main, order);
    if (stretches) pieces.MainSr->SetDrawMode(engine::SpriteDrawMode::Tiled);
    pieces.AllSprites.push_back(pieces.MainSr);
    // Without a cap the pointer stays null, and CapCount, which Apply subtracts from the length,
    // counts only the caps that exist.
    if (stretches && !origin.Sprites.Start.empty()) {
        engine::Entity& cap = body.CreateChild("StartView");
        pieces.AllSprites.push_back(&AddSprite(cap, origin.Sprites.Start, order));
        pieces.StartView = &cap.GetTransform();
    }
    if (stretches && !origin.Sprites.End.empty()) {
        engine::Entity& cap = body.CreateChild("EndView");
        pieces.AllSprites.push_back(&AddSprite(cap, origin.Sprites.End, order));
        pieces.EndView = &cap.GetTransform();
    }

    // The view keeps a reference to the template, not a copy, so the template must outlive the
    // part.
    auto& view = root.AddComponent<DadItemView>(origin, std::move(pieces));
    // As a designer would have laid the template out at its own size.
    if (stretches) ADadItemScaleView::Apply(view, origin.WorkAxis, size);
    return view;
}

DadItemView* DadItemView::TypeFactory::Create(const DadItemInstaller::Settings& settings) const {
    engine::Entity& root = _parent.CreateChild(ToString(_origin.CranePartType));
    // The look comes first because the installer takes the finished view.
    DadItemView& view = Instantiate(root, _origin);
    DadItemInstaller::Install(root, view, _scene, settings);
    return &view;
}

DadItemView::Factory::Factory() : _factories([](CranePartType type) { return ToString(type); }) {}

void DadItemView::Factory::Add(CranePartType type,
                               std::function<DadItemView*(const DadItemInstaller::Settings&)> factory) {
    _factories.Add(type, std::move(factory));
}

DadItemView* DadItemView::Factory::CreateView(const DadItemInstaller::Settings& settings) const {
    return _factories.Create(settings.DadItem.CranePartType, settings);
}

DadItemController* DadItemView::Factory::Create(const DadItemInstaller::Settings& settings) {
    DadItemView* view = CreateView(settings);
    // A null view, from a kind without a factory, is passed on as a null controller.
    return view ? view->Controller() : nullptr;
}

}  // namespace Dad
