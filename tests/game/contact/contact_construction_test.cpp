// Which joints a stored design yields in a stage, decided from the design and the catalogue without any body.
#include "game/contact/contact_construction.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "contacts_fixture.hpp"
#include "game/grid/grid_model.hpp"

namespace {

using namespace Contact;
using Dad::CranePartCategory;
using Dad::CranePartType;
using engine::Vec2Int;
using engine::Vec3;

// A stored design item with no body behind it. The letter serves only to name the part in the
// lines of Described().
struct Part : IContactCranePart {
    Dad::DadItem DadItem;
    char Letter = '?';
    const Dad::DadItem& Item() const override { return DadItem; }
};

// Builds real joint controllers and keeps them in the order they were made, which lets the tests
// pick a joint by its index in Made. The controllers are held by pointer, so those handed out by
// Create stay valid while the vector grows. The grid is only referenced and must outlive this
// factory.
class RecordingJoints : public IContactConstructionFactory {
public:
    explicit RecordingJoints(const Grid::GridModel& grid) : _grid(grid) {}
    ContactConstructionController* Create(const ContactConstructionInstaller::Settings& s) override {
        Made.push_back(std::make_unique<ContactConstructionController>(s, _grid));
        return Made.back().get();
    }
    std::vector<std::unique_ptr<ContactConstructionController>> Made;

private:
    const Grid::GridModel& _grid;
};

// A crane laid out from parts, with every part's joints made in assembly order as the assembly will.
struct Crane {
    explicit Crane(std::unique_ptr<Dad::DadItemsStaticRepository> c = ContactsTest::ShippedCatalogue())
        : Catalogue(std::move(c)), Joints(Grid) {}

    // The stored fields are set before the item is completed from its template. The type has to be
    // one the catalogue holds: with HingeCatalogue that means Tower or Boom.
    Part& Add(char letter, CranePartType type, Vec2Int cell, Vec2Int size, int angle = 0, bool mirrored = false) {
        auto p = std::make_unique<Part>();
        p->Letter = letter;
        p->DadItem.CranePartType = type;
        p->DadItem.CellPos = cell;
        p->DadItem.Size = size;
        p->DadItem.Angle = angle;
        p->DadItem.IsMirrored = mirrored;
        Dad::DadItem::Supplement(p->DadItem, *Catalogue->Get(type));
        // Order keeps plain pointers to objects owned through Parts, so they stay valid however
        // many parts are added.
        Order.push_back(p.get());
        Parts.push_back(std::move(p));
        return *Parts.back();
    }
    // Each part in turn is matched against the whole list and becomes the From side of the joints
    // it makes. Call this after the last Add, because parts added later take no part in the
    // matching.
    void Generate() {
        for (const IContactCranePart* p : Order)
            ContactCranePartController(*p, Order, *Catalogue, Grid, Joints).GenerateContacts();
    }
    // "From-To Joint (cell) anchor" per joint, the anchor relative to the grid's lower-left corner.
    std::vector<std::string> Described() const {
        std::vector<std::string> lines;
        // Subtracting the grid's corner turns world positions into cell units, so the expected
        // anchors can be read straight against the cells.
        const Vec3 origin = Grid.GetWorldPos(0, 0);
        for (const auto& j : Joints.Made) {
            const auto& s = j->Settings();
            const Vec3 a = j->Anchor() - origin;
            std::ostringstream os;
            // The cast holds because Add puts nothing but Part objects into Order.
            os << static_cast<const Part*>(s.ContactFrom)->Letter << '-'
               << static_cast<const Part*>(s.ContactTo)->Letter << ' ' << ToString(j->Type()) << " (" << s.CellPos.x
               << ", " << s.CellPos.y << ") at (" << a.x << ", " << a.y << ")";
            lines.push_back(os.str());
        }
        return lines;
    }

