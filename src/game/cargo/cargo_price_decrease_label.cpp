/*
 * Creates a text object at the given point and lets a tween raise and fade it until it destroys
 * itself. Show only builds the object; the animation begins in OnStart, so the caller has nothing
 * to update or clean up.
 */
#include "game/cargo/cargo_price_decrease_label.hpp"

#include "engine/render/world_text.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"
#include "game/config/config_model.hpp"

namespace Cargo {

std::string CargoPriceDecreaseLabel::TextOf(float loss) { return "-" + Config::ConfigModel::Money::FormatMoney2(loss); }

CargoPriceDecreaseLabel& CargoPriceDecreaseLabel::Show(engine::Scene& scene, engine::Vec3 at, float loss) {
    engine::Entity& e = scene.CreateEntity("CargoPriceDecrease");
    e.GetTransform().SetPosition(at);
    auto& text = e.AddComponent<engine::WorldText>(TextOf(loss));
    text.SetHeight(0.45f);
    text.SetFont(engine::TextFont::Bold);
    text.SetColor(engine::Color::FromRgb8(232, 72, 56));
    return e.AddComponent<CargoPriceDecreaseLabel>(at);
}

void CargoPriceDecreaseLabel::OnStart() {
    auto* text = Owner().GetComponent<engine::WorldText>();
    Owner()
        .GetScene()
        .GetTweens()
        .FromTo(0.f, 1.f, kLifeTime,
                [this, text](float t) {
                    // Computed from the fixed start _at, so steps do not accumulate. OutQuad makes
                    // t 0.75 at half the life time: the label has then risen 0.9 of its 1.2 units
                    // and its alpha is 1 - 0.5625 = 0.4375.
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

}  // namespace Cargo
