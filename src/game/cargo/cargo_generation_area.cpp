/*
 * Makes cargo inside the box of the entity it sits on, through CargoFactory. OnAwake measures the
 * box, and until that has succeeded Tick makes nothing. Tick then waits out the delay, works
 * through the one-time items a batch per tick, and makes periodic items at drawn intervals. Both
 * kinds go through Generate, which draws a kind and a size, asks GetCargoPos for a place and
 * adopts the piece. The timer `_time` serves the delay first and the intervals afterwards.
 */
#include "game/cargo/cargo_generation_area.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_factory.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/config/config_model.hpp"
#include "game/health/helthable_view.hpp"
#include "game/health/surface_responsive_view.hpp"

namespace Cargo {

namespace {
// A range of one value gives exactly that value (a wait of 0 must stay 0, not become a tiny wait).
float Draw(engine::Rng& rng, const Core::MinMaxFloat& range) {
    return range.Min == range.Max ? range.Min : rng.Range(range.Min, range.Max);
}
}  // namespace

CargoGenerationAreaController::CargoGenerationAreaController(CargoFactory& factory, engine::Rng& rng, Settings settings)
    : _factory(factory), _rng(rng), _settings(std::move(settings)) {
    // The first interval is drawn here; later ones are drawn after each periodic piece.
    _freq = Draw(_rng, _settings.GenerationFreq);
}

void CargoGenerationAreaController::OnAwake() {
    auto* box = Owner().GetComponent<engine::BoxCollider>();
    if (!box) {
        // Returning early leaves `_hasArea` unset, and that is what keeps Tick idle.
        engine::Log::Error("Cargo generation area \"{}\" has no box collider to lay cargo in; it makes nothing",
                           Owner().Name());
        return;
    }
    // The area only finds the crane; it must not stop anything.
    box->SetTrigger(true);
    const engine::Vec3 scale = Owner().GetTransform().LocalScale();
    // Box size and offset are in local units, so the scale is applied: a 4 by 1 box on an entity
    // scaled by 2 covers 8 by 2. This is measured once, so later scaling of the entity does not
    // change it.
    _areaSize = {box->Size().x * scale.x, box->Size().y * scale.y};
    _areaOffset = {box->Offset().x * scale.x, box->Offset().y * scale.y};
    _hasArea = true;
}

void CargoGenerationAreaController::OnTriggerEnter(engine::Collider& other) {
    if (!_settings.GenerateOnTrigger) return;
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    // Only a collider on the layer named Crane starts the generation.
    if (world && world->Layers().NameOf(other.Layer()) == Config::TagHelper::Crane) StartTriggerGeneration();
}

void CargoGenerationAreaController::Tick(float dt) {
    if (!_hasArea) return;
    if (_settings.Delay > 0 && !_delayPassed) {
        _time += dt;
        if (_time > _settings.Delay) {
            _delayPassed = true;
            // Cleared so that the first interval is counted from the end of the delay. This tick
            // still returns, so making starts with the next one.
            _time = 0;
        }
        return;
    }
    if (!_oneTimeDone) {
        auto& items = _settings.OneTimeGenerateItems;
        if (items.empty()) {
            _oneTimeDone = true;
        } else {
            // Returns from the whole Tick, so periodic items wait for the crane too as long as
            // one-time items are configured and unfinished.
            if (_settings.GenerateOnTrigger && !_startTriggerGeneration) return;
            // Limits the pieces made in one tick; the rest follow in later ticks.
            for (int attempt = 0; attempt < Config::ConfigModel::Cargo::GenerationOneTimeBatch; ++attempt) {
                if (std::all_of(items.begin(), items.end(), [](const GenerateItemData& d) { return d.IsEmpty(); })) {
                    _oneTimeDone = true;
                    break;
                }
                GenerateItemData& entry = items[size_t(_rng.RangeInt(0, int(items.size())))];
                if (entry.IsEmpty()) continue;  // an exhausted pick wastes the attempt
                Generate(entry);
                // Popped even when Generate returned null, so a kind the catalogue lacks does not
                // hold its place in the list.
                entry.Pop();
            }
        }
    }
    // A drawn interval of 0 turns periodic making off; it does not mean a piece every tick.
    if (_freq > 0 && !_settings.GenerateItems.empty()) {
        // Tested before `dt` is added: with an interval of 2 and ticks of 0.5, starting from 0,
        // the fifth tick makes the piece.
        if (_time >= _freq) {
            auto& items = _settings.GenerateItems;
            Generate(items[size_t(_rng.RangeInt(0, int(items.size())))]);
            _freq = Draw(_rng, _settings.GenerationFreq);
            _time = 0;
        }
        _time += dt;
    }
}

engine::Vec2 CargoGenerationAreaController::GetCargoPos(CargoType type, float size) {
    const engine::Vec2 at = Owner().GetTransform().Position().xy();
    const engine::Vec2 lo = at - _areaSize * 0.5f + _areaOffset;
    const engine::Vec2 hi = at + _areaSize * 0.5f + _areaOffset;
    const float t = _rng.Value01();
    // One draw serves both axes, so the place lies on the line between the area's lower left and
    // upper right corners; 0.5 gives the centre.
    if (!_settings.UniformDistribution) return lo + (hi - lo) * t;
    float w = 0, o = 0;
    if (const CargoTemplate* origin = _factory.Catalogue() ? _factory.Catalogue()->Get(type) : nullptr) {
        const float k = Owner().GetTransform().LocalScale().x * size;
        w = origin->BoxSize.x * k;
        o = origin->Offset.x * k;
    }
    const float x = lo.x + _lastCargoX + w / 2 - o;
    // Carries the row on to the next call. With no offset, a width of 2 and a padding of 0.5, the
    // first piece is centred 1 from the left edge and the next, equally wide, at 2.5 + 1 = 3.5.
    _lastCargoX += w + o + Draw(_rng, Config::ConfigModel::Cargo::GenerationStaticPadding);
    return {x, lo.y + (hi.y - lo.y) * t};
}

// The size is drawn before the place because a row needs the piece's scaled width. Null means that
// the entry has no kinds or the factory could not make the one drawn.
CargoObject* CargoGenerationAreaController::Generate(GenerateItemData& entry) {
    if (entry.CargoTypes.empty()) return nullptr;
    const CargoType type = entry.CargoTypes[size_t(_rng.RangeInt(0, int(entry.CargoTypes.size())))];
    const float size = entry.SizeFluctuation.IsEmpty() ? 1.f : Draw(_rng, entry.SizeFluctuation);
    CargoObject* cargo = _factory.Create(type, GetCargoPos(type, size));
    if (!cargo) return nullptr;
    // The place is in world coordinates, so the world pose is kept when the area becomes the
    // parent.
    cargo->Owner().SetParent(&Owner(), true);
    if (size != 1) cargo->Controller().SetSize(size);
    // 0 is still passed on; a negative time leaves both views with the grace time they were
    // created with.
    if (_settings.DontHurtTime >= 0) {
        // Immune to knocks and their effects alike: a piece dropped into place arrives whole.
        if (auto* s = cargo->Owner().GetComponent<Health::SurfaceResponsiveView>())
            s->SetDontHurtTime(_settings.DontHurtTime);
        if (auto* h = cargo->Owner().GetComponent<Health::HelthableView>()) h->SetDontHurtTime(_settings.DontHurtTime);
    }
    return cargo;
}

}  // namespace Cargo
