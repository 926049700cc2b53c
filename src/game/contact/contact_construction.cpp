/*
 * Decides which parts of a crane are joined, and where. GenerateContacts takes the part's contact
 * descriptions from the catalogue, searches the grid cells beside or under the part for others
 * that fit, and asks the factory for a joint for each match. The controller of a joint works out
 * its anchors and marker once, in its constructor, from the cell, angle and mirroring found by
 * that search. The view then copies the name and marker position to its entity.
 */
#include "game/contact/contact_construction.hpp"

#include <algorithm>

#include "engine/scene/entity.hpp"
#include "game/contact/contacts_helper.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/grid/grid_model.hpp"

namespace Contact {

namespace {

// The pose the part's sides take: as in the garage, a part that cannot turn or mirror keeps its designed pose
// whatever its record says, so the stage joins what the garage showed.
int AngleOf(const Dad::DadItem& item) {
    return Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Rotate) ? item.Angle : 0;
}
bool MirroredOf(const Dad::DadItem& item) {
    return Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Mirror) && item.IsMirrored;
}

}  // namespace

int ContactCranePartController::GenerateContacts() {
    const Dad::DadItem& item = _part.Item();
    const Dad::DadItemTemplate* origin = _catalogue.Get(item.CranePartType);
    if (!origin) return 0;
    // Shared by all descriptions of this call. partAt passes over the parts listed here, which
    // limits this part to one joint with each other part and also ends the while loops below.
    std::vector<const IContactCranePart*> joined;
    int made = 0;

    // The first part of the crane, in assembly order, that lies in `cell` and is accepted by `desc`.
    auto partAt = [&](const ContactDesc& desc, engine::Vec2Int cell) -> const IContactCranePart* {
        for (const IContactCranePart* other : _parts) {
            if (!other || other == &_part) continue;
            const Dad::DadItem& o = other->Item();
            if (!Grid::GridModel::IsInside(cell, o.CellPos, o.Size)) continue;
            if (o.CranePartCategory != desc.ContactWith) continue;
            if (std::find(joined.begin(), joined.end(), other) != joined.end()) continue;
            return other;
        }
        return nullptr;
    };
    auto join = [&](const ContactDesc& desc, engine::Vec2Int cell, int angle, bool mirrored,
                    const IContactCranePart& other) {
        ContactConstructionInstaller::Settings s;
        s.ContactDesc = &desc;
        s.CellPos = cell;
        s.Angle = angle;
        s.IsMirrored = mirrored;
        s.ContactFrom = &_part;
        s.ContactTo = &other;
        // Recorded before the factory is asked and whatever it answers: if a refused part were not
        // listed, partAt would find it again and the while loop would never end.
        joined.push_back(&other);
        if (_factory.Create(s)) ++made;
    };

    for (const ContactDesc& desc : origin->ContactDescs) {
        if (desc.ContactInteractionType == ContactInteractionType::Touch) {
            const int angle = AngleOf(item);
            const bool mirrored = MirroredOf(item);
            // The description names a side of the part in its designed pose, while the grid walk
            // needs the side it faces as placed.
            const ContactSideType side = ContactsHelper::RotateContactSideType(desc.ContactSideType, angle, mirrored);
            // The walk visits cells outside the part's box, but the settings hold the part's own
            // cell, hence the step back from the neighbour.
            _grid.GoNeighborCells(item.CellPos, item.Size, side, [&](engine::Vec2Int neighbour, ContactSideType) {
                // Several parts may lie in one neighbour cell; each is joined once.
                while (const IContactCranePart* other = partAt(desc, neighbour))
                    join(desc, _grid.BackFromNeighbor(neighbour, side), angle, mirrored, *other);
            });
        } else if (desc.ContactInteractionType == ContactInteractionType::Cross) {
            // Crossing parts overlap, so the part's own cells are searched. Angle 0 and no
            // mirroring are passed because the centre of a shared cell does not depend on a side.
            _grid.GoCells(item.CellPos, item.Size, [&](engine::Vec2Int cell) {
                while (const IContactCranePart* other = partAt(desc, cell)) join(desc, cell, 0, false, *other);
            });
        }
    }
    return made;
}

// Copies the settings but not what they point to: the description and both parts must be set and
// must outlive the controller, as Type and MarkerName read them later.
ContactConstructionController::ContactConstructionController(const ContactConstructionInstaller::Settings& settings,
                                                             const Grid::GridModel& grid)
    : _settings(settings) {
    const ContactDesc& desc = *settings.ContactDesc;
    const Dad::DadItem& from = settings.ContactFrom->Item();
    if (desc.ContactType == ContactType::Hinge) {
        if (desc.ContactInteractionType == ContactInteractionType::Touch) {
            const ContactSideType side =
                ContactsHelper::RotateContactSideType(desc.ContactSideType, settings.Angle, settings.IsMirrored);
            // One shared edge is computed from both cells: the right edge of a cell is the left
            // edge of its right neighbour.
            _anchor = grid.GetCellWorldEdgeCenter(settings.CellPos, side);
            _connectedAnchor = grid.GetCellWorldEdgeCenter(grid.GetNeighbor(settings.CellPos, side),
                                                           ContactsHelper::GetOppositeSide(side));
        } else {
            _anchor = _connectedAnchor = grid.GetCellWorldCenter(settings.CellPos);
        }
        _marker = _anchor;
    } else {
        // Uses the origin of the From part rather than the joined cell, so all its fixed joints
        // have the same anchor.
        _anchor = _connectedAnchor = grid.GetWorldPos(from.CellPos);
        _marker = _anchor;
        if (from.CranePartCategory == Dad::CranePartCategory::LiftingEngine) {
            // The marker moves to the right face, or stays at the left one when mirrored, at half
            // height: an engine of 4 by 2 cells gives an offset of 4 across and 1 up, or 0 and 1
            // if mirrored.
            const float dx = MirroredOf(from) ? 0.0f : float(from.Size.x);
            _marker = _marker + engine::Vec3{grid.GetWorldLen(dx), grid.GetWorldLen(float(from.Size.y) * 0.5f), 0};
        }
    }
}

std::string ContactConstructionController::MarkerName() const {
    return "Contact_" + ToString(Type()) + "_" + Dad::ToString(_settings.ContactFrom->Item().CranePartType) + "_" +
           Dad::ToString(_settings.ContactTo->Item().CranePartType);
}

void ContactConstructionView::Place() {
    // Needs the controller to be bound first; without one the entity keeps its name and position.
    const ContactConstructionController* c = Controller();
    if (!c) return;
    Owner().SetName(c->MarkerName());
    Owner().GetTransform().SetPosition(c->MarkerPosition());
}

}  // namespace Contact
