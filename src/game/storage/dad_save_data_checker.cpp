/*
 * Repairs or drops the parts of a crane design, then drops the springs and ropes whose links do
 * not hold. Check walks the parts in stored order, testing them against the catalogue and against
 * a cell map of the parts kept so far, so of two clashing parts the earlier one stays. CheckLinks
 * runs on the surviving list because it looks Ids up there: when a part goes, the springs and
 * ropes that need it go too. The problem helpers share one convention, an empty string for a good
 * record and otherwise the reason that ends up in the log.
 */
#include "game/storage/dad_save_data_checker.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/core/guid.hpp"

namespace Storage {

namespace {

using Dad::CranePartCategory;
using Dad::DadItemTemplate;
using Dad::RuleType;
using engine::Vec2Int;

// Takes the level as a value because CheckLinks lets its caller choose it; the warnings in Check
// have theirs fixed.
template <typename... A>
void Drop(engine::LogLevel level, fmt::format_string<A...> f, A&&... a) {
    engine::Log::Write(level, fmt::format(f, std::forward<A>(a)...));
}

std::string IdText(const Core::SGuid& id) { return id.Value ? "\"" + *id.Value + "\"" : "null"; }

// Null when the catalogue lacks the kind. The visitor cannot stop the walk, so the `!found` test
// makes the first match win. The result points at the catalogue's object, not at a copy.
const DadItemTemplate* FindTemplate(const Dad::DadItemsStaticRepository& catalogue, Dad::CranePartType type) {
    const DadItemTemplate* found = nullptr;
    catalogue.Go([&](DadItemTemplate& t) {
        if (!found && t.CranePartType == type) found = &t;
    });
    return found;
}

// Empty when the size suits the kind, otherwise why not.
std::string SizeProblem(const Dad::DadItem& item, const DadItemTemplate& origin) {
    const Vec2Int s = item.Size;
    // Both conditions are needed: a kind with the Scale flag but no work axis has no direction to
    // stretch in and must match its template's size exactly.
    const bool stretchable =
        Dad::HasAll(origin.ActionPrinciple, Dad::ActionPrinciple::Scale) && origin.WorkAxis != Dad::WorkAxis::None;
    if (!stretchable) {
        if (s == origin.Size) return {};
        return fmt::format("its size {}x{} is not the kind's {}x{}", s.x, s.y, origin.Size.x, origin.Size.y);
    }
    // None is ruled out above, so whatever is not X is measured along Y. For a kind working along
    // X with limits 2 to 6 and a template 1 high, 4x1 passes, 7x1 is too long and 4x2 fails on the
    // across side.
    const bool alongX = origin.WorkAxis == Dad::WorkAxis::X;
    const int work = alongX ? s.x : s.y;
    const int across = alongX ? s.y : s.x;
    const int originAcross = alongX ? origin.Size.y : origin.Size.x;
    if (across != originAcross || work < origin.MinSize || work > origin.MaxSize)
        return fmt::format("its size {}x{} is outside the kind's limits ({} to {} along {}, {} across)", s.x, s.y,
                           origin.MinSize, origin.MaxSize, alongX ? "X" : "Y", originAcross);
    return {};
}

// The categories a part with these rules may share cells with, as the garage's placement rules decide: every
// overlap rule must pass on its own, so the allowed set is the intersection of each rule's.
bool MayOverlap(RuleType rules, CranePartCategory other) {
    // With both Allow flags set nothing passes, since no category is Tower and Boom at once. With
    // none of the three flags set the part may share cells with any category.
    if (Dad::HasAll(rules, RuleType::DoNotIntersect)) return false;
    if (Dad::HasAll(rules, RuleType::AllowTower) && other != CranePartCategory::Tower) return false;
    if (Dad::HasAll(rules, RuleType::AllowArrow) && other != CranePartCategory::Boom) return false;
    return true;
}

// Which kept parts cover each cell.
class Occupancy {
public:
    explicit Occupancy(const Grid::GridModel& grid) : _grid(grid) {}

