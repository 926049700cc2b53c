// The scenery behind a stage, chosen by the map's `_bgType`. `Industrial` is a works seen across the road: three
// bands of flat silhouettes (far hazy blocks and chimneys, factory halls with sawtooth roofs, gas holders and
// tower cranes, and a near row of sheds with lit windows) in the garage's palette, each band following the
// camera by its own share so the far ones seem to drift slowly past.
#pragma once
#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/stage/stage_layout.hpp"

namespace Stage {

class StageBackgroundView : public engine::Component {
public:
    // Below every ground (their tile layers count up from 0).
    static constexpr int kSortingOrder = -1000;

    // How much of the camera's movement each band follows: 1 would pin it to the screen, 0 to the world.
    static constexpr std::array<float, 3> kFollow{0.85f, 0.65f, 0.4f};
    // The camera's height over the horizon at which the bands stand on it: about where it looks at a crane on the
    // road.
    static constexpr float kEyeHeight = 4;

    // `horizon`: the world height the scenery stands on (the road's surface); `left`, `right`: the stretch of
    // world the camera may look at, which every band covers whatever its share.
    StageBackgroundView(BgType type, float horizon, float left, float right);

    BgType Type() const { return _type; }
    // The band objects, far first (empty for `Undefined`).
    const std::vector<engine::Entity*>& Bands() const { return _bands; }
    // Where band `i` stands for a camera at `camera` (world units).
    engine::Vec2 BandOffset(size_t i, engine::Vec2 camera) const;

    void OnAwake() override;
    // Moves the bands with the camera just before the frame is drawn, after every tick has moved the camera.
    void OnRender(engine::RenderContext& ctx) override;

private:
    using Quad = std::array<engine::Vec2, 4>;
    void AddShape(engine::Entity& band, const char* name, engine::Color color, const std::vector<Quad>& quads,
                  int order);
    void BuildIndustrial();

    BgType _type;
    float _horizon, _left, _right;
    std::vector<engine::Entity*> _bands;
};

}  // namespace Stage
