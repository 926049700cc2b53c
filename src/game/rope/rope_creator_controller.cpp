/*
 * Turns taps on crane parts into a bought rope. Showing the creator makes living lifting engines
 * tappable, and the first sketch point hands that over to the wheels. Points collect in
 * _draggedPoints, from which _adjustedPoints, the path with its corner points, is rebuilt for the
 * line, the price and the stored record. Ending the drag adds the free end, checks the money,
 * tries to buy, then clears the sketch and hides. Hiding in mid-drag ends the drag too, so _ending
 * and _hiding keep the two handlers from calling each other in a circle.
 */
#include "game/rope/rope_creator_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/contact/contacts_helper.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/i_error_sink.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_catch_registry.hpp"
#include "game/rope/rope_price.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_manufacture_controller.hpp"

namespace Rope {

using Creator::CreatorSketchSidePointsModel;
using Dad::CranePartCategory;

RopeCreatorController::RopeCreatorController(CreatorsSource creators, Services services)
    : CreatorController(std::move(creators)), _s(std::move(services)) {}

RopeCreatorController::~RopeCreatorController() = default;

// The handlers capture this, so the subscriptions must not outlive the controller. A second call
// without Dispose would attach each handler twice.
void RopeCreatorController::Initialize() {
    _subs.push_back(OnShow.Subscribe([this] { HandleShow(); }));
    _subs.push_back(OnHide.Subscribe([this] { HandleHide(); }));
    _subs.push_back(OnDrag.Subscribe([this](const Creator::CreatorSketchPointModel& p) { HandleDrag(p); }));
    _subs.push_back(OnEndDrag.Subscribe([this] { HandleEndDrag(); }));
    _subs.push_back(_s.Catches.OnPartTapped.Subscribe([this](Dad::DadItemController& part) { OnPartTap(part); }));
    if (_s.OnVoidTap) _subs.push_back(_s.OnVoidTap->Subscribe([this] { HandleVoidTap(); }));
}

void RopeCreatorController::Dispose() { _subs.clear(); }

// Only the address is kept, so the template must outlive its use here. It is set before the
// signal, so a listener asking RopeType() gets the new kind.
void RopeCreatorController::SetRopeViewOrigin(const RopeTemplate& origin) {
    _ropeViewOrigin = &origin;
    OnSetRope(origin.RopeType);
}

void RopeCreatorController::ToggleFor(const RopeTemplate& origin) {
    if (IsVisible() && _ropeViewOrigin == &origin) {
        Hide();
        return;
    }
    SetRopeViewOrigin(origin);
    Show();
}

void RopeCreatorController::HandleShow() {
    bool any = false;
    _s.Items.Go([&](const Dad::DadItemController& part) {
        if (!part.IsDead() && part.Category() == CranePartCategory::LiftingEngine) any = true;
    });
    if (any)
        SetCategoryActive(CranePartCategory::LiftingEngine, true);
    else
        _s.Errors.Set(Dad::ErrorType::Undefined, App::Translation::__("NoLiftEngines"));
}

// Keeps the interaction items and _interactionItems, which IsTappable reads, in step. A dead part
// is not inserted even when active is true, and a part without an interaction item is passed over.
void RopeCreatorController::SetCategoryActive(CranePartCategory category, bool active) {
    _s.Items.Go([&](const Dad::DadItemController& part) {
        if (part.Category() != category) return;
        RopeInteractionItemController* item = _s.Catches.InteractionOf(part);
        if (!item) return;
        if (item->IsActive() != active) item->SetActive(active && !part.IsDead());
        if (active && !part.IsDead())
            _interactionItems.insert(&part);
        else
            _interactionItems.erase(&part);
    });
    // Parts gone from the garage while tappable are not tappable any more either (found by address only).
    std::erase_if(_interactionItems, [this](const Dad::DadItemController* p) { return !_s.Catches.Holds(p); });
}

void RopeCreatorController::OnPartTap(Dad::DadItemController& part) {
    // IsTappable also enforces the order of the sketch: after the first point the engines are
    // switched off, so a second engine stops here.
    if (!IsVisible() || !_ropeViewOrigin || part.IsDead() || !IsTappable(part)) return;
    // A part already on the path (tapped twice) adds nothing.
    for (const auto& p : _draggedPoints)
        if (p.DadItem == &part) return;
    const RopeCatchRigidbodyView* catchView = _s.Catches.Find(part);
    // The rope runs through the catch, not the part's own cell: a part at (4, 7) with a
    // displacement of (0, 1) gives (4, 8).
    const engine::Vec2Int cell = part.PosModel().CellPos() + catchView->ConnectionDisplace();
    Drag(Creator::CreatorSketchPointModel(&part, cell));
}

void RopeCreatorController::HandleDrag(const Creator::CreatorSketchPointModel& point) {
    // Keeps _draggedPoints free of points without a part, so HandleEndDrag can read the front
    // one's DadItem without a null check.
    if (!point.DadItem) return;
    _draggedPoints.emplace_back(point);
    // The start is now set, so wheels are wanted next. The line is made once and reused until
    // ClearSketch; its look comes from _ropeViewOrigin, so a kind must be current by now.
    if (_draggedPoints.size() == 1) {
        SetCategoryActive(CranePartCategory::LiftingEngine, false);
        SetCategoryActive(CranePartCategory::RotatingWheel, true);
        engine::Entity& e = _s.Scene.CreateEntity("RopeSketch");
        _ropeSketchView = &e.AddComponent<engine::LineRenderer>();
        _ropeSketchView->SetUseWorldSpace(true);
        _ropeSketchView->SetSortingOrder(RopeView::kSortingOrder + 2);
        _ropeSketchView->SetWidthMultiplier(_ropeViewOrigin->Look.Width);
        _ropeSketchView->SetWidthCurve(_ropeViewOrigin->Look.WidthCurve);
        _ropeSketchView->SetColorGradient(
            engine::Gradient::Between(_ropeViewOrigin->Look.Color, _ropeViewOrigin->Look.Color));
    }
    // The price and the line both read _adjustedPoints, so the rebuild comes first. A single point
    // has no length, so the label waits for the second.
    RebuildPath();
    if (_draggedPoints.size() > 1) UpdatePrice();
    RedrawSketch();
}

void RopeCreatorController::RebuildPath() {
    _adjustedPoints.clear();
    for (size_t i = 0; i < _draggedPoints.size(); ++i) {
        const CreatorSketchSidePointsModel& point = _draggedPoints[i];
        if (i > 0 && point.DadItem) {
            const CreatorSketchSidePointsModel& previous = _draggedPoints[i - 1];
            const Grid::ContactSideType sideB = previous.ContactSideType(), sideA = point.ContactSideType();
            const int c = Contact::ContactsHelper::GetAngle(sideA, sideB);
            if (c != 0) {
                const int s = c > 0 ? 1 : -1;
                // Puts in one corner point for each 90 degrees between the two sides. The first
                // uses the previous point with its side turned against the sign of c, later ones
                // the new point with its side turned with the sign. For c = 180, k = 0 turns sideB
                // by -90 and k = 1 turns sideA by 90; for c = -90 there is just one, sideB turned
                // by 90.
                for (int k = 0; k < std::abs(c) / 90; ++k) {
                    const int f = k == 0 ? -90 * s : 90 * s;
                    if ((c > 0 && f < 0) || (c < 0 && f > 0))
                        _adjustedPoints.emplace_back(previous,
                                                     Contact::ContactsHelper::RotateContactSideType(sideB, f, false));
                    else
                        _adjustedPoints.emplace_back(point,
                                                     Contact::ContactsHelper::RotateContactSideType(sideA, f, false));
                }
            }
        }
        _adjustedPoints.push_back(point);
    }
}

std::vector<engine::Vec2Int> RopeCreatorController::PathCells() const {
    std::vector<engine::Vec2Int> cells;
    for (const auto& p : _adjustedPoints) cells.push_back(p.Corner);
    return cells;
}

void RopeCreatorController::RedrawSketch() {
    if (!_ropeSketchView) return;
    std::vector<engine::Vec3> points;
    for (const auto& p : _adjustedPoints)
        points.push_back(_s.Grid.GetCellWorldEdgeCenter(p.Corner, p.ContactSideType()));
    _ropeSketchView->SetPositions(std::move(points));
}

void RopeCreatorController::UpdatePrice() {
    if (!_ropeViewOrigin || _adjustedPoints.empty()) return;
    // Made on first use and then only moved. ClearSketch leaves it alone; HandleHide destroys it.
    if (!_priceUi) {
        engine::Entity& e = _s.Scene.CreateEntity("RopePrice");
        _priceUi = &e.AddComponent<engine::WorldText>();
        _priceUi->SetHeight(0.6f);
        _priceUi->SetAlign(engine::TextAlign::Center);
    }
    const auto& last = _adjustedPoints.back();
    const engine::Vec3 at = _s.Grid.GetCellWorldEdgeCenter(last.Corner, last.ContactSideType());
    _priceUi->Owner().GetTransform().SetPosition({at.x, at.y + 1, at.z});
    _priceUi->SetText(Config::ConfigModel::Money::FormatMoney2(GetPrice(PathCells(), _ropeViewOrigin->InitPrice)));
}

void RopeCreatorController::HandleVoidTap() {
    if (IsVisible() && IsDrag()) EndDrag();
}

void RopeCreatorController::HandleEndDrag() {
    if (_ending) return;
    _ending = true;
    // A part the sketch runs over was removed meanwhile: its points are stale (found by address only).
    const bool partsGone = std::any_of(_draggedPoints.begin(), _draggedPoints.end(),
                                       [this](const auto& p) { return p.DadItem && !_s.Catches.Holds(p.DadItem); });
    // Removed parts must be ruled out before the last branch reads any DadItem, as a stale address
    // may be compared but not followed.
    if (_draggedPoints.empty() || !_ropeViewOrigin) {
        engine::Log::Info("Too few points were selected, try again");
    } else if (partsGone) {
        engine::Log::Warning("A part the sketched rope runs over was removed; nothing is built");
    } else {
        // Without PointerCell the free end falls on the last path point and adds no length. The
        // path cannot be empty here, since HandleDrag rebuilds it after each point.
        const engine::Vec2Int end = _s.PointerCell ? _s.PointerCell() : _adjustedPoints.back().Corner;
        _adjustedPoints.emplace_back(end, Grid::ContactSideType::Left);
        const float price = GetPrice(PathCells(), _ropeViewOrigin->InitPrice);
        if (_s.Player.IsMoneyEnought(price)) {
            Storage::DadRope stored;
            stored.RopeType = int(_ropeViewOrigin->RopeType);
            for (size_t i = 0; i < _adjustedPoints.size(); ++i) {
                const auto& p = _adjustedPoints[i];
                stored.CellPoints.push_back(p.Corner);
                stored.ContactSideTypes.push_back(i + 1 < _adjustedPoints.size() ? p.ContactSideType()
                                                                                 : Grid::ContactSideType::Left);
                stored.PointItems.push_back(p.DadItem ? p.DadItem->IdModel().Id().ToString() : std::string());
            }
            stored.AttachToId = _draggedPoints.front().DadItem->IdModel().Id();
            // A null result is kept too, so after a failed purchase LastBought() no longer returns
            // the earlier rope.
            _lastBought = _s.Ropes.Buy(stored);
            if (!_lastBought) engine::Log::Warning("The sketched rope could not be built");
        } else {
            _s.Errors.Set(Dad::ErrorType::NotEnoughMoney, App::Translation::__("NotEnoughMoney"));
        }
    }
    ClearSketch();
    _ending = false;
    // When HandleHide started this, hiding is already under way and must not be asked for again.
    if (!_hiding) Hide();
}

// Switches both categories off because a sketch can end at either step. The line pointer is nulled
// so that a second call, or RedrawSketch, does not touch the destroyed line.
void RopeCreatorController::ClearSketch() {
    _draggedPoints.clear();
    _adjustedPoints.clear();
    SetCategoryActive(CranePartCategory::LiftingEngine, false);
    SetCategoryActive(CranePartCategory::RotatingWheel, false);
    if (_ropeSketchView) _ropeSketchView->Owner().Destroy();
    _ropeSketchView = nullptr;
}

void RopeCreatorController::HandleHide() {
    SetCategoryActive(CranePartCategory::LiftingEngine, false);
    SetCategoryActive(CranePartCategory::RotatingWheel, false);
    // A sketch in progress is finished, not thrown away, when the creator hides.
    _hiding = true;
    if (IsDrag() && !_ending) EndDrag();
    _hiding = false;
    ClearSketch();
    if (_priceUi) _priceUi->Owner().Destroy();
    _priceUi = nullptr;
}

}  // namespace Rope
