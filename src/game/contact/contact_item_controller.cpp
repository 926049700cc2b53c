/*
 * Keeps one part's contacts in step with the grid by mark and sweep. UpdateContacts clears every
 * confirmed flag, then walks the descriptions over the part's own or neighbouring cells; Join
 * confirms a matching contact or creates one, and whatever stays unconfirmed is removed. The
 * part's death ends this for good.
 */
#include "game/contact/contact_item_controller.hpp"

#include <algorithm>

#include "game/contact/contacts_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/grid/grid_item_model.hpp"

namespace Contact {

ContactItemController::ContactItemController(Dad::DadItemController& part, const Grid::GridModel& grid,
                                             IContactFactory& factory, ContactsModel& contacts)
    : _part(part), _grid(grid), _factory(factory), _model(contacts) {
    _model.Add(*this);
    _onPartDie = _part.OnDie.Subscribe([this](Core::DeathReason) {
        // Set before KillAll, so an update triggered by those deaths returns at once and makes no
        // contacts for a dead part.
        _partDead = true;
        KillAll();
    });
}

ContactItemController::~ContactItemController() { _model.Remove(*this); }

void ContactItemController::UpdateContacts() {
    if (_partDead) return;
    for (ContactController* c : _contacts) c->Model().SetConfirmed(false);

    const auto& principles = _part.ActionPrinciplesModel();
    // A part that cannot turn or mirror joins as designed, whatever its record says.
    const int angle =
        principles.IsActionPrincipleApplied(Dad::ActionPrinciple::Rotate) ? _part.AngleModel().Angle() : 0;
    const bool mirrored =
        principles.IsActionPrincipleApplied(Dad::ActionPrinciple::Mirror) && _part.MirrorModel().IsMirrored();
    const Grid::GridItemModel& gridItem = _part.GridItem();

    for (const ContactDesc& desc : _part.Template().ContactDescs) {
        // Runs `joinAt` once for each other part of the wanted category. Two such parts in one
        // cell still give one contact, as the second Join matches what the first one made.
        auto others = [&](const Grid::GridCellController& cell, auto&& joinAt) {
            cell.StorageModel().Go([&](Dad::DadItemController& other) {
                if (&other != &_part && other.Category() == desc.ContactWith) joinAt();
            });
        };
        if (desc.ContactInteractionType == ContactInteractionType::Touch) {
            // The description speaks of the unturned part: a Right side on a part turned by 90 is
            // searched as Top.
            const ContactSideType side = ContactsHelper::RotateContactSideType(desc.ContactSideType, angle, mirrored);
            gridItem.GoNeighborCells(side, [&](Grid::GridCellController& cell, ContactSideType) {
                // The callback gets the neighbour's cell, so it is stepped back over the side to
                // the part's own cell, where the contact is recorded.
                others(cell, [&] { Join(desc, _grid.BackFromNeighbor(cell.Pos(), side), angle, mirrored, side); });
            });
        } else if (desc.ContactInteractionType == ContactInteractionType::Cross) {
            gridItem.GoCells([&](Grid::GridCellController& cell) {
                // A shared cell has no side, so a neutral turn is stored and turning the part
                // keeps the contact as long as the cell is still shared.
                others(cell, [&] { Join(desc, cell.Pos(), 0, false, ContactSideType::Undefined); });
            });
        }
    }

    // The contacts leave the list before the first one dies, so code run by a death cannot meet a
    // half-compacted vector or a dying contact in it.
    std::vector<ContactController*> gone;
    std::erase_if(_contacts, [&](ContactController* c) {
        if (c->Model().Confirmed()) return false;
        gone.push_back(c);
        return true;
    });
    for (ContactController* c : gone) c->Die(Core::DeathReason::Silent);
}

void ContactItemController::Join(const ContactDesc& desc, engine::Vec2Int cell, int angle, bool mirrored,
                                 ContactSideType side) {
    for (ContactController* c : _contacts) {
        if (c->Model().Matches(desc, cell, side)) {
            c->Model().SetConfirmed(true);
            return;
        }
    }
    ContactInstaller::Settings settings;
    // Matches compares this address, so the description must stay in place while the contact
    // lives; passing a copy would never match and would make a new contact on each update.
    settings.ContactDesc = &desc;
    settings.CellPos = cell;
    settings.Angle = angle;
    settings.IsMirrored = mirrored;
    // A new ContactModel starts confirmed, so it survives the sweep at the end of the same update.
    ContactController* contact = _factory.Create(settings);
    if (!contact) return;
    // Listed before it is announced, so a listener already finds it through Go and Cnt.
    _contacts.push_back(contact);
    OnContactCreated(*contact);
}

void ContactItemController::Go(const std::function<void(ContactController&)>& callback) const {
    // The loop walks a copy, so a callback may change `_contacts` without invalidating it.
    const std::vector<ContactController*> copy = _contacts;
    for (ContactController* c : copy) callback(*c);
}

void ContactItemController::KillAll() {
    std::vector<ContactController*> all;
    // The list is emptied first, so Go and Cnt report no contacts while these die.
    all.swap(_contacts);
    for (ContactController* c : all)
        if (!c->IsDead()) c->Die(Core::DeathReason::Silent);
}

}  // namespace Contact
