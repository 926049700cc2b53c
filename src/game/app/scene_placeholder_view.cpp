#include "game/app/scene_placeholder_view.hpp"

#include <imgui.h>

#include "engine/ui/ui_fonts.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/app/translation.hpp"

namespace App {

void ScenePlaceholderView::OnGui() {
    ImGuiIO& io = ImGui::GetIO();
    ImVec2 size = io.DisplaySize;
    ImDrawList* bg = ImGui::GetBackgroundDrawList();
    // A ground strip and a horizon so the screen reads as a place, not an empty window.
    bg->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(size.x, size.y * 0.72f), IM_COL32(92, 160, 214, 255),
                                IM_COL32(92, 160, 214, 255), IM_COL32(176, 214, 236, 255),
                                IM_COL32(176, 214, 236, 255));
    bg->AddRectFilled(ImVec2(0, size.y * 0.72f), size, IM_COL32(94, 78, 62, 255));
    bg->AddRectFilled(ImVec2(0, size.y * 0.72f), ImVec2(size.x, size.y * 0.72f + 14), IM_COL32(112, 170, 72, 255));

    std::string title = Translation::__(_titleKey);
    ImFont* tf = engine::UiFonts::Get().Title;
    if (tf) {
        ImVec2 ts = tf->CalcTextSizeA(tf->FontSize, FLT_MAX, 0, title.c_str());
        ImVec2 pos((size.x - ts.x) * 0.5f, size.y * 0.16f);
        bg->AddText(tf, tf->FontSize, ImVec2(pos.x + 3, pos.y + 3), IM_COL32(0, 0, 0, 90), title.c_str());
        bg->AddText(tf, tf->FontSize, pos, IM_COL32(255, 255, 255, 255), title.c_str());
    }
    if (_links.empty()) return;
    float w = 300, h = 64;
    // The window fits its buttons and is centred on the screen by its own middle, whatever the padding.
    ImGui::SetNextWindowPos(ImVec2(size.x * 0.5f, size.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowBgAlpha(0.f);
    ImGui::Begin("##links", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(engine::UiFonts::Get().Bold);
    // Dark type on the orange plates: the theme's light text on them would not read.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(engine::UiTheme::TextOnAccent.r, engine::UiTheme::TextOnAccent.g,
                                                engine::UiTheme::TextOnAccent.b, 1.f));
    for (auto& link : _links) {
        std::string label = Translation::__(link.TextKey) + "##" + link.TextKey;
        if (ImGui::Button(label.c_str(), ImVec2(w, h))) _sceneModel.Load(link.Target);
    }
    ImGui::PopStyleColor();
    ImGui::PopFont();
    ImGui::End();
}

}  // namespace App
