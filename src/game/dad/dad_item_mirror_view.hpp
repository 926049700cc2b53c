// Mirrors a part's work body along its work axis: the X view negates the x scale, the Y view the y scale, both
// from the scale the body had when the view was built, so mirroring twice restores it exactly.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_view.hpp"

namespace Dad {

class DadItemView;
class DadItemMirrorModel;

class ADadItemMirrorView : public engine::Component, public Core::IView {
public:
    void Construct(DadItemMirrorModel& mirror);
    void OnDestroy() override { _onMirrored.Reset(); }

protected:
    explicit ADadItemMirrorView(DadItemView& view);
    // The work body's scale for the flag.
    virtual engine::Vec3 MirroredScale(engine::Vec3 origin, bool isMirrored) const = 0;

private:
    DadItemView& _view;
    engine::Vec3 _originScale;
    engine::Subscription _onMirrored;
};

class DadItemMirrorXView : public ADadItemMirrorView {
public:
    explicit DadItemMirrorXView(DadItemView& view) : ADadItemMirrorView(view) {}

protected:
    engine::Vec3 MirroredScale(engine::Vec3 o, bool m) const override { return {m ? -o.x : o.x, o.y, o.z}; }
};

class DadItemMirrorYView : public ADadItemMirrorView {
public:
    explicit DadItemMirrorYView(DadItemView& view) : ADadItemMirrorView(view) {}

protected:
    engine::Vec3 MirroredScale(engine::Vec3 o, bool m) const override { return {o.x, m ? -o.y : o.y, o.z}; }
};

}  // namespace Dad
