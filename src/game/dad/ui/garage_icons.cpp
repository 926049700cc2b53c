/*
 * Loads an image through the renderer's texture cache, choosing the scale from the image's own
 * size and the size it is shown at.
 */
#include "game/dad/ui/garage_icons.hpp"

#include <algorithm>

#include "engine/app/application.hpp"
#include "engine/render/texture_cache.hpp"

namespace DadUi {

engine::UiTexture GarageIcons::Load(const std::string& path, float shownSize) {
    engine::Application* app = engine::Application::Current();
    if (!app || !app->Renderer() || path.empty()) return {};
    const engine::Vec2Int source = engine::TextureCache::ImageSize(path);
    const float across = float(std::max(1, std::max(source.x, source.y)));
    // Images are only ever scaled up: at interface scale 1, a 64 pixel source shown at 128 gives
    // 2, and a 256 pixel one stays at 1.
    const float pixelScale = std::max(1.f, shownSize * engine::Ui::ScaleFactor() / across);
    auto texture = engine::TextureCache::For(app->Renderer()).Load(path, pixelScale);
    // The cache keeps the texture as long as the renderer lives.
    engine::UiTexture t = engine::UiTexture::FromSdl(texture->Handle);
    if (t.Valid()) t.Size = {float(texture->Size.x), float(texture->Size.y)};
    return t;
}

}  // namespace DadUi
