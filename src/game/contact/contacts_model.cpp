/*
 * Recomputes contacts across the garage when the observer reports a part moved, resized, turned,
 * mirrored or dying. A change to one part can make or break a join described on another, so a pass
 * goes through all listed parts and finds their holders in a map of raw pointers.
 */
#include "game/contact/contacts_model.hpp"

#include "game/contact/contact_item_controller.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_repository.hpp"

namespace Contact {

ContactsModel::ContactsModel(Dad::DadItemObserver& observer, const Dad::DadItemsRepository& parts) : _parts(parts) {
    auto update = [this](Dad::DadItemController&) { UpdateContacts(nullptr); };
    _onCellPos = observer.OnCellPosChanged.Subscribe(update);
    _onSize = observer.OnSizeChanged.Subscribe(update);
    _onAngle = observer.OnAngleChanged.Subscribe(update);
    _onMirror = observer.OnMirrored.Subscribe(update);
    // The dying part is still listed; its own contacts go with it, the others are recomputed without it.
    _onDie = observer.OnDie.Subscribe([this](Dad::DadItemController& part) { UpdateContacts(&part); });
}

void ContactsModel::UpdateContacts() { UpdateContacts(nullptr); }

void ContactsModel::UpdateContacts(const Dad::DadItemController* dying) {
    _parts.Go([&](Dad::DadItemController& part) {
        // Compared by address, so the null passed for ordinary changes skips no part.
        if (&part == dying) return;
        if (ContactItemController* item = Get(part)) item->UpdateContacts();
    });
}

void ContactsModel::Add(ContactItemController& item) { _items[&item.Part()] = &item; }

void ContactsModel::Remove(ContactItemController& item) {
    auto it = _items.find(&item.Part());
    // Erases only the holder's own entry: if another holder has since been added for the same
    // part, destroying the earlier one must leave the later entry alone.
    if (it != _items.end() && it->second == &item) _items.erase(it);
}

ContactItemController* ContactsModel::Get(const Dad::DadItemController& part) const {
    auto it = _items.find(&part);
    return it == _items.end() ? nullptr : it->second;
}

}  // namespace Contact
