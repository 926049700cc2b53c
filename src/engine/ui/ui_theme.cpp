#include "engine/ui/ui_theme.hpp"

#include <imgui.h>

namespace engine {

namespace {
ImVec4 V(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void ApplyGameTheme() {
    if (!ImGui::GetCurrentContext()) return;
    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowRounding = UiTheme::PanelRounding;
    st.ChildRounding = UiTheme::ControlRounding;
    st.FrameRounding = UiTheme::ControlRounding;
    st.PopupRounding = UiTheme::ControlRounding;
    st.GrabRounding = UiTheme::ControlRounding;
    st.ScrollbarRounding = UiTheme::ControlRounding;
    st.TabRounding = UiTheme::ControlRounding;
    st.WindowPadding = ImVec2(UiTheme::Padding, UiTheme::Padding);
    st.FramePadding = ImVec2(16, 12);
    st.ItemSpacing = ImVec2(UiTheme::Spacing, UiTheme::Spacing);
    st.ItemInnerSpacing = ImVec2(10, 8);
    st.TouchExtraPadding = ImVec2(0, 0);
    st.ScrollbarSize = 14.f;
    st.GrabMinSize = 28.f;
    st.WindowBorderSize = 0.f;
    st.ChildBorderSize = 0.f;
    st.PopupBorderSize = 0.f;
    st.FrameBorderSize = 0.f;
    st.AntiAliasedFill = true;
    st.AntiAliasedLines = true;

    ImVec4* c = st.Colors;
    c[ImGuiCol_Text] = V(UiTheme::Text);
    c[ImGuiCol_TextDisabled] = V(UiTheme::TextMuted);
    c[ImGuiCol_WindowBg] = V(UiTheme::Panel);
    c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_PopupBg] = V(UiTheme::Surface);
    c[ImGuiCol_Border] = V(UiTheme::PanelEdge);
    c[ImGuiCol_FrameBg] = V(UiTheme::Surface);
    c[ImGuiCol_FrameBgHovered] = V(UiTheme::SurfaceHover);
    c[ImGuiCol_FrameBgActive] = V(UiTheme::SurfaceHover);
    c[ImGuiCol_Button] = V(UiTheme::Accent);
    c[ImGuiCol_ButtonHovered] = V(UiTheme::AccentHover);
    c[ImGuiCol_ButtonActive] = V(UiTheme::AccentPressed);
    c[ImGuiCol_Header] = V(UiTheme::SurfaceHover);
    c[ImGuiCol_HeaderHovered] = V(Color::Lerp(UiTheme::SurfaceHover, UiTheme::Accent, 0.35f));
    c[ImGuiCol_HeaderActive] = V(UiTheme::AccentPressed);
    c[ImGuiCol_CheckMark] = V(UiTheme::Accent);
    c[ImGuiCol_SliderGrab] = V(UiTheme::Accent);
    c[ImGuiCol_SliderGrabActive] = V(UiTheme::AccentHover);
    c[ImGuiCol_PlotHistogram] = V(UiTheme::Accent);
    c[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_ScrollbarGrab] = V(UiTheme::SurfaceHover);
    c[ImGuiCol_ScrollbarGrabHovered] = V(UiTheme::TextMuted);
    c[ImGuiCol_ScrollbarGrabActive] = V(UiTheme::Accent);
    c[ImGuiCol_Separator] = V(UiTheme::PanelEdge);
    c[ImGuiCol_TitleBg] = V(UiTheme::Panel);
    c[ImGuiCol_TitleBgActive] = V(UiTheme::Surface);
    c[ImGuiCol_ModalWindowDimBg] = V(UiTheme::Dim);
}

}  // namespace engine
