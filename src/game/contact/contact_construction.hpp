// The stage side of joins: which joints a crane's parts make between their bodies, decided from the stored design
// and the catalogue alone (the crane assembly then makes each joint between the bodies it built), the controller
// of one joint with its anchors, and the marker the From body carries.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/contact/contact_desc.hpp"
#include "game/core/a_controller.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/core/death_view.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {
class DadItemsStaticRepository;
}
namespace Grid {
class GridModel;
}

namespace Contact {

// What joins need of one crane part of a stage: its stored design item, completed from the catalogue.
class IContactCranePart {
public:
    virtual ~IContactCranePart() = default;
    virtual const Dad::DadItem& Item() const = 0;
};

class ContactConstructionController;

struct ContactConstructionInstaller {
    // One stage joint.
    struct Settings {
        const Contact::ContactDesc* ContactDesc = nullptr;  // the From part's description
        engine::Vec2Int CellPos{};                          // the From part's cell at which the join lies
        int Angle = 0;
        bool IsMirrored = false;
        const IContactCranePart* ContactFrom = nullptr;
        const IContactCranePart* ContactTo = nullptr;
    };
};

class IContactConstructionFactory {
public:
    virtual ~IContactConstructionFactory() = default;
    virtual ContactConstructionController* Create(const ContactConstructionInstaller::Settings& settings) = 0;
};

// The joints of one crane part, toward the parts its descriptions accept.
class ContactCranePartController : public Core::AController {
public:
    // `parts` is the whole crane in assembly order, `part` among them; both outlive this controller.
    ContactCranePartController(const IContactCranePart& part, const std::vector<const IContactCranePart*>& parts,
                               const Dad::DadItemsStaticRepository& catalogue, const Grid::GridModel& grid,
                               IContactConstructionFactory& factory)
        : _part(part), _parts(parts), _catalogue(catalogue), _grid(grid), _factory(factory) {}

    // Makes at most one joint with each other part: the first description (in catalogue order) and the first
    // cell (in grid walk order) that match decide where and how. Answers the number made.
    int GenerateContacts();

private:
    const IContactCranePart& _part;
    const std::vector<const IContactCranePart*>& _parts;
    const Dad::DadItemsStaticRepository& _catalogue;
    const Grid::GridModel& _grid;
    IContactConstructionFactory& _factory;
};

// One stage joint. Where it is anchored is decided here; the assembly makes the physical joint.
class ContactConstructionController : public Core::ADeathController {
public:
    ContactConstructionController(const ContactConstructionInstaller::Settings& settings, const Grid::GridModel& grid);

    const ContactConstructionInstaller::Settings& Settings() const { return _settings; }
    ContactType Type() const { return _settings.ContactDesc->ContactType; }
    // The joint's anchor in world units and the same point as the To body sees it. A hinge between parts side by
    // side is anchored at the middle of their shared edge, one across a shared cell at that cell's centre; a fixed
    // joint at the From part's origin (its box's lower-left corner), where the two bodies are welded as they lie.
    engine::Vec3 Anchor() const { return _anchor; }
    engine::Vec3 ConnectedAnchor() const { return _connectedAnchor; }
    // Where the marker sits: at the anchor; an engine's fixed joint shows at the engine's tower face instead.
    engine::Vec3 MarkerPosition() const { return _marker; }
    // "Contact_{joint}_{From kind}_{To kind}", for example Contact_Hinge_Tower_Boom.
    std::string MarkerName() const;

private:
    ContactConstructionInstaller::Settings _settings;
    engine::Vec3 _anchor{}, _connectedAnchor{}, _marker{};
};

// The marker of one joint, carried by the From body.
class ContactConstructionView : public Core::ADeathView<ContactConstructionController> {
public:
    // Names the marker's object and puts it at the joint.
    void Place();
};

}  // namespace Contact
