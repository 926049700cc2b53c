/*
 * Spawns an entity with a bold world text and a component that animates it. Once started, a single
 * tween lifts and fades the label, then destroys the entity, so a reference from Show must not
 * outlive it.
 */
#include "game/platform/flying_prompt.hpp"

#include "engine/render/world_text.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"

namespace Platform {

FlyingPrompt& FlyingPrompt::Show(engine::Scene& scene, engine::Vec3 at, std::string text, engine::Color color) {
    engine::Entity& e = scene.CreateEntity("FlyingPrompt");
    e.GetTransform().SetPosition(at);
    auto& label = e.AddComponent<engine::WorldText>(std::move(text));
    label.SetHeight(0.5f);
    label.SetFont(engine::TextFont::Bold);
    label.SetColor(color);
    return e.AddComponent<FlyingPrompt>(at);
}

void FlyingPrompt::OnStart() {
    auto* text = Owner().GetComponent<engine::WorldText>();
    Owner()
        .GetScene()
        .GetTweens()
        .FromTo(0.f, 1.f, kLifeTime,
                [this, text](float t) {
                    // t arrives already eased: halfway through the life time OutQuad gives 0.75,
                    // so the text has risen 0.9 of 1.2 and its alpha is 1 - 0.5625 = 0.4375.
                    Owner().GetTransform().SetPosition(_at + engine::Vec3{0, kRise * t, 0});
                    if (text) {
                        engine::Color c = text->GetColor();
                        c.a = 1 - t * t;
                        text->SetColor(c);
                    }
                })
        .SetTarget(&Owner())
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] { Owner().Destroy(); });
}

}  // namespace Platform
