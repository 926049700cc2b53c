// Views that fade their object out after a delay and then, by default, destroy it (broken cargo pieces).
#pragma once
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace Core {

// Fades the object's renderer to transparent once its start delay is over. OnStart calls
// MakeFadeOut directly or through a scene sequence, the subclass picks the renderer type, and
// FadeRenderer runs the tween. DelayTime is read at start and FadeOutTime when the fade begins, so
// later changes to them have no effect.
class AFadeOutView : public engine::Component {
public:
    float FadeOutTime = 1;
    float DelayTime = 0;
    bool DestroyOnFadeOut = true;
    void OnStart() override {
        if (DelayTime > 0)
            Owner().GetScene().Sequences().Start(
                &Owner(), engine::Sequence().WaitSeconds(DelayTime).Then([this] { MakeFadeOut(); }));
        else
            MakeFadeOut();
    }

protected:
    virtual void MakeFadeOut() = 0;
    template <typename TRenderer>
    void FadeRenderer() {
        auto* r = Owner().GetComponent<TRenderer>();
        // Without such a renderer no tween starts, so the completion step that destroys the object
        // does not run either.
        if (!r) return;
        engine::Color from = r->GetColor();
        // Only alpha moves: a start of 0.4 goes from 0.4 to 0.
        engine::Color to = from;
        to.a = 0;
        Owner()
            .GetScene()
            .GetTweens()
            .FromTo(from, to, FadeOutTime, [r](engine::Color c) { r->SetColor(c); })
            .SetTarget(&Owner())
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] {
                if (DestroyOnFadeOut) Owner().Destroy();
            });
    }
};

class SpriteFadeOutView : public AFadeOutView {
protected:
    void MakeFadeOut() override { FadeRenderer<engine::SpriteRenderer>(); }
};

class MeshFadeOutView : public AFadeOutView {
protected:
    void MakeFadeOut() override { FadeRenderer<engine::MeshRenderer>(); }
};

}  // namespace Core
