/*
 * Builds live ropes from their settings and takes them down when they die. The constructor
 * prepares one maker per catalogue template, Create picks the maker by kind, and Build joins
 * controller, entity and view, then subscribes to the rope's death. That signal leads to
 * OnRopeDie, which destroys the entity and moves the controller from the repository to the dead
 * list.
 */
#include "game/rope/ropes_factory.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/rope/i_rope_hook_factory.hpp"
#include "game/rope/rope_strength_controller.hpp"
#include "game/rope/rope_view.hpp"

namespace Rope {

namespace {
// Repacks the settings as the stored record that the controller is given. The scene type, the
// broken and minified flags are not carried over.
Storage::DadRope StoredOf(const RopeSettings& s) {
    Storage::DadRope r;
    r.RopeType = int(s.RopeType);
    r.CellPoints = s.CellPoints;
    r.ContactSideTypes = s.ContactSideTypes;
    r.PointItems = s.PointItemsIds;
    r.AttachToId = s.AttachToId;
    return r;
}
}  // namespace

RopesFactory::RopesFactory(Services services) : _s(std::move(services)) {
    _s.Catalogue.Go([this](RopeTemplate& t) {
        // The maker keeps this address, so the catalogue must outlive the factory. If two
        // templates shared a kind, the later one would replace the earlier maker.
        const RopeTemplate* origin = &t;
        _makers[t.RopeType] = [this, origin](const RopeSettings& s) { return Build(*origin, s); };
    });
}

RopesFactory::~RopesFactory() = default;

RopeController* RopesFactory::Create(const RopeSettings& settings) {
    auto it = _makers.find(settings.RopeType);
    if (it == _makers.end()) {
        engine::Log::Warning("There are no factory for {0} at {1}!!!", ToString(settings.RopeType), "RopesFactory");
        return nullptr;
    }
    return it->second(settings);
}

RopeController* RopesFactory::Build(const RopeTemplate& origin, const RopeSettings& settings) {
    const int64_t frame = engine::Time().FrameCount;
    // Dead ropes are let go only here: one that died in frame 10 is held until the first Build in
    // frame 11 or later.
    std::erase_if(_dead, [frame](const auto& dead) { return dead.first < frame; });
    auto rope = std::make_shared<RopeController>(origin, settings, StoredOf(settings));
    engine::Entity& e =
        _s.Scene.CreateEntity(std::string(settings.CreateBroken ? "Rope piece " : "Rope ") + ToString(origin.RopeType));
    auto& view = e.AddComponent<RopeView>(origin, settings, _s.Grid);
    view.Generate();
    rope->SetView(&view);
    // Taken before the move below empties the shared pointer; it stays usable because the
    // repository now owns the rope.
    RopeController* r = rope.get();
    _s.Ropes.Add(std::move(rope));
    _onDie[r] = r->OnDie.Subscribe([this, r](Core::DeathReason) { OnRopeDie(*r); });
    if (_s.Hooks && view.Hook()) _s.Hooks->Create(*view.Hook(), *r);
    // Slings (minified) do not break by themselves: the rope above them carries the same load and goes first.
    if (settings.SceneType == App::SceneType::Construction && !settings.CreateBroken && !settings.IsMinified) {
        // The controller receives this factory along with the break settings, so the factory must
        // outlive the component.
        RopeStrengthController::Services strength{this, _s.Observer, _s.Effects, _s.BreakCount};
        if (_s.Clock)
            e.AddComponent<RopeStrengthController>(*r, view, std::move(strength), *_s.Clock);
        else
            e.AddComponent<RopeStrengthController>(*r, view, std::move(strength));
    }
    return r;
}

void RopesFactory::OnRopeDie(RopeController& rope) {
    // The entity goes first and the rope's view pointer is cleared straight after, so later code
    // cannot reach the destroyed view through the rope.
    if (RopeView* view = rope.View()) view->Owner().Destroy();
    rope.SetView(nullptr);
    // Kept until later: this runs inside the rope's own Die, which still touches the rope after its handlers.
    if (auto kept = _s.Ropes.Remove(rope)) _dead.emplace_back(engine::Time().FrameCount, std::move(kept));
    _onDie.erase(&rope);
}

}  // namespace Rope
