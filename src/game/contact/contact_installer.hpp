// The identity of one garage contact, and the composition of a contact's marker object.
#pragma once
#include "engine/core/math.hpp"
#include "game/contact/contact_desc.hpp"

namespace engine {
class Container;
class Entity;
}  // namespace engine

namespace Contact {

class ContactController;
class ContactView;

struct ContactInstaller {
    struct Settings {
        // The owning part's description (the catalogue's object, never a copy).
        const Contact::ContactDesc* ContactDesc = nullptr;
        // The owning part's cell at which the join lies.
        engine::Vec2Int CellPos{};
        int Angle = 0;
        bool IsMirrored = false;
    };

    // Gives the marker object `root` (already carrying `view`) its own composition under the garage's: the
    // settings, ContactModel, ContactController (created and initialised at once, which may weld) and the view.
    static ContactController& Install(engine::Entity& root, ContactView& view, engine::Container& scene,
                                      const Settings& settings);
};

}  // namespace Contact
