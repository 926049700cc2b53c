/*
 * Builds a contact's marker object and puts it on the grid. The factory creates a child entity,
 * Instantiate adds the sprite and the view, and ContactInstaller::Install gives the object its own
 * container with the model and controller, then connects and places the view. The factory's caller
 * receives a plain pointer to the controller and does not own it.
 */
#include "game/contact/contact_view.hpp"

#include <cmath>

#include "engine/di/container.hpp"
#include "engine/di/object_context.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/storage/i_storage_manufacture_load_model.hpp"

namespace Contact {

ContactView& ContactView::Instantiate(engine::Entity& root) {
    engine::Entity& weld = root.CreateChild("Weld");
    engine::Sprite sprite;
    sprite.Texture = kPointWeldSprite;
    sprite.PixelsPerUnit = kPixelsPerCell;
    auto& sr = weld.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetSortingOrder(kSortingOrder);
    // The view keeps a reference to the renderer on the child, so the "Weld" child must live as
    // long as the view.
    return root.AddComponent<ContactView>(sr);
}

void ContactView::Place(const ContactModel& model, const Grid::GridModel& grid) {
    const engine::Vec3 at = model.WorldPosition(grid);
    // A side the grid cannot place (bad data) leaves the marker hidden rather than at infinity.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        _marker.SetEnabled(false);
        return;
    }
    Owner().GetTransform().SetPosition(at);
    const ContactSideType side = model.Side();
    // An Edge surface without a side, as on a shared cell, is drawn as a point weld.
    const bool edge =
        model.ContactDesc().ContactSurfaceType == ContactSurfaceType::Edge && side != ContactSideType::Undefined;
    // Instantiate has already set the point sprite, so only an edge weld changes the texture.
    if (edge) _marker.SetTexture(kEdgeWeldSprite);
    // The edge weld is drawn upright, as on a Left or Right edge; Top and Bottom edges lie flat.
    const bool flat = side == ContactSideType::Top || side == ContactSideType::Bottom;
    // An edge weld on Top gets 90 degrees and one on Left gets 0; a point weld stays at 0 on
    // whichever side it lies.
    Owner().GetTransform().SetLocalAngle(edge && flat ? 90.0f : 0.0f);
}

ContactController& ContactInstaller::Install(engine::Entity& root, ContactView& view, engine::Container& scene,
                                             const Settings& settings) {
    auto& context = root.AddComponent<engine::ObjectContext>(scene, "Contact");
    engine::Container& c = context.GetContainer();
    const Grid::GridModel& grid = scene.Resolve<Grid::GridModel>();
    auto model = std::make_shared<ContactModel>(settings);
    c.BindInstance<ContactModel>(model);
    // The controller refers to `*model`, so both are bound in the same container. The two
    // TryResolve results may be null, and the controller accepts that.
    auto controller = std::make_shared<ContactController>(*model, grid, scene.TryResolve<IContactWeldingEffects>(),
                                                          scene.TryResolve<Storage::IStorageManufactureLoadModel>());
    c.BindInstance<ContactController, Core::ADeathController, Core::IDeathController>(controller);
    controller->Construct({model.get()}, {&view}, {controller.get()});
    view.Construct(*controller, *controller);
    view.Place(*model, grid);
    c.Initialize();
    // Comes last because it may weld at once; by now the view is connected and the marker stands
    // in its place.
    controller->Initialize();
    return *controller;
}

ContactController* ContactView::Factory::Create(const ContactInstaller::Settings& settings) {
    // Checked before anything is created, so a refused request leaves no empty marker behind; Join
    // takes the null as no contact.
    if (!settings.ContactDesc) return nullptr;
    engine::Entity& root = _parent.CreateChild("Contact_" + ToString(settings.ContactDesc->ContactType));
    ContactView& view = Instantiate(root);
    return &ContactInstaller::Install(root, view, _scene, settings);
}

}  // namespace Contact
