#include "game/rope/ropes_manufacture_controller.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/i_design_saver.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_catch_rigidbody_view.hpp"
#include "game/rope/rope_view.hpp"
#include "game/storage/storage_kept_links_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"

namespace Rope {

namespace {

bool SameRope(const Storage::DadRope& a, const Storage::DadRope& b) {
    return a.RopeType == b.RopeType && a.CellPoints == b.CellPoints && a.ContactSideTypes == b.ContactSideTypes &&
           a.PointItems == b.PointItems && a.AttachToId.ToString() == b.AttachToId.ToString();
}

}  // namespace

void RopesManufactureController::Initialize() {
    // Clearing the garage gives back what the ropes cost, with the parts.
    _s.Clear.AddRefundSource([this] {
        float sum = 0;
        for (const auto& rope : _s.Ropes.All()) sum += rope->GetPrice();
        return sum;
    });
    // The design may already be in the garage when the ropes come up.
    if (!_s.Links.Ropes().empty()) BuildFromStore();
    _subs.push_back(_s.Load.OnLoad.Subscribe([this] { BuildFromStore(); }));
    _subs.push_back(_s.Clear.OnClear.Subscribe([this] { KillAll(); }));
    _subs.push_back(_s.Links.OnRopeDropped.Subscribe([this](const Storage::DadRope& dropped) {
        // A save left the rope out because a part it names is gone or moved off its path: the live rope goes too.
        if (_saving) return;
        for (const auto& rope : _s.Ropes.All())
            if (SameRope(rope->Stored(), dropped)) {
                _saving = true;
                rope->Die(Core::DeathReason::Silent);
                _saving = false;
                break;
            }
    }));
}

void RopesManufactureController::Dispose() {
    _subs.clear();
    _ropeSubs.clear();
    _dead.clear();
}

void RopesManufactureController::ReleaseDead() {
    // Only ropes no Die is running for any more: those whose death has finished.
    std::erase_if(_dead, [](const std::shared_ptr<RopeController>& r) { return r->IsDead(); });
}

engine::RigidBody* RopesManufactureController::CatchBodyOf(const Dad::DadItemController& part) const {
    RopeCatchRigidbodyView* view = _s.Catches.Find(part);
    return view ? &view->RopeCatchRb() : nullptr;
}

std::string RopesManufactureController::ProblemOf(const Storage::DadRope& r) const {
    auto kind = RopeTypeFromNumber(r.RopeType);
    if (!kind || !_s.Catalogue.Get(*kind)) return fmt::format("the rope kind {} is not in the catalogue", r.RopeType);
    const size_t n = r.CellPoints.size();
    if (n < 2) return fmt::format("{} points, fewer than an engine and a free end", n);
    if (n > size_t(kMaxPoints)) return fmt::format("{} points, more than {}", n, kMaxPoints);
    if (r.ContactSideTypes.size() != n || r.PointItems.size() != n)
        return fmt::format("{} points but {} sides and {} part Ids", n, r.ContactSideTypes.size(), r.PointItems.size());
    for (engine::Vec2Int c : r.CellPoints)
        if (!_s.Grid.IsOnGrid(c)) return fmt::format("its point ({}, {}) is off the grid", c.x, c.y);
    if (!r.PointItems.back().empty()) return "its free end lies on a part";
    if (r.PointItems.front() != r.AttachToId.ToString()) return "its first point is not on the part it starts from";
    const Dad::DadItemController* start = _s.Items.GetByGuid(r.AttachToId);
    if (!start || start->IsDead()) return "the part it starts from is not in the garage";
    if (start->Category() != Dad::CranePartCategory::LiftingEngine || !CatchBodyOf(*start))
        return fmt::format("it starts from {}, which is not a lifting engine", Dad::ToString(start->Type()));
    for (size_t i = 1; i + 1 < n; ++i) {
        const Dad::DadItemController* part = _s.Items.GetByGuid(Core::SGuid(r.PointItems[i]));
        if (!part || part->IsDead()) return fmt::format("no part has the Id \"{}\" it passes over", r.PointItems[i]);
        if (!CatchBodyOf(*part))
            return fmt::format("it passes over {}, which holds no rope", Dad::ToString(part->Type()));
    }
    return {};
}

void RopesManufactureController::BuildFromStore() {
    KillAll();
    std::vector<Storage::DadRope> stored = _s.Links.Ropes();
    int index = 0;
    for (const Storage::DadRope& r : stored) {
        const std::string problem = ProblemOf(r);
        if (!problem.empty())
            engine::Log::Warning("The stored rope {} is dropped: {}", index, problem);
        else
            Build(r);
        ++index;
    }
    SyncLinks();
}

RopeController* RopesManufactureController::Build(const Storage::DadRope& stored) {
    ReleaseDead();
    const RopeTemplate* origin = _s.Catalogue.Get(*RopeTypeFromNumber(stored.RopeType));
    Dad::DadItemController* start = _s.Items.GetByGuid(stored.AttachToId);
    RopeSettings settings;
    settings.RopeType = origin->RopeType;
    settings.CellPoints = stored.CellPoints;
    settings.ContactSideTypes = stored.ContactSideTypes;
    settings.PointItemsIds = stored.PointItems;
    settings.AttachToId = stored.AttachToId;
    settings.AttachTo = CatchBodyOf(*start);
    settings.SceneType = App::SceneType::Manufacture;
    settings.CreateHook = true;

    auto rope = std::make_shared<RopeController>(*origin, settings, stored);
    engine::Entity& e = _s.Scene.CreateEntity("Rope " + ToString(origin->RopeType));
    auto& view = e.AddComponent<RopeView>(*origin, settings, &_s.Grid);
    view.Generate();
    rope->SetView(&view);
    _s.Ropes.Add(rope);

    RopeController* r = rope.get();
    auto& subs = _ropeSubs[r];
    subs.push_back(r->OnDie.Subscribe([this, r](Core::DeathReason) { OnRopeDie(*r); }));
    // Dies with the engine it starts at and every wheel it runs over (once per part: turning points repeat their
    // wheel). Held weakly: a part's other handlers may already have taken the rope.
    std::weak_ptr<RopeController> weak = rope;
    std::vector<const Dad::DadItemController*> watched;
    for (const std::string& id : stored.PointItems) {
        if (id.empty()) continue;
        Dad::DadItemController* part = _s.Items.GetByGuid(Core::SGuid(id));
        if (!part || std::find(watched.begin(), watched.end(), part) != watched.end()) continue;
        watched.push_back(part);
        subs.push_back(part->OnDie.Subscribe([weak](Core::DeathReason) {
            if (auto alive = weak.lock()) alive->Die(Core::DeathReason::Silent);
        }));
    }
    OnRopeAdded(*r);
    return r;
}

RopeController* RopesManufactureController::Buy(const Storage::DadRope& stored) {
    const std::string problem = ProblemOf(stored);
    if (!problem.empty()) {
        engine::Log::Warning("The rope is not built: {}", problem);
        return nullptr;
    }
    const float price = GetPrice(stored.CellPoints, _s.Catalogue.Get(*RopeTypeFromNumber(stored.RopeType))->InitPrice);
    if (!_s.Player.IsMoneyEnought(price)) return nullptr;
    // Charge and design in one commit: a charge stored without the rope would be money lost.
    engine::Prefs::Transaction action(engine::Prefs::Current());
    _s.Player.SubMoney(price);
    RopeController* rope = Build(stored);
    SyncLinks();
    _saving = true;
    _s.Saver.SaveFromStage();
    _saving = false;
    action.Commit();
    return rope;
}

void RopesManufactureController::Remove(RopeController& rope) { rope.Die(Core::DeathReason::Silent); }

void RopesManufactureController::OnRopeDie(RopeController& rope) {
    // A garage being cleared or rebuilt takes its ropes along without paying for them here.
    const bool refund = !_s.Clear.IsClearing() && !_s.Load.IsLoading();
    if (RopeView* view = rope.View()) view->Owner().Destroy();
    rope.SetView(nullptr);
    // Kept until later: this runs inside the rope's own Die, which still touches the rope after its handlers.
    if (auto kept = _s.Ropes.Remove(rope)) _dead.push_back(std::move(kept));
    // Handlers run over a snapshot, so this handler may drop its own subscription.
    _ropeSubs.erase(&rope);
    OnRopeRemoved(rope);
    if (!refund) return;
    // Refund and design in one commit (nested in the part's removal when the rope dies with its part).
    engine::Prefs::Transaction action(engine::Prefs::Current());
    _s.Player.AddMoney(rope.GetPrice());
    SyncLinks();
    if (!_saving) {
        _saving = true;
        _s.Saver.SaveFromStage();
        _saving = false;
    }
    action.Commit();
}

void RopesManufactureController::SyncLinks() {
    std::vector<Storage::DadRope> ropes;
    for (const auto& r : _s.Ropes.All()) ropes.push_back(r->Stored());
    _s.Links.Set(_s.Links.Springs(), std::move(ropes));
}

void RopesManufactureController::KillAll() {
    // Nothing is refunded: the whole design is going.
    const auto ropes = _s.Ropes.All();
    for (const auto& r : ropes) {
        if (RopeView* view = r->View()) view->Owner().Destroy();
        r->SetView(nullptr);
        _s.Ropes.Remove(*r);
    }
    _ropeSubs.clear();
}

}  // namespace Rope
