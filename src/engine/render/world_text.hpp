// Text placed in the world: drawn through the UI's background layer (under every panel, over the world),
// projected through the camera and sized in world units so it zooms with the scene.
#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextFont { Regular, Bold, Title };

class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Height of a line in world units before the object's scale.
    float Height() const { return _height; }
    void SetHeight(float h);
    TextAlign Align() const { return _align; }
    void SetAlign(TextAlign a) { _align = a; }
    TextFont Font() const { return _font; }
    void SetFont(TextFont f) { _font = f; }

    // Where the text lands on screen this frame: top-left corner and font size in pixels.
    struct Placement {
        Vec2 TopLeft;
        float FontPixels = 0;
    };
    // Needs a UI frame (the application's); false when there is none or nothing to draw.
    bool Place(const RenderContext& ctx, Placement& out) const;

    void OnRender(RenderContext& ctx) override;

private:
    std::string _text;
    Color _color{1, 1, 1, 1};
    float _height = 0.5f;
    TextAlign _align = TextAlign::Center;
    TextFont _font = TextFont::Regular;
};

}  // namespace engine