    std::unique_ptr<Dad::DadItemsStaticRepository> Catalogue;
    // Has to be declared before Joints, whose constructor takes a reference to it.
    Grid::GridModel Grid;
    RecordingJoints Joints;
    std::vector<std::unique_ptr<Part>> Parts;
    std::vector<const IContactCranePart*> Order;
};

// The tower fills cells (19, 13) to (19, 18) and the boom (17, 17) to (22, 17). The wheels sit
// just outside these and their angles turn them inwards: 720 is two whole turns and faces right,
// 180 faces left, 270 faces down onto the tower's top.
void AddDefaultDesign(Crane& crane) {
    crane.Add('A', CranePartType::BaseWheelsStarter, {17, 12}, {5, 1});
    crane.Add('B', CranePartType::Tower, {19, 13}, {1, 6});
    crane.Add('C', CranePartType::Boom, {17, 17}, {6, 1});
    crane.Add('D', CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720);
    crane.Add('E', CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180);
    crane.Add('F', CranePartType::LightLiftingEngine, {17, 14}, {2, 1});
    crane.Add('G', CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270);
}

TEST(ContactConstruction, TheDefaultDesignYieldsOneJointPerJoinedPair) {
    Crane crane;
    AddDefaultDesign(crane);
    crane.Generate();
    // Lines follow the order of the From parts. Base A and boom C make no joint of their own here;
    // they appear only as the other side. Fixed joints are anchored at the From part's origin, so
    // the engine's is at (17, 14) although it meets the tower from cell (18, 14). Hinges are
    // anchored where the parts meet.
    EXPECT_EQ(crane.Described(), (std::vector<std::string>{
                                     "B-A Fixed (19, 13) at (19, 13)",      // at the tower's origin
                                     "B-C Hinge (19, 17) at (19.5, 17.5)",  // the boom crosses the tower's cell
                                     "D-C Hinge (16, 17) at (17, 17.5)",    // the shared edge's middle
                                     "E-C Hinge (23, 17) at (23, 17.5)",
                                     "F-B Fixed (18, 14) at (17, 14)",
                                     "G-B Hinge (19, 19) at (19.5, 19)",
                                 }));
    const Vec3 origin = crane.Grid.GetWorldPos(0, 0);
    for (const auto& j : crane.Joints.Made) {
        SCOPED_TRACE(j->MarkerName());
        // Both anchors name the same assembled point.
        EXPECT_EQ(j->Anchor(), j->ConnectedAnchor());
    }
    // Indices match the lines above: 1 is B-C and 5 is G-B. The name is built from the joint type
    // and the two kinds, From first.
    EXPECT_EQ(crane.Joints.Made[1]->MarkerName(), "Contact_Hinge_Tower_Boom");
    EXPECT_EQ(crane.Joints.Made[5]->MarkerName(), "Contact_Hinge_RotatingWheel_Tower");
    // The engine's marker shows on its tower face, mid-height: its width and half its height from its origin.
    EXPECT_EQ(crane.Joints.Made[4]->MarkerPosition() - origin, (Vec3{19, 14.5f, 0}));
    // The tower's marker stays at its origin, with no shift by width or height.
    EXPECT_EQ(crane.Joints.Made[0]->MarkerPosition() - origin, (Vec3{19, 13, 0}));
}

// The engine fills (20, 13) and (21, 13), right of the tower and on top of the base, so it joins
// both. Two of its cells rest on the base, yet that pair gets a single joint, at the first cell.
TEST(ContactConstruction, AMirroredEngineJoinsTheTowerOnItsOtherFaceAndShowsItThere) {
    Crane crane;
    crane.Add('A', CranePartType::BaseWheelsStarter, {17, 12}, {5, 1});
    crane.Add('B', CranePartType::Tower, {19, 13}, {1, 6});
    crane.Add('F', CranePartType::LiftingEngine, {20, 13}, {2, 1}, 0, true);
    crane.Generate();
    EXPECT_EQ(crane.Described(),
              (std::vector<std::string>{"B-A Fixed (19, 13) at (19, 13)", "F-B Fixed (20, 13) at (20, 13)",
                                        "F-A Fixed (20, 13) at (20, 13)"}));
    // Mirrored, the marker stays at the engine's left edge, x = 20, instead of moving right by the
    // width of 2; its height is 13 plus half of 1.
    EXPECT_EQ(crane.Joints.Made[1]->MarkerPosition() - crane.Grid.GetWorldPos(0, 0), (Vec3{20, 13.5f, 0}));
}

// A catalogue of two kinds whose descriptions the cases below need.
std::unique_ptr<Dad::DadItemsStaticRepository> HingeCatalogue() {
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    auto tower =
        GarageTest::MakeTemplate(CranePartType::Tower, CranePartCategory::Tower, {1, 3}, Dad::RuleType::AllowArrow);
    // The order matters: both Cross entries match the same boom, and the tests expect the Hinge
    // one to win because it comes first.
    tower->ContactDescs = {
        {ContactType::Hinge, ContactSurfaceType::Point, ContactInteractionType::Touch, ContactSideType::Right,
         CranePartCategory::Boom},
        {ContactType::Hinge, ContactSurfaceType::Point, ContactInteractionType::Cross, ContactSideType::Undefined,
         CranePartCategory::Boom},
        {ContactType::Fixed, ContactSurfaceType::Point, ContactInteractionType::Cross, ContactSideType::Undefined,
         CranePartCategory::Boom},
    };
    items.push_back(std::move(tower));
    items.push_back(
        GarageTest::MakeTemplate(CranePartType::Boom, CranePartCategory::Boom, {2, 1}, Dad::RuleType::AllowTower));
    return std::make_unique<Dad::DadItemsStaticRepository>(std::move(items));
}

TEST(ContactConstruction, EachPairIsJoinedOnceAtTheFirstMatchingDescriptionAndCell) {
    {
        // Touching along three cells: one hinge, at the first cell of the walk (the lowest).
        Crane crane(HingeCatalogue());
        // The tower fills (5, 5) to (5, 7) and the boom, stored upright, (6, 5) to (6, 7). Their
        // shared edge is x = 6, and its middle at the lowest cell is y = 5.5.
        crane.Add('T', CranePartType::Tower, {5, 5}, {1, 3});
        crane.Add('B', CranePartType::Boom, {6, 5}, {1, 3});
        crane.Generate();
        EXPECT_EQ(crane.Described(), (std::vector<std::string>{"T-B Hinge (5, 5) at (6, 5.5)"}));
    }
    {
        // Two cross descriptions over one boom: one joint, the first description's.
        Crane crane(HingeCatalogue());
        crane.Add('T', CranePartType::Tower, {5, 5}, {1, 3});
        // Each boom covers one tower cell, (5, 6) and (5, 7), so the hinges sit at those cells'
        // centres. One joint per pair does not stop the tower from joining a second boom.
        crane.Add('B', CranePartType::Boom, {4, 6}, {2, 1});
        crane.Add('C', CranePartType::Boom, {4, 7}, {2, 1});
        crane.Generate();
        EXPECT_EQ(crane.Described(),
                  (std::vector<std::string>{"T-B Hinge (5, 6) at (5.5, 6.5)", "T-C Hinge (5, 7) at (5.5, 7.5)"}));
    }
}

TEST(ContactConstruction, OverlappingOrFloatingPartsOfAStoredDesignJustJoinLess) {
    Crane crane;
    crane.Add('A', CranePartType::BaseWheelsStarter, {17, 12}, {5, 1});
    crane.Add('Z', CranePartType::BaseWheelsStarter, {17, 12}, {5, 1});  // the same cells twice
    crane.Add('B', CranePartType::Tower, {19, 13}, {1, 6});
    crane.Add('W', CranePartType::RotatingWheel, {2, 2}, {1, 1});    // floating
    crane.Add('F', CranePartType::LiftingEngine, {39, 29}, {2, 1});  // half off the grid
    crane.Add('X', CranePartType::Tower, {-3, -40}, {1, 6});         // wholly off the grid
    crane.Generate();
    // The two bases are separate parts, so the tower is joined to each of them, while the bases
    // are not joined to each other.
    EXPECT_EQ(crane.Described(),
              (std::vector<std::string>{"B-A Fixed (19, 13) at (19, 13)", "B-Z Fixed (19, 13) at (19, 13)"}));
}

}  // namespace
