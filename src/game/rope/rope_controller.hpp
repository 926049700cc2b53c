// One live rope: its stored record, what it was built from, and its price.
#pragma once
#include "game/core/a_death_controller.hpp"
#include "game/rope/rope_price.hpp"
#include "game/rope/rope_settings.hpp"
#include "game/rope/rope_template.hpp"
#include "game/storage/dad_rope.hpp"

namespace Rope {

class RopeView;

class RopeController : public Core::ADeathController {
public:
    RopeController(const RopeTemplate& origin, RopeSettings settings, Storage::DadRope stored)
        : _origin(origin), _settings(std::move(settings)), _stored(std::move(stored)) {}

    static float GetPrice(const std::vector<engine::Vec2Int>& cellPoints, float initPrice) {
        return ::Rope::GetPrice(cellPoints, initPrice);
    }
    float GetPrice() const { return GetPrice(_settings.CellPoints, _origin.InitPrice); }

    const RopeSettings& Settings() const { return _settings; }
    const RopeTemplate& Origin() const { return _origin; }
    // The rope as the design stores it, kept exactly as read or bought.
    const Storage::DadRope& Stored() const { return _stored; }
    RopeView* View() const { return _view; }
    void SetView(RopeView* view) { _view = view; }

private:
    const RopeTemplate& _origin;
    RopeSettings _settings;
    Storage::DadRope _stored;
    RopeView* _view = nullptr;
};

}  // namespace Rope
