/*
 * Keeps the garage's springs, the stored links and the player's money in step. Springs come in
 * through BuildFromStore, which charges nothing, or through Buy, and both check the record with
 * ProblemOf before Build trusts it. A single spring leaves through Die, and OnSpringDie does the
 * refund and the save; KillAll bypasses that for a whole design. The repository is the source of
 * truth, and SyncLinks copies it to the links. The _saving flag marks a save in progress, so that
 * neither the drop handler nor a dying spring starts another one.
 */
#include "game/spring/springs_manufacture_controller.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/dad/i_design_saver.hpp"
#include "game/grid/grid_item_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/spring/spring_sketch_view.hpp"
#include "game/storage/storage_kept_links_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"

namespace Spring {

namespace {

// Corners and parts are compared in order, so the same spring recorded from its other end does not
// match.
bool SameSpring(const Storage::DadSpring& a, const Storage::DadSpring& b) {
    if (a.SpringType != b.SpringType || a.Corners != b.Corners || a.ConnectDadItems.size() != b.ConnectDadItems.size())
        return false;
    for (size_t i = 0; i < a.ConnectDadItems.size(); ++i)
        if (a.ConnectDadItems[i].ToString() != b.ConnectDadItems[i].ToString()) return false;
    return true;
}

}  // namespace

void SpringsManufactureController::Initialize() {
    // Clearing the garage gives back what the springs cost, with the parts.
    _s.Clear.AddRefundSource([this] {
        float sum = 0;
        for (const auto& spring : _s.Springs.All()) sum += spring->GetPrice();
        return sum;
    });
    // The design may already be in the garage when the springs come up.
    if (!_s.Links.Springs().empty()) BuildFromStore();
    _subs.push_back(_s.Load.OnLoad.Subscribe([this] { BuildFromStore(); }));
    _subs.push_back(_s.Clear.OnClear.Subscribe([this] { KillAll(); }));
    _subs.push_back(_s.Links.OnSpringDropped.Subscribe([this](const Storage::DadSpring& dropped) {
        // A save left the spring out because a part it names is gone: the live spring goes too.
        if (_saving) return;
        for (const auto& spring : _s.Springs.All())
            if (SameSpring(spring->Stored(), dropped)) {
                // Set around Die so that OnSpringDie refunds and updates the links but does not
                // start a save from inside the one that reported the drop.
                _saving = true;
                spring->Die(Core::DeathReason::Silent);
                _saving = false;
                // Die takes the spring out of the repository this loop is walking, so the loop
                // must end here. One dropped record also removes just one spring.
                break;
            }
    }));
    // A part put down elsewhere may have left its springs' corners behind.
    if (_s.Dad)
        _subs.push_back(_s.Dad->OnEndDrag.Subscribe([this](Dad::DadItemController& part) { CheckCorners(part); }));
}

// Ends the subscriptions first, so no handler can reach this controller once its lists are
// emptied.
void SpringsManufactureController::Dispose() {
    _subs.clear();
    _springSubs.clear();
    _dead.clear();
}

// Build calls this, letting go of springs from earlier deaths. One that does not yet report itself
// dead is kept for a later call.
void SpringsManufactureController::ReleaseDead() {
    std::erase_if(_dead, [](const std::shared_ptr<SpringSketchController>& s) { return s->IsDead(); });
}

// Returns an empty text for a record that can be built, otherwise the first problem found. The
// order matters: both counts are checked before anything is indexed, and a part is found and alive
// before it is asked about its template or corners. Corner i has to lie on part i.
std::string SpringsManufactureController::ProblemOf(const Storage::DadSpring& s) const {
    auto kind = SpringTypeFromNumber(s.SpringType);
    if (!kind || !_s.Catalogue.Get(*kind))
        return fmt::format("the spring kind {} is not in the catalogue", s.SpringType);
    if (s.Corners.size() != 2) return fmt::format("{} corners instead of 2", s.Corners.size());
    if (s.ConnectDadItems.size() != 2) return fmt::format("{} parts instead of 2", s.ConnectDadItems.size());
    if (s.Corners[0] == s.Corners[1]) return "its two corners are the same point: it has no length";
    const Dad::DadItemController* parts[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        parts[i] = _s.Items.GetByGuid(s.ConnectDadItems[size_t(i)]);
        if (!parts[i] || parts[i]->IsDead())
            return fmt::format("no part has the Id \"{}\"", s.ConnectDadItems[size_t(i)].ToString());
        if (!parts[i]->Template().SpringItem)
            return fmt::format("{} takes no springs", Dad::ToString(parts[i]->Type()));
        const engine::Vec2Int c = s.Corners[size_t(i)];
        if (!parts[i]->GridItem().IsCornerOn(c))
            return fmt::format("its corner ({}, {}) is not on its {}", c.x, c.y, Dad::ToString(parts[i]->Type()));
    }
    if (parts[0] == parts[1]) return fmt::format("it joins the {} to itself", Dad::ToString(parts[0]->Type()));
    return {};
}

// The old springs go without a refund, since the stored design replaces them. Unusable records are
// logged and skipped.
void SpringsManufactureController::BuildFromStore() {
    KillAll();
    // A copy, so the walk does not depend on the links while springs are being built.
    std::vector<Storage::DadSpring> stored = _s.Links.Springs();
    int index = 0;
    for (const Storage::DadSpring& s : stored) {
        const std::string problem = ProblemOf(s);
        if (!problem.empty())
            engine::Log::Warning("The stored spring {} is dropped: {}", index, problem);
        else
            Build(s);
        // Counts skipped records too, so the number in a warning is the record's place in the
        // stored list.
        ++index;
    }
    // Writes back only what was built, which removes the dropped records from the links.
    SyncLinks();
}

// Needs a record for which ProblemOf found nothing: the kind, the template and both parts are used
// here without a check. Takes no money and saves nothing; that is left to the callers.
SpringSketchController* SpringsManufactureController::Build(const Storage::DadSpring& stored) {
    ReleaseDead();
    const SpringTemplate* origin = _s.Catalogue.Get(*SpringTypeFromNumber(stored.SpringType));
    Dad::DadItemController* from = _s.Items.GetByGuid(stored.ConnectDadItems[0]);
    Dad::DadItemController* to = _s.Items.GetByGuid(stored.ConnectDadItems[1]);
    SpringSketchSettings settings;
    settings.From = Creator::CreatorSketchPointModel(from, stored.Corners[0]);
    settings.To = Creator::CreatorSketchPointModel(to, stored.Corners[1]);
    settings.SpringType = origin->SpringType;

    auto spring = std::make_shared<SpringSketchController>(*origin, settings, stored);
    engine::Entity& e = _s.Scene.CreateEntity("SpringSketch " + ToString(origin->SpringType));
    auto& view = e.AddComponent<SpringSketchView>(*spring, _s.Grid);
    spring->SetView(&view);
    // The view is set before the spring enters the repository, so whoever finds it there finds it
    // complete.
    _s.Springs.Add(spring);

    SpringSketchController* s = spring.get();
    // Subscriptions are grouped by spring, so that its removal also ends the ones it holds on its
    // two parts.
    auto& subs = _springSubs[s];
    subs.push_back(s->OnDie.Subscribe([this, s](Core::DeathReason) { OnSpringDie(*s); }));
    // Either part dying kills the spring silently (held weakly: a part's other handlers may have taken it).
    std::weak_ptr<SpringSketchController> weak = spring;
    for (Dad::DadItemController* part : {from, to}) {
        subs.push_back(part->OnDie.Subscribe([weak](Core::DeathReason) {
            if (auto alive = weak.lock()) alive->Die(Core::DeathReason::Silent);
        }));
        // A part that changes size may no longer have the corner under the spring's end.
        subs.push_back(
            part->SizeModel().OnSizeChanged.Subscribe([this, part](engine::Vec2Int) { CheckCorners(*part); }));
    }
    OnSpringAdded(*s);
    return s;
}

// Part and corner must match at the same end, whichever of the two it is. The first match is
// returned, or null.
SpringSketchController* SpringsManufactureController::AtCorner(const Dad::DadItemController& part,
                                                               engine::Vec2Int corner) const {
    for (const auto& s : _s.Springs.All()) {
        const SpringSketchSettings& r = s->Settings();
        if ((r.From.DadItem == &part && r.From.Corner == corner) || (r.To.DadItem == &part && r.To.Corner == corner))
            return s.get();
    }
    return nullptr;
}

// Returns null, with nothing built, when the record has a problem or the player cannot pay.
SpringSketchController* SpringsManufactureController::Buy(const Storage::DadSpring& stored) {
    const std::string problem = ProblemOf(stored);
    if (!problem.empty()) {
        engine::Log::Warning("The spring is not built: {}", problem);
        return nullptr;
    }
    const SpringTemplate* origin = _s.Catalogue.Get(*SpringTypeFromNumber(stored.SpringType));
    const float price = SpringSketchController::GetPrice(stored.Corners[0], stored.Corners[1], origin->InitPrice);
    if (!_s.Player.IsMoneyEnought(price)) return nullptr;
    // Charge and design in one commit: a charge stored without the spring would be money lost.
    engine::Prefs::Transaction action(engine::Prefs::Current());
    if (!_s.Player.SubMoney(price)) return nullptr;
    SpringSketchController* spring = Build(stored);
    SyncLinks();
    // The flag makes the drop handler ignore what this save reports.
    _saving = true;
    _s.Saver.SaveFromStage();
    _saving = false;
    action.Commit();
    return spring;
}

// The death handler does the rest: refund, links and save.
void SpringsManufactureController::Remove(SpringSketchController& spring) { spring.Die(Core::DeathReason::Silent); }

void SpringsManufactureController::CheckCorners(const Dad::DadItemController& part) {
    // A dead part's springs are taken by its own death handler, so there is nothing to check.
    if (part.IsDead()) return;
    // Springs to remove are gathered first, because each Die changes the repository being walked.
    // They are held weakly, and one that is gone by its turn is skipped.
    std::vector<std::weak_ptr<SpringSketchController>> off;
    for (const auto& s : _s.Springs.All()) {
        const SpringSketchSettings& r = s->Settings();
        const bool fromOff = r.From.DadItem == &part && !part.GridItem().IsCornerOn(r.From.Corner);
        const bool toOff = r.To.DadItem == &part && !part.GridItem().IsCornerOn(r.To.Corner);
        if (fromOff || toOff) off.push_back(s);
    }
    for (auto& weak : off)
        if (auto s = weak.lock()) {
            engine::Log::Info("A spring is taken off: its {} no longer reaches its corner", Dad::ToString(part.Type()));
            s->Die(Core::DeathReason::Silent);
        }
}

// Runs for a single spring's death, whatever caused it. View, repository entry and subscriptions
// go in every case; money, links and save follow only outside a clear or a load.
void SpringsManufactureController::OnSpringDie(SpringSketchController& spring) {
    // A garage being cleared or rebuilt takes its springs along without paying for them here.
    const bool refund = !_s.Clear.IsClearing() && !_s.Load.IsLoading();
    if (SpringSketchView* view = spring.View()) view->Owner().Destroy();
    spring.SetView(nullptr);
    // Kept until later: this runs inside the spring's own Die, which still touches it after its handlers.
    if (auto kept = _s.Springs.Remove(spring)) _dead.push_back(std::move(kept));
    _springSubs.erase(&spring);
    // Called before the early return below, so a removal without a refund is reported as well.
    OnSpringRemoved(spring);
    if (!refund) return;
    // Refund and design in one commit (nested in the part's removal when the spring dies with its part).
    engine::Prefs::Transaction action(engine::Prefs::Current());
    _s.Player.AddMoney(spring.GetPrice());
    // The spring has already left the repository, so the links saved next no longer hold it.
    SyncLinks();
    // When the death comes out of a running save, that save's owner has set the flag and no second
    // save is started.
    if (!_saving) {
        _saving = true;
        _s.Saver.SaveFromStage();
        _saving = false;
    }
    action.Commit();
}

void SpringsManufactureController::SyncLinks() {
    std::vector<Storage::DadSpring> springs;
    for (const auto& s : _s.Springs.All()) springs.push_back(s->Stored());
    // Set replaces both lists at once, so the ropes are handed back unchanged.
    _s.Links.Set(std::move(springs), _s.Links.Ropes());
}

// Removes the springs without calling Die, so OnSpringDie and OnSpringRemoved do not run and
// neither money nor links change.
void SpringsManufactureController::KillAll() {
    // Nothing is refunded: the whole design is going.
    const auto springs = _s.Springs.All();
    // The loop walks a copy, which allows the removal inside it and keeps each spring alive until
    // the end.
    for (const auto& s : springs) {
        if (SpringSketchView* view = s->View()) view->Owner().Destroy();
        s->SetView(nullptr);
        _s.Springs.Remove(*s);
    }
    _springSubs.clear();
}

}  // namespace Spring
