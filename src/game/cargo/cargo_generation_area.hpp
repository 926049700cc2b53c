// An area that lays out cargo: batches once at the start (optionally only when the crane arrives), then single
// pieces at random intervals for the rest of the stage. Its box collider is the area; generated pieces become
// its children.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/core/min_max.hpp"

namespace Cargo {

class CargoFactory;
class CargoObject;

class CargoGenerationAreaController : public engine::Component, public engine::IPhysicsReceiver {
public:
    struct GenerateItemData {
        std::vector<CargoType> CargoTypes;
        // Pieces this entry yields in the one-time phase.
        int Cnt = 0;
        // Size factors to draw from; an empty range (min = max = 0) means size 1.
        Core::MinMaxFloat SizeFluctuation{0, 0};
        int Popped = 0;
        bool IsEmpty() const { return Popped >= Cnt; }
        void Pop() { ++Popped; }
    };

    struct Settings {
        // Seconds between periodic pieces; a wait of 0 means no periodic generation.
        Core::MinMaxFloat GenerationFreq{0, 0};
        std::vector<GenerateItemData> GenerateItems;
        std::vector<GenerateItemData> OneTimeGenerateItems;
        // Lay pieces one per slot in a row from the left edge instead of at a random spot.
        bool UniformDistribution = false;
        // Wait for the crane to enter the area before the one-time batches.
        bool GenerateOnTrigger = false;
        float Delay = 0;
        // Collision immunity of generated pieces; below 0 they keep their own.
        float DontHurtTime = -1;
    };

    CargoGenerationAreaController(CargoFactory& factory, engine::Rng& rng, Settings settings);

    void StartTriggerGeneration() { _startTriggerGeneration = true; }
    bool OneTimeDone() const { return _oneTimeDone; }
    const Settings& GetSettings() const { return _settings; }
    // Where the next piece of `type` at `size` goes: a point on the area's diagonal, or the next slot of the row.
    engine::Vec2 GetCargoPos(CargoType type, float size);

    void OnAwake() override;
    void Tick(float dt) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    CargoObject* Generate(GenerateItemData& entry);

    CargoFactory& _factory;
    engine::Rng& _rng;
    Settings _settings;
    float _time = 0;
    float _freq = 0;
    engine::Vec2 _areaSize{};
    engine::Vec2 _areaOffset{};
    bool _hasArea = false;
    bool _oneTimeDone = false;
    float _lastCargoX = 0;
    bool _startTriggerGeneration = false;
    bool _delayPassed = false;
};

}  // namespace Cargo
