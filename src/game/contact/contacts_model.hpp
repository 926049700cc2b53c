// The garage's contacts as a whole: every change of any placed part recomputes the contacts of every part.
#pragma once
#include <unordered_map>

#include "engine/core/signal.hpp"
#include "game/core/i_model.hpp"

namespace Dad {
class DadItemController;
class DadItemObserver;
class DadItemsRepository;
}  // namespace Dad

namespace Contact {

class ContactItemController;

class ContactsModel : public Core::IModel {
public:
    // Listens to the observer from now on; build it after the grid's cell bookkeeping, so the cells already
    // list a moved part when the contacts are recomputed.
    ContactsModel(Dad::DadItemObserver& observer, const Dad::DadItemsRepository& parts);
    ContactsModel(const ContactsModel&) = delete;
    ContactsModel& operator=(const ContactsModel&) = delete;

    // Every placed part's contacts, in the order of the placed parts.
    void UpdateContacts();

    // The contact holders of the parts that have descriptions; they add and remove themselves.
    void Add(ContactItemController& item);
    void Remove(ContactItemController& item);
    ContactItemController* Get(const Dad::DadItemController& part) const;

private:
    void UpdateContacts(const Dad::DadItemController* dying);

    const Dad::DadItemsRepository& _parts;
    std::unordered_map<const Dad::DadItemController*, ContactItemController*> _items;
    engine::Subscription _onCellPos, _onSize, _onAngle, _onMirror, _onDie;
};

}  // namespace Contact
