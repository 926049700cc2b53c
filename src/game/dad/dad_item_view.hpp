// The engine side of one garage part: the root component of the part's object, holding the pieces the views act
// on (work body, main sprite, end caps, every sprite, the tap collider), and destroying the object when the part
// dies. DadItemView::Factory makes parts of any kind; one keyed factory per kind does the work.
#pragma once
#include <functional>
#include <vector>

#include "engine/di/keyed_factory.hpp"
#include "game/core/death_view.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_template.hpp"
#include "game/dad/i_dad_item_factory.hpp"

namespace engine {
class BoxCollider;
class Container;
class Entity;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Dad {

class DadItemView : public Core::ADeathView<DadItemController> {
public:
    // The template's look: 18 source pixels per cell, drawn over the grid.
    static constexpr float kPixelsPerCell = 18;
    static constexpr int kSortingOrder = 0;
    static constexpr const char* kSpritesDir = "sprites/parts/";

    struct Pieces {
        engine::Transform* WorkBody = nullptr;
        engine::SpriteRenderer* MainSr = nullptr;
        engine::Transform* StartView = nullptr;  // may be null
        engine::Transform* EndView = nullptr;    // may be null
        std::vector<engine::SpriteRenderer*> AllSprites;
        engine::BoxCollider* Collider = nullptr;
    };

    DadItemView(const DadItemTemplate& origin, Pieces pieces) : _origin(origin), _pieces(std::move(pieces)) {}

    // Builds the template's object on `root` (which becomes the part's root): the tap collider, the work body
    // at the box's centre with the main sprite and the end caps, laid out for the template's size.
    static DadItemView& Instantiate(engine::Entity& root, const DadItemTemplate& origin);

    const DadItemTemplate& Template() const { return _origin; }
    WorkAxis Axis() const { return _origin.WorkAxis; }
    engine::Transform& WorkBody() const { return *_pieces.WorkBody; }
    engine::SpriteRenderer& MainSr() const { return *_pieces.MainSr; }
    engine::Transform* StartView() const { return _pieces.StartView; }
    engine::Transform* EndView() const { return _pieces.EndView; }
    const std::vector<engine::SpriteRenderer*>& AllSprites() const { return _pieces.AllSprites; }
    engine::BoxCollider& Collider() const { return *_pieces.Collider; }
    int CapCount() const { return int(_pieces.StartView != nullptr) + int(_pieces.EndView != nullptr); }

    class Factory;
    class TypeFactory;

private:
    const DadItemTemplate& _origin;
    Pieces _pieces;
};

// Makes the parts of one kind: a new object under the parts' parent, the template's look, and the part's own
// composition (DadItemInstaller) with the garage's composition as its parent.
class DadItemView::TypeFactory {
public:
    TypeFactory(const DadItemTemplate& origin, engine::Container& scene, engine::Entity& parent)
        : _origin(origin), _scene(scene), _parent(parent) {}
    DadItemView* Create(const DadItemInstaller::Settings& settings) const;

private:
    const DadItemTemplate& _origin;
    engine::Container& _scene;
    engine::Entity& _parent;
};

// Picks the kind's factory by the record's CranePartType; a kind without one writes "There are no Factory for
// {0}" and makes nothing.
class DadItemView::Factory : public IDadItemFactory {
public:
    Factory();
    void Add(CranePartType type, std::function<DadItemView*(const DadItemInstaller::Settings&)> factory);
    bool Has(CranePartType type) const { return _factories.Has(type); }

    DadItemView* CreateView(const DadItemInstaller::Settings& settings) const;
    DadItemController* Create(const DadItemInstaller::Settings& settings) override;

private:
    engine::KeyedFactory<CranePartType, DadItemInstaller::Settings, DadItemView> _factories;
};

}  // namespace Dad
