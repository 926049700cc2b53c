/*
 * Lets the player sketch a spring by tapping two corner points on different parts. Showing the
 * creator places a point on each free corner of the parts that accept springs; a tap goes through
 * OnPointTap to Drag, whose signal reaches HandleDrag. The first pick is remembered, and the
 * second ends the sketch, upon which HandleEndDrag checks the money, buys the spring and hides the
 * creator. Hiding clears the picks before it ends the sketch, so leaving early buys nothing.
 */
#include "game/spring/spring_creator_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/translation.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/i_error_sink.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/spring/spring_interaction_point_view.hpp"
#include "game/spring/spring_sketch_controller.hpp"
#include "game/spring/springs_manufacture_controller.hpp"
#include "game/spring/springs_static_repository.hpp"

namespace Spring {

using engine::Vec2Int;

SpringCreatorController::SpringCreatorController(CreatorsSource creators, Services services)
    : CreatorController(std::move(creators)), _s(std::move(services)) {}

SpringCreatorController::~SpringCreatorController() { DestroyPoints(); }

void SpringCreatorController::Initialize() {
    _subs.push_back(OnShow.Subscribe([this] { HandleShow(); }));
    _subs.push_back(OnHide.Subscribe([this] { HandleHide(); }));
    _subs.push_back(OnDrag.Subscribe([this](const Creator::CreatorSketchPointModel& p) { HandleDrag(p); }));
    _subs.push_back(OnEndDrag.Subscribe([this] { HandleEndDrag(); }));
    // A tap on empty space only hides: a spring is made by its second point alone.
    if (_s.OnVoidTap) _subs.push_back(_s.OnVoidTap->Subscribe([this] { Hide(); }));
}

void SpringCreatorController::Dispose() {
    _subs.clear();
    DestroyPoints();
}

void SpringCreatorController::SetSpringType(::Spring::SpringType type) {
    _springType = type;
    OnSetSpring(type);
}

void SpringCreatorController::ToggleFor(::Spring::SpringType type) {
    // Pressing the button of the kind already shown closes the creator; pressing another kind's
    // button changes the kind and keeps the creator open.
    if (IsVisible() && _springType == type) {
        Hide();
        return;
    }
    SetSpringType(type);
    Show();
}

// Gathers the corners of each living part that takes springs, then removes those shared with
// another such part and those where the part already has a spring. A part may end up with an empty
// list.
std::vector<std::pair<Dad::DadItemController*, std::vector<Vec2Int>>> SpringCreatorController::CollectPoints() const {
    std::vector<std::pair<Dad::DadItemController*, std::vector<Vec2Int>>> work;
    _s.Items.Go([&](Dad::DadItemController& part) {
        if (part.IsDead() || !part.Template().SpringItem) return;
        std::vector<Vec2Int> corners;
        const auto add = [&](Vec2Int c) {
            if (std::find(corners.begin(), corners.end(), c) == corners.end()) corners.push_back(c);
        };
        // Neighbouring cells share corners, so duplicates are dropped: a part of two cells side by
        // side names eight corners and keeps six.
        _s.Grid.GoCells(part.PosModel().CellPos(), part.SizeModel().Size(), [&](Vec2Int cell) {
            add(cell);
            add({cell.x, cell.y + 1});
            add({cell.x + 1, cell.y + 1});
            add({cell.x + 1, cell.y});
        });
        work.emplace_back(&part, std::move(corners));
    });
    // Where two spring parts meet, neither offers a point: all parts are compared before anything goes.
    std::vector<std::vector<Vec2Int>> shared(work.size());
    // Parts at cells (0, 0) and (1, 0), one cell each, share (1, 0) and (1, 1). The left one keeps
    // (0, 0) and (0, 1), the right one (2, 0) and (2, 1).
    for (size_t i = 0; i < work.size(); ++i)
        for (size_t j = 0; j < work.size(); ++j) {
            if (i == j) continue;
            for (Vec2Int c : work[i].second)
                if (std::find(work[j].second.begin(), work[j].second.end(), c) != work[j].second.end())
                    shared[i].push_back(c);
        }
    for (size_t i = 0; i < work.size(); ++i) {
        auto& corners = work[i].second;
        std::erase_if(corners, [&](Vec2Int c) {
            return std::find(shared[i].begin(), shared[i].end(), c) != shared[i].end() ||
                   _s.Springs.AtCorner(*work[i].first, c) != nullptr;
        });
    }
    return work;
}

void SpringCreatorController::HandleShow() {
    // Starting from nothing keeps a repeated show from doubling the points or carrying over an old
    // pick.
    DestroyPoints();
    _start.reset();
    _end.reset();
    for (auto& [part, corners] : CollectPoints()) {
        // A part going while its points show takes the creator down: no point may name a part that is gone.
        _partSubs.push_back(part->OnDie.Subscribe([this](Core::DeathReason) { Hide(); }));
        for (Vec2Int corner : corners) {
            engine::Entity& e = _s.Scene.CreateEntity("SpringInteractionPoint");
            const engine::Vec3 at = _s.Grid.GetWorldPos(corner);
            e.GetTransform().SetPosition({at.x, at.y, at.z - 1});
            auto& point = e.AddComponent<SpringInteractionPointView>(
                Creator::CreatorSketchPointModel(part, corner),
                [this](SpringInteractionPointView& tapped) { OnPointTap(tapped); });
            _s.Points.Add(point);
        }
    }
}

void SpringCreatorController::OnPointTap(SpringInteractionPointView& point) {
    if (!IsVisible()) return;
    // The part may have gone since the points were made.
    const Dad::DadItemController* part = point.Point().DadItem;
    // The stored pointer is only compared with the addresses of parts still in the repository,
    // never followed, so a part that is gone can be tested for.
    bool alive = false;
    _s.Items.Go([&](const Dad::DadItemController& p) { alive = alive || (&p == part && !p.IsDead()); });
    if (!alive) return;
    Drag(point.Point());
}

void SpringCreatorController::HandleDrag(const Creator::CreatorSketchPointModel& point) {
    if (!point.DadItem) return;
    // A pick keeps the part's id and corner rather than a pointer, which is also the form the
    // stored spring needs.
    const Picked picked{point.DadItem->IdModel().Id(), point.Corner};
    if (!_start) {
        _start = picked;
        return;
    }
    // A second point on the start's part is ignored; the sketch goes on.
    if (_start->PartId.ToString() == picked.PartId.ToString()) return;
    _end = picked;
    EndDrag();
}

void SpringCreatorController::HandleEndDrag() {
    // Ending can be signalled again while a purchase is under way; the flag turns the nested call
    // away, so one sketch buys at most one spring.
    if (_ending) return;
    _ending = true;
    if (_start && _end) {
        const SpringTemplate* origin = _s.Catalogue.Get(_springType);
        // The price depends on both corners and the kind's InitPrice; without a template it is 0,
        // but that branch builds nothing.
        const float price =
            origin ? SpringSketchController::GetPrice(_start->Corner, _end->Corner, origin->InitPrice) : 0;
        if (!origin) {
            engine::Log::Warning("No spring kind is chosen; nothing is built");
        } else if (_s.Player.IsMoneyEnought(price)) {
            Storage::DadSpring stored;
            stored.SpringType = int(_springType);
            stored.Corners = {_start->Corner, _end->Corner};
            stored.ConnectDadItems = {_start->PartId, _end->PartId};
            _lastBought = _s.Springs.Buy(stored);
            if (!_lastBought) engine::Log::Warning("The sketched spring could not be built");
        } else {
            _s.Errors.Set(Dad::ErrorType::NotEnoughMoney, App::Translation::__("NotEnoughMoney"));
        }
    }
    // The picks go before Hide, so an end of sketch raised while hiding finds no pair to buy.
    _start.reset();
    _end.reset();
    _ending = false;
    // When hiding caused this end, HandleHide is still running and must not be entered again.
    if (!_hiding) Hide();
}

void SpringCreatorController::HandleHide() {
    // Hiding never builds: a sketch with one point is forgotten, and the sketch counts as ended so the parts take
    // taps again.
    _hiding = true;
    _start.reset();
    _end.reset();
    // EndDrag leads back into HandleEndDrag, which finds the picks empty and sees _hiding set, so
    // it neither buys nor hides.
    if (IsDrag()) EndDrag();
    _hiding = false;
    DestroyPoints();
}

void SpringCreatorController::DestroyPoints() {
    // The death subscriptions go first, so a part that dies later no longer tries to hide a
    // creator without points.
    _partSubs.clear();
    for (SpringInteractionPointView* p : _s.Points.All()) {
        p->SetBlinking(false);
        p->Detach();
        p->Owner().Destroy();
    }
    // The registry is emptied only after the loop, which walks its list; afterwards it holds no
    // pointer to a destroyed point.
    _s.Points.Clear();
}

}  // namespace Spring
