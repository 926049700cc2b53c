// The garage marker of one contact: a point weld, or an edge weld along the shared cell edge.
#pragma once
#include "game/contact/contact_controller.hpp"
#include "game/contact/i_contact_factory.hpp"
#include "game/core/death_view.hpp"

namespace engine {
class Container;
class Entity;
class SpriteRenderer;
}  // namespace engine

namespace Contact {

class ContactView : public Core::ADeathView<ContactController> {
public:
    static constexpr int kSortingOrder = 60;  // over every part
    static constexpr float kPixelsPerCell = 18;
    static constexpr const char* kPointWeldSprite = "sprites/contacts/point_weld.svg";
    static constexpr const char* kEdgeWeldSprite = "sprites/contacts/edge_weld.svg";

    explicit ContactView(engine::SpriteRenderer& marker) : _marker(marker) {}

    // The marker template: an object with the weld sprite below `root`.
    static ContactView& Instantiate(engine::Entity& root);
    // Puts the marker at the contact: the middle of the shared edge (an edge weld lying along it) or of the
    // shared cell.
    void Place(const ContactModel& model, const Grid::GridModel& grid);

    engine::SpriteRenderer& Marker() const { return _marker; }

    class Factory;

private:
    engine::SpriteRenderer& _marker;
};

// Makes each contact's marker object under one parent, with its own composition (ContactInstaller).
class ContactView::Factory : public IContactFactory {
public:
    Factory(engine::Container& scene, engine::Entity& parent) : _scene(scene), _parent(parent) {}
    ContactController* Create(const ContactInstaller::Settings& settings) override;

private:
    engine::Container& _scene;
    engine::Entity& _parent;
};

}  // namespace Contact
