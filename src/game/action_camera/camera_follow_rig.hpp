// A follow rig on the stage camera's object: every late tick it eases the camera toward its target plus an
// offset (separately damped on x and y) and gives the camera its lens size. The rig owns the lens: while it runs,
// the camera's orthographic size is the rig's.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/config/config_model.hpp"

namespace engine {
class Camera2D;
class Entity;
class Transform;
}  // namespace engine

namespace ActionCamera {

class CameraFollowRig : public engine::Component {
public:
    struct Settings {
        // Seconds the camera takes to close most of the gap on each axis (about 63 %); 0 follows rigidly.
        engine::Vec2 Damping{0.3f, 0.6f};
        float LensOrthographicSize = Config::ConfigModel::Camera::DefZoom;
    };

    CameraFollowRig() = default;
    explicit CameraFollowRig(Settings settings);

    engine::Transform* Target() const { return _target; }
    // A new target is jumped to on the next late tick instead of glided to. The target is forgotten when its
    // object is destroyed.
    void SetTarget(engine::Transform* target);
    // World-space offset from the target to the point the camera looks at.
    engine::Vec3 TrackedObjectOffset() const { return _offset; }
    void SetTrackedObjectOffset(engine::Vec3 offset);
    engine::Vec2 Damping() const { return _settings.Damping; }
    // Negative or non-finite components are refused (logged).
    void SetDamping(engine::Vec2 damping);
    float LensOrthographicSize() const { return _settings.LensOrthographicSize; }
    // Non-positive or non-finite sizes are refused (logged).
    void SetLensOrthographicSize(float size);

    // The point the camera is heading for; the camera's own position without a target.
    engine::Vec3 TrackedPoint() const;

    void OnAwake() override;
    void OnDestroy() override;
    void LateTick(float dt) override;

private:
    engine::Camera2D* DrivenCamera() const;

    Settings _settings;
    engine::Transform* _target = nullptr;
    engine::Vec3 _offset{};
    bool _snap = false;
    engine::Subscription _onDestroying;
};

}  // namespace ActionCamera