    // The index of a kept part the new box may not overlap, or -1.
    int Conflict(Vec2Int pos, Vec2Int size, RuleType rules) const {
        // Only the new part's rules are asked, not those of the kept part it meets. The cell
        // callback cannot end the walk, so after the first hit it returns early and that index
        // stays.
        int conflict = -1;
        _grid.GoCells(pos, size, [&](Vec2Int cell) {
            if (conflict >= 0) return;
            auto it = _cells.find(Key(cell));
            if (it == _cells.end()) return;
            for (const auto& [index, category] : it->second)
                if (!MayOverlap(rules, category)) {
                    conflict = index;
                    return;
                }
        });
        return conflict;
    }
    // Call this after Conflict for the same part, or the part would be tested against itself.
    // `index` is the part's place in Check's kept list, which is how a conflict is turned back
    // into a name and position.
    void Add(Vec2Int pos, Vec2Int size, int index, CranePartCategory category) {
        _grid.GoCells(pos, size, [&](Vec2Int cell) { _cells[Key(cell)].emplace_back(index, category); });
    }

private:
    // x fills the upper 32 bits and y the lower, so (2, 3) gives 2 * 2^32 + 3 = 8589934595. The
    // unsigned cast keeps the sign bits of a negative y out of the x half.
    static std::int64_t Key(Vec2Int c) { return (std::int64_t(c.x) << 32) ^ std::uint32_t(c.y); }
    const Grid::GridModel& _grid;
    std::map<std::int64_t, std::vector<std::pair<int, CranePartCategory>>> _cells;
};

bool SameId(const Core::SGuid& a, const Core::SGuid& b) { return a.SameIdentifier(b); }

// The parts of a design by their 128-bit Id, whatever the case or braces of its text.
class ItemIndex {
public:
    // Holds pointers into `items`, so the list must outlive the index. Parts refused by Add are
    // left out silently, and a link to a malformed Id then finds nothing.
    explicit ItemIndex(const std::vector<Dad::DadItem>& items) {
        for (const Dad::DadItem& item : items) Add(item);
    }
    // False when the Id is not a GUID or is already there.
    bool Add(const Dad::DadItem& item) {
        const auto guid = item.Id.ToGuid();
        // emplace does not replace an existing entry, so of two parts with the same Id the first
        // stays the one that Find answers.
        return guid && _items.emplace(guid->Bytes, &item).second;
    }
    // The part with that Id, or nullptr. Pointers stay valid while the indexed list does not grow.
    const Dad::DadItem* Find(const Core::SGuid& id) const {
        const auto guid = id.ToGuid();
        if (!guid) return nullptr;
        auto it = _items.find(guid->Bytes);
        return it == _items.end() ? nullptr : it->second;
    }
    bool Has(const Core::SGuid& id) const { return Find(id) != nullptr; }

private:
    std::map<std::array<std::uint8_t, 16>, const Dad::DadItem*> _items;
};

// The upper bounds are inclusive because there is one more vertex than cells along each axis: 10
// cells have corners 0 to 10.
bool IsCornerOnGrid(Vec2Int c, const Grid::GridModel& grid) {
    return c.x >= 0 && c.x <= grid.Size().x && c.y >= 0 && c.y <= grid.Size().y;
}

bool IsNearGrid(Vec2Int c, const Grid::GridModel& grid) {
    // Held in 64 bits so that adding it to the grid size cannot overflow an int. On a grid 20
    // wide, x may run from -1000 to 1020.
    const std::int64_t d = DadSaveDataChecker::kMaxRopeCellDistance;
    return c.x >= -d && c.x <= grid.Size().x + d && c.y >= -d && c.y <= grid.Size().y + d;
}

std::string SpringProblem(const DadSpring& s, const ItemIndex& items, const Grid::GridModel& grid) {
    if (!DadSaveDataChecker::IsKnownSpringType(s.SpringType)) return fmt::format("unknown kind {}", s.SpringType);
    // Both lengths are settled before the self-join test below, which indexes [0] and [1]
    // directly.
    if (s.Corners.size() != 2) return fmt::format("{} corners instead of 2", s.Corners.size());
    if (s.ConnectDadItems.size() != 2) return fmt::format("{} parts instead of 2", s.ConnectDadItems.size());
    for (Vec2Int c : s.Corners)
        if (!IsCornerOnGrid(c, grid)) return fmt::format("its corner ({}, {}) is off the grid", c.x, c.y);
    for (const Core::SGuid& id : s.ConnectDadItems)
        if (!items.Has(id)) return fmt::format("no part has the Id {}", IdText(id));
    if (SameId(s.ConnectDadItems[0], s.ConnectDadItems[1]))
        return fmt::format("it joins the part {} to itself", IdText(s.ConnectDadItems[0]));
    return {};
}

std::string RopeProblem(const DadRope& r, const ItemIndex& items, const Grid::GridModel& grid) {
    if (!DadSaveDataChecker::IsKnownRopeType(r.RopeType)) return fmt::format("unknown kind {}", r.RopeType);
    const std::size_t n = r.CellPoints.size();
    if (n < 2) return fmt::format("{} points, fewer than an engine and a free end", n);
    // The three lists are parallel, one entry per point, so a difference in length would leave
    // some point without a side or an Id.
    if (r.ContactSideTypes.size() != n || r.PointItems.size() != n)
        return fmt::format("{} points but {} sides and {} part Ids", n, r.ContactSideTypes.size(), r.PointItems.size());
    for (Vec2Int p : r.CellPoints)
        if (!IsNearGrid(p, grid)) return fmt::format("its point ({}, {}) is far off the grid", p.x, p.y);
    for (Grid::ContactSideType side : r.ContactSideTypes) {
        // The JSON reader casts plain numbers to this enum, so it can hold a value without an
        // enumerator. The range test relies on Left and Bottom being the first and last sides.
        const int v = static_cast<int>(side);
        if (v < static_cast<int>(Grid::ContactSideType::Left) || v > static_cast<int>(Grid::ContactSideType::Bottom))
            return fmt::format("{} is not a side of a cell", v);
    }
    const Dad::DadItem* start = items.Find(r.AttachToId);
    if (!start) return fmt::format("no part has the Id {} it starts from", IdText(r.AttachToId));
    // The category is derived from the part kind, not taken from the item's own stored
    // CranePartCategory field.
    if (Dad::FamilyCategory(start->CranePartType) != CranePartCategory::LiftingEngine)
        return fmt::format("it starts from {}, which is not a lifting engine", Dad::ToString(start->CranePartType));
    // An empty text means no part at that point and is accepted at any position, not just the
    // last.
    for (const std::string& id : r.PointItems)
        if (!id.empty() && !items.Has(Core::SGuid(id)))
            return fmt::format("no part has the Id \"{}\" it passes over", id);
    return {};
}

}  // namespace

int DadSaveDataChecker::Check(DadSaveData& data, const Dad::DadItemsStaticRepository& catalogue,
                              const Grid::GridModel& grid) {
    int dropped = 0;
    std::vector<Dad::DadItem> kept;
    kept.reserve(data.Items.size());
    Occupancy cells(grid);
    std::set<std::array<std::uint8_t, 16>> ids;
    for (std::size_t i = 0; i < data.Items.size(); ++i) {
        // Repairs go into a copy; data.Items stays as it was until the kept list replaces it at
        // the end.
        Dad::DadItem item = data.Items[i];
        const std::string kind = Dad::ToString(item.CranePartType);
        const DadItemTemplate* origin = FindTemplate(catalogue, item.CranePartType);
        std::string problem;
        // The order matters: the conflict test visits the box cell by cell, so it is reached only
        // with a size within the kind's limits and a box on the grid.
        if (!origin) {
            problem = fmt::format("the catalogue has no part kind {}", static_cast<int>(item.CranePartType));
        } else if (problem = SizeProblem(item, *origin); problem.empty()) {
            if (!grid.IsOnGrid(item.CellPos, item.Size)) {
                problem = fmt::format("its box at ({}, {}) lies off the grid", item.CellPos.x, item.CellPos.y);
            } else if (const int other = cells.Conflict(item.CellPos, item.Size, origin->Rules); other >= 0) {
                problem = fmt::format("it overlaps the {} at ({}, {})", Dad::ToString(kept[other].CranePartType),
                                      kept[other].CellPos.x, kept[other].CellPos.y);
            }
        }
        if (!problem.empty()) {
            engine::Log::Warning("The stored part {} ({}) at ({}, {}) is dropped: {}", i, kind, item.CellPos.x,
                                 item.CellPos.y, problem);
            ++dropped;
            continue;
        }

        // A part that cannot rotate is reset without a warning, whatever angle was stored.
        if (!Dad::HasAll(origin->ActionPrinciple, Dad::ActionPrinciple::Rotate)) {
            item.Angle = 0;
        } else if (item.Angle % 90 != 0) {
            engine::Log::Warning("The stored part {} ({}) has the angle {}, not a quarter turn; it is set to 0", i,
                                 kind, item.Angle);
            item.Angle = 0;
        } else if (std::abs(static_cast<std::int64_t>(item.Angle)) > kMaxAngle) {
            engine::Log::Warning("The stored part {} ({}) has the angle {}; it is wrapped to {}", i, kind, item.Angle,
                                 item.Angle % 360);
            // Multiples of 90 stay multiples of 90 here because odd angles were dealt with first.
            // 36000090 becomes 90 and -36000090 becomes -90, while 450 is under the limit and
            // stays 450.
            item.Angle %= 360;
        }
        if (!Dad::HasAll(origin->ActionPrinciple, Dad::ActionPrinciple::Mirror)) item.IsMirrored = false;

        const bool malformed = !item.Id.ToGuid();
        // `malformed` is tested first because the Id is dereferenced as a GUID here.
        const bool repeated = !malformed && ids.count(item.Id.ToGuid()->Bytes) > 0;
        if (malformed || repeated) {
            const Core::SGuid fresh = Core::SGuid::NewGuid();
            engine::Log::Warning("The stored part {} ({}) has {} Id {}; it gets the new Id {}", i, kind,
                                 malformed ? "the malformed" : "the repeated", IdText(item.Id), IdText(fresh));
            // Springs and ropes naming a repeated Id go on meaning the earlier part, which keeps
            // it.
            item.Id = fresh;
        }

        // Only kept parts are recorded, so a part sharing its Id with an earlier dropped one keeps
        // that Id.
        ids.insert(item.Id.ToGuid()->Bytes);
        // kept.size() is the index the part is about to get, so this has to come before the
        // push_back, which also moves the item away.
        cells.Add(item.CellPos, item.Size, int(kept.size()), origin->CranePartCategory);
        kept.push_back(std::move(item));
    }
    // Must happen before CheckLinks, which resolves links against data.Items.
    data.Items = std::move(kept);
    return dropped + CheckLinks(data, grid);
}

int DadSaveDataChecker::CheckLinks(DadSaveData& data, const Grid::GridModel& grid, engine::LogLevel level,
                                   DadSaveData* dropped) {
    int count = 0;
    // Points into data.Items, so that list must not change while springs and ropes are checked.
    const ItemIndex items(data.Items);
    std::vector<DadSpring> springs;
    for (std::size_t i = 0; i < data.Springs.size(); ++i) {
        const std::string problem = SpringProblem(data.Springs[i], items, grid);
        if (problem.empty()) {
            springs.push_back(std::move(data.Springs[i]));
        } else {
            Drop(level, "The stored spring {} is dropped: {}", i, problem);
            // Appended after whatever the caller's list already holds. Without `dropped`, the
            // record disappears when the list is replaced below.
            if (dropped) dropped->Springs.push_back(std::move(data.Springs[i]));
            ++count;
        }
    }
    data.Springs = std::move(springs);
    // Ropes refer to parts only, so losing a spring does not cost a rope.
    std::vector<DadRope> ropes;
    for (std::size_t i = 0; i < data.Ropes.size(); ++i) {
        const std::string problem = RopeProblem(data.Ropes[i], items, grid);
        if (problem.empty()) {
            ropes.push_back(std::move(data.Ropes[i]));
        } else {
            Drop(level, "The stored rope {} is dropped: {}", i, problem);
            if (dropped) dropped->Ropes.push_back(std::move(data.Ropes[i]));
            ++count;
        }
    }
    data.Ropes = std::move(ropes);
    return count;
}

}  // namespace Storage
