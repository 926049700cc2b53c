// One garage contact: where it lies and whether the latest recomputation still found it.
#pragma once
#include <array>

#include "game/contact/contact_installer.hpp"
#include "game/contact/contacts_helper.hpp"
#include "game/core/i_model.hpp"
#include "game/grid/grid_model.hpp"

namespace Contact {

class ContactModel : public Core::IModel {
public:
    explicit ContactModel(const ContactInstaller::Settings& settings) : _settings(settings) {}

    const Contact::ContactDesc& ContactDesc() const { return *_settings.ContactDesc; }
    engine::Vec2Int CellPos() const { return _settings.CellPos; }
    int Angle() const { return _settings.Angle; }
    bool IsMirrored() const { return _settings.IsMirrored; }
    bool Confirmed() const { return _confirmed; }
    void SetConfirmed(bool confirmed) { _confirmed = confirmed; }

    // The side of the contact cell the join lies on, turned with the part; Undefined for a shared cell.
    ContactSideType Side() const {
        if (ContactDesc().ContactInteractionType != ContactInteractionType::Touch) return ContactSideType::Undefined;
        return ContactsHelper::RotateContactSideType(ContactDesc().ContactSideType, Angle(), IsMirrored());
    }
    // The marker's place: the middle of the shared edge, or the middle of the shared cell.
    engine::Vec3 WorldPosition(const Grid::GridModel& grid) const {
        const ContactSideType side = Side();
        if (side == ContactSideType::Undefined) return grid.GetCellWorldCenter(CellPos());
        return grid.GetCellWorldEdgeCenter(CellPos(), side);
    }
    // Where a weld along the edge runs; both ends at the marker for a shared cell.
    std::array<engine::Vec3, 2> WorldEdge(const Grid::GridModel& grid) const {
        const ContactSideType side = Side();
        if (side == ContactSideType::Undefined) return {WorldPosition(grid), WorldPosition(grid)};
        return grid.GetCellWorldEdge(CellPos(), side);
    }

    // The same description object at the same cell and on the same turned side. The side rather than the raw
    // angle: a wheel turned a whole turn keeps its weld, a part turned so the same cell joins across another
    // edge gets a new one where it now is.
    bool Matches(const Contact::ContactDesc& desc, engine::Vec2Int cell, ContactSideType side) const {
        return &desc == _settings.ContactDesc && cell == CellPos() && side == Side();
    }

private:
    ContactInstaller::Settings _settings;
    bool _confirmed = true;
};

}  // namespace Contact
