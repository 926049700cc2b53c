// The contacts of one placed garage part, recomputed from its descriptions and the parts in the cells around it.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.hpp"
#include "game/contact/contact_controller.hpp"
#include "game/contact/i_contact_factory.hpp"
#include "game/core/a_controller.hpp"

namespace Dad {
class DadItemController;
}

namespace Contact {

class ContactsModel;

class ContactItemController : public Core::AController {
public:
    // Joins `contacts`, which asks it to recompute on every change of any part, until it is destroyed.
    ContactItemController(Dad::DadItemController& part, const Grid::GridModel& grid, IContactFactory& factory,
                          ContactsModel& contacts);
    ~ContactItemController() override;
    ContactItemController(const ContactItemController&) = delete;
    ContactItemController& operator=(const ContactItemController&) = delete;

    Dad::DadItemController& Part() const { return _part; }

    // Keeps the contacts that still join, makes the new ones (announced through OnContactCreated) and lets the
    // others die silently. Nothing once the part has died.
    void UpdateContacts();
    // The live contacts in the order they were made.
    void Go(const std::function<void(ContactController&)>& callback) const;
    int Cnt() const { return int(_contacts.size()); }

    engine::Signal<ContactController&> OnContactCreated;

private:
    void Join(const ContactDesc& desc, engine::Vec2Int cell, int angle, bool mirrored, ContactSideType side);
    void KillAll();

    Dad::DadItemController& _part;
    const Grid::GridModel& _grid;
    IContactFactory& _factory;
    ContactsModel& _model;
    std::vector<ContactController*> _contacts;
    bool _partDead = false;
    engine::Subscription _onPartDie;
};

}  // namespace Contact
