// The garage's contacts over the shipped catalogue: which joins every kind makes, the default design's joins,
// and what each edit does to the contacts, their markers' places and their welds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "contacts_fixture.hpp"

namespace {

using namespace ContactsTest;
using Dad::CranePartCategory;
using Dad::CranePartType;
using engine::Vec2Int;

// The default design, in stored order.
struct DefaultItem {
    char letter;
    CranePartType type;
    Vec2Int cell, size;
    int angle;
};
const DefaultItem kDefaultDesign[] = {
    {'A', CranePartType::BaseWheelsStarter, {17, 12}, {5, 1}, 0},
    {'B', CranePartType::Tower, {19, 13}, {1, 6}, 0},
    {'C', CranePartType::Boom, {17, 17}, {6, 1}, 0},
    {'D', CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720},
    {'E', CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180},
    {'F', CranePartType::LightLiftingEngine, {17, 14}, {2, 1}, 0},
    {'G', CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270},
};

struct DefaultGarage : ContactsGarage {
    DefaultGarage() {
        for (const DefaultItem& item : kDefaultDesign)
            letters[&Put(item.type, item.cell, item.size, item.angle)] = item.letter;
    }
    Dad::DadItemController& Part(char letter) {
        for (auto& [part, l] : letters)
            if (l == letter) return *const_cast<Dad::DadItemController*>(part);
        throw std::logic_error("no such part");
    }
    // "owner-other" for every contact.
    std::multiset<std::string> Joins() {
        std::multiset<std::string> joins;
        Items.Go([&](Dad::DadItemController& part) {
            for (ContactController* c : ContactsOf(part))
                for (Dad::DadItemController* other : JoinedBy(part, *c))
                    joins.insert(std::string{letters[&part], '-', letters[other]});
        });
        return joins;
    }
    std::map<const Dad::DadItemController*, char> letters;
};

TEST(Contacts, TheDefaultDesignsContactsJoinEveryPartOnce) {
    DefaultGarage g;
    EXPECT_EQ(g.Joins(), (std::multiset<std::string>{"B-A", "B-C", "D-C", "E-C", "F-B", "G-B"}));
    EXPECT_EQ(g.ContactCount(), 6);
    // Each marker at its join: the tower stands on the base's top edge, the boom crosses the tower's cell
    // (19, 17), the engine's right edge meets the tower.
    auto at = [&](char letter) { return g.ContactsOf(g.Part(letter)).front()->Model().WorldPosition(g.GridModel); };
    const engine::Vec3 base = g.GridModel.GetWorldPos(0, 0);
    EXPECT_EQ(at('B') - base, (engine::Vec3{19.5f, 13, 0}));
    EXPECT_EQ(at('F') - base, (engine::Vec3{19, 14.5f, 0}));
    EXPECT_EQ(at('D') - base, (engine::Vec3{17, 17.5f, 0}));
    EXPECT_EQ(at('E') - base, (engine::Vec3{23, 17.5f, 0}));
    EXPECT_EQ(at('G') - base, (engine::Vec3{19.5f, 19, 0}));
}

TEST(Contacts, AnEditKeepsStandingJoinsRemovesLostOnesAndWeldsOnlyNewOnes) {
    DefaultGarage g;
    const size_t weldsAtStart = g.Welds.Welds.size();
    Dad::DadItemController& engineF = g.Part('F');
    ContactController* towerOnBase = g.ContactsOf(g.Part('B')).front();
    ContactController* engineOnTower = g.ContactsOf(engineF).front();

    engineF.PosModel().SetCellPos({10, 14});  // away from everything
    EXPECT_EQ(g.ContactCount(), 5);
    EXPECT_TRUE(engineOnTower->IsDead());
    EXPECT_FALSE(towerOnBase->IsDead()) << "a standing join keeps its contact";
    EXPECT_EQ(g.ContactsOf(g.Part('B')).front(), towerOnBase);
    EXPECT_EQ(g.Welds.Welds.size(), weldsAtStart) << "recomputing welds nothing that stands";

    engineF.PosModel().SetCellPos({17, 14});
    EXPECT_EQ(g.ContactCount(), 6);
    ASSERT_EQ(g.Welds.Welds.size(), weldsAtStart + 1);
    // An edge weld runs along the engine's right edge, from its top end down.
    const auto& weld = g.Welds.Welds.back();
    const engine::Vec3 base = g.GridModel.GetWorldPos(0, 0);
    EXPECT_EQ(weld.Surface, Contact::ContactSurfaceType::Edge);
    EXPECT_EQ(weld.Start - base, (engine::Vec3{19, 15, 0}));
    EXPECT_EQ(weld.End - base, (engine::Vec3{19, 14, 0}));

    // Removing the tower takes its own joins and every join made with it.
    ContactController* fresh = g.ContactsOf(engineF).front();
    ASSERT_TRUE(*weld.Running);
    g.Part('B').Die(Core::DeathReason::Silent);
    EXPECT_TRUE(fresh->IsDead());
    EXPECT_FALSE(*weld.Running) << "a contact that goes stops its weld";
    EXPECT_EQ(g.Joins(), (std::multiset<std::string>{"D-C", "E-C"}));
}

TEST(Contacts, LoadingTheStoredDesignMakesItsJoinsWithoutWelding) {
    ContactsGarage g;
    g.Loading.Loading = true;
    for (const DefaultItem& item : kDefaultDesign) g.Put(item.type, item.cell, item.size, item.angle);
    g.Loading.Loading = false;
    EXPECT_EQ(g.ContactCount(), 6);
    EXPECT_TRUE(g.Welds.Welds.empty());
}

TEST(Contacts, TurningAWheelMovesItsJoinToTheSideItNowFaces) {
    ContactsGarage g;
    Dad::DadItemController& wheel = g.Put(CranePartType::RotatingWheel, {10, 10});
    g.Put(CranePartType::Boom, {11, 10});
    g.Put(CranePartType::Boom, {8, 10});
    ASSERT_EQ(g.ContactsOf(wheel).size(), 1u);
    ContactController* right = g.ContactsOf(wheel).front();
    EXPECT_EQ(right->Model().Side(), ContactSideType::Right);

    // Same cell and description, but the join is now on the left edge: a new contact, welded where it is.
    wheel.AngleModel().SetAngle(180);
    ASSERT_EQ(g.ContactsOf(wheel).size(), 1u);
    EXPECT_TRUE(right->IsDead());
    EXPECT_EQ(g.ContactsOf(wheel).front()->Model().Side(), ContactSideType::Left);
    const size_t welds = g.Welds.Welds.size();
    // A whole turn more faces the same way: the join stands, nothing welds.
    ContactController* left = g.ContactsOf(wheel).front();
    wheel.AngleModel().SetAngle(540);
    EXPECT_EQ(g.ContactsOf(wheel).front(), left);
    EXPECT_EQ(g.Welds.Welds.size(), welds);
}

TEST(Contacts, APartThatCannotTurnJoinsAsDesignedWhateverItsStoredAngle) {
    ContactsGarage g;
    // A light lifting engine only mirrors; a stored quarter turn must not move its tower join to the top.
    Dad::DadItemController& engine = g.Put(CranePartType::LightLiftingEngine, {10, 10}, {0, 0}, 90);
    g.Put(CranePartType::Tower, {12, 9});
    ASSERT_EQ(g.ContactsOf(engine).size(), 1u);
    EXPECT_EQ(g.ContactsOf(engine).front()->Model().Side(), ContactSideType::Right);
}

TEST(Contacts, OverlappingAndFloatingPartsJustJoinLess) {
    ContactsGarage g;
    // Two bases on top of each other and a tower over both, a wheel far from anything, an engine half off the
    // grid: nothing joins that should not, and nothing breaks.
    g.Put(CranePartType::BaseWheelsStarter, {5, 5});
    g.Put(CranePartType::BaseWheelsStarter, {5, 5});
    Dad::DadItemController& tower = g.Put(CranePartType::Tower, {6, 5});
    Dad::DadItemController& wheel = g.Put(CranePartType::RotatingWheel, {30, 25});
    Dad::DadItemController& offGrid = g.Put(CranePartType::LiftingEngine, {39, 0});
    g.Put(CranePartType::Tower, {0, 28}, {1, 10});
    EXPECT_TRUE(g.ContactsOf(tower).empty()) << "a tower inside the bases does not stand on them";
    EXPECT_TRUE(g.ContactsOf(wheel).empty());
    EXPECT_TRUE(g.ContactsOf(offGrid).empty());
    tower.PosModel().SetCellPos({6, 6});
    EXPECT_EQ(g.ContactsOf(tower).size(), 1u) << "one join on the cell above the bases, however many bases";
}

// Every kind of the catalogue, turned and mirrored as it may be, with one part of each category put against each
// of its sides and across it in turn: exactly the joins the kind's descriptions list are made.
struct Pose {
    int Angle;
    bool Mirrored;
};
// "Side Category Joint" as the part sees the world (sides after turning and mirroring; "Cross" for a shared cell).
using Joins = std::set<std::string>;

const Joins kTowerJoins{"Bottom Base Fixed", "Cross Boom Hinge", "Top Tower Fixed", "Bottom Boom Fixed"};
const Joins kBoomJoins{"Left Tower Fixed", "Right Tower Fixed", "Right Boom Fixed"};
Joins WheelJoins(const char* side) {
    const std::string s = side;
    return {s + " Boom Hinge", s + " Tower Hinge", s + " Base Hinge"};
}
// Engines sit on a base or a boom and hang under one, on either face when mirrored.
const Joins kEngineJoins{"Right Tower Fixed", "Bottom Base Fixed", "Bottom Boom Fixed", "Top Base Fixed",
                         "Top Boom Fixed"};
const Joins kMirroredEngineJoins{"Left Tower Fixed", "Bottom Base Fixed", "Bottom Boom Fixed", "Top Base Fixed",
                                 "Top Boom Fixed"};

struct KindCase {
    CranePartType Kind;
    Pose At;
    Joins Expected;
};

const KindCase kKindCases[] = {
    {CranePartType::BaseWheelsStarter, {0, false}, {}},
    {CranePartType::BaseWheelsFast, {0, false}, {}},
    {CranePartType::BaseWheelsHeavy, {0, false}, {}},
    {CranePartType::BaseWheelsFurious, {0, false}, {}},
    {CranePartType::BaseCrawler, {0, false}, {}},
    {CranePartType::Tower, {0, false}, kTowerJoins},
    {CranePartType::ReinforcedTower, {0, false}, kTowerJoins},
    // Neither turns nor mirrors: a stored pose changes nothing.
    {CranePartType::ReinforcedTower, {180, true}, kTowerJoins},
    {CranePartType::Boom, {0, false}, kBoomJoins},
    {CranePartType::ReinforcedBoom, {0, false}, kBoomJoins},
    {CranePartType::RotatingWheel, {0, false}, WheelJoins("Right")},
    {CranePartType::RotatingWheel, {90, false}, WheelJoins("Top")},
    {CranePartType::RotatingWheel, {180, false}, WheelJoins("Left")},
    {CranePartType::RotatingWheel, {270, false}, WheelJoins("Bottom")},
    {CranePartType::RotatingWheel, {-90, false}, WheelJoins("Bottom")},
    {CranePartType::RotatingWheel, {450, false}, WheelJoins("Top")},
    {CranePartType::RotatingWheel, {90, true}, WheelJoins("Top")},  // it cannot mirror
    {CranePartType::LightLiftingEngine, {0, false}, kEngineJoins},
    {CranePartType::LightLiftingEngine, {0, true}, kMirroredEngineJoins},
    {CranePartType::LiftingEngine, {0, false}, kEngineJoins},
    {CranePartType::LiftingEngine, {0, true}, kMirroredEngineJoins},
    {CranePartType::HeavyLiftingEngine, {0, false}, kEngineJoins},
    {CranePartType::HeavyLiftingEngine, {0, true}, kMirroredEngineJoins},
    {CranePartType::HeavyLiftingEngine, {90, false}, kEngineJoins},  // it cannot turn
};

// One part of each category, the smallest the catalogue allows.
const std::pair<CranePartCategory, CranePartType> kPartners[] = {
    {CranePartCategory::Base, CranePartType::BaseWheelsStarter},
    {CranePartCategory::Tower, CranePartType::Tower},
    {CranePartCategory::Boom, CranePartType::Boom},
    {CranePartCategory::RotatingWheel, CranePartType::RotatingWheel},
    {CranePartCategory::LiftingEngine, CranePartType::LightLiftingEngine},
};

TEST(Contacts, EveryKindMakesExactlyTheJoinsItsCatalogueEntryLists) {
    std::set<CranePartType> kinds;
    for (const KindCase& k : kKindCases) {
        kinds.insert(k.Kind);
        std::ostringstream trace;
        trace << ToString(k.Kind) << " at " << k.At.Angle << (k.At.Mirrored ? " mirrored" : "");
        SCOPED_TRACE(trace.str());
        ContactsGarage g;
        const Vec2Int at{15, 12};
        Dad::DadItemController& part = g.Put(k.Kind, at, {0, 0}, k.At.Angle, k.At.Mirrored);
        const Vec2Int size = part.SizeModel().Size();
        Joins made;
        for (auto [category, partnerKind] : kPartners) {
            const Vec2Int partnerSize = g.Catalogue->Get(partnerKind)->Size;
            const std::pair<const char*, Vec2Int> places[] = {
                {"Cross", at},
                {"Left", {at.x - partnerSize.x, at.y}},
                {"Right", {at.x + size.x, at.y}},
                {"Top", {at.x, at.y + size.y}},
                {"Bottom", {at.x, at.y - partnerSize.y}},
            };
            // A part put across may also reach past a side (a tower over a wheel): those joins count too.
            for (const auto& place : places) {
                SCOPED_TRACE(std::string(ToString(category)) + " " + place.first);
                const Vec2Int cell = place.second;
                Dad::DadItemController& partner = g.Put(partnerKind, cell);
                for (ContactController* c : g.ContactsOf(part)) {
                    const ContactSideType side = c->Model().Side();
                    const std::string seen = side == ContactSideType::Undefined ? "Cross" : ToString(side);
                    ASSERT_EQ(g.JoinedBy(part, *c), std::vector<Dad::DadItemController*>{&partner});
                    made.insert(seen + " " + ToString(category) + " " + ToString(c->Model().ContactDesc().ContactType));
                }
                partner.Die(Core::DeathReason::Silent);
                EXPECT_TRUE(g.ContactsOf(part).empty()) << "a join outlived its partner";
            }
        }
        EXPECT_EQ(made, k.Expected);
    }
    EXPECT_EQ(kinds.size(), Dad::kAllCranePartTypes.size()) << "every kind of the catalogue is checked";
}

// Where an unmirrored engine joins, the mirrored one does too: on a tower's other side, on a base, under a boom.
TEST(Contacts, AMirroredLiftingEngineJoinsWhereAnUnmirroredOneDoes) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "unmirrored");
        DefaultGarage g;
        Dad::DadItemController& engineF = g.Part('F');
        // Mirrored, it belongs on the tower's right: cells (20, 14) and (21, 14).
        if (mirrored) {
            engineF.MirrorModel().Mirror();
            engineF.PosModel().SetCellPos({20, 14});
        }
        EXPECT_EQ(g.Joins().count("F-B"), 1u);
        engineF.PosModel().SetCellPos(mirrored ? Vec2Int{20, 13} : Vec2Int{17, 13});  // on the base
        EXPECT_EQ(g.Joins().count("F-A"), 2u) << "one weld on each shared cell edge";
        EXPECT_EQ(g.Joins().count("F-B"), 1u) << "still beside the tower";
        engineF.PosModel().SetCellPos({20, 16});  // hanging under the boom
        EXPECT_EQ(g.Joins().count("F-C"), 2u);
    }
}

}  // namespace
