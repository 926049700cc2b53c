#include "game/app/scene_loader_view.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui_fonts.hpp"
#include "game/app/translation.hpp"

namespace App {

float SceneLoaderView::SliderValue(float progress) { return std::clamp(progress / 0.9f, 0.f, 1.f); }

void SceneLoaderView::Show(std::shared_ptr<engine::LoadOperation> operation) {
    _operation = std::move(operation);
    _visible = true;
    _loadingSlider = _operation ? SliderValue(_operation->Progress()) : 0.f;
}

void SceneLoaderView::Tick(float) {
    if (!_visible || !_operation) return;
    _loadingSlider = SliderValue(_operation->Progress());
    if (_operation->IsDone()) _loadingSlider = 1.f;
}

void SceneLoaderView::OnGui() {
    if (!_visible) return;
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImVec2 size = io.DisplaySize;
    dl->AddRectFilled(ImVec2(0, 0), size, IM_COL32(16, 20, 28, 235));
    float w = std::min(size.x * 0.6f, 720.f), h = 28.f;
    ImVec2 p0((size.x - w) * 0.5f, size.y * 0.62f);
    dl->AddRectFilled(p0, ImVec2(p0.x + w, p0.y + h), IM_COL32(50, 58, 72, 255), h * 0.5f);
    if (_loadingSlider > 0)
        dl->AddRectFilled(p0, ImVec2(p0.x + std::max(h, w * _loadingSlider), p0.y + h), IM_COL32(245, 158, 31, 255),
                          h * 0.5f);
    std::string label = Translation::__("Loading");
    ImFont* font = engine::UiFonts::Get().Bold;
    if (font) {
        ImVec2 ts = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, label.c_str());
        dl->AddText(font, font->FontSize, ImVec2((size.x - ts.x) * 0.5f, p0.y - ts.y - 16),
                    IM_COL32(245, 242, 230, 255), label.c_str());
    }
}

}  // namespace App
