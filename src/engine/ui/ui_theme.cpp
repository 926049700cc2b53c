/*
 * Turns the shared palette into ImGui style values and measures how well one colour reads on
 * another. The contrast path blends a translucent background over a backdrop, reduces each colour
 * to one luminance and compares the two. The style path is separate: it overwrites fields of the
 * current ImGui context and keeps no state here.
 */
#include "engine/ui/ui_theme.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
ImVec4 V(Color c) { return {c.r, c.g, c.b, c.a}; }

// Undoes the sRGB curve so that channels can be weighted as linear light, with a straight segment
// near black. A channel of 0.5 becomes about 0.214.
float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// Taking the larger luminance on top makes the argument order irrelevant. The 0.05 keeps black
// from dividing by zero: white on black gives 1.05 / 0.05 = 21.
float Ratio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }
Color Over(Color top, Color under) {
    const float a = Clamp01(top.a);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
}  // namespace

float ContrastRatio(Color text, Color background) {
    const float t = Luminance(text);
    // The alpha of the text colour plays no part; only the background is blended.
    if (background.a >= 1.f) return Ratio(t, Luminance(background));
    return std::min(Ratio(t, Luminance(Over(background, {0, 0, 0, 1}))),
                    Ratio(t, Luminance(Over(background, {1, 1, 1, 1}))));
}

void ApplyGameTheme() {
    // ImGui::GetStyle needs a current context, so a call made before one exists changes nothing
    // and has to be repeated later.
    if (!ImGui::GetCurrentContext()) return;
    ImGuiStyle& st = ImGui::GetStyle();
    // These are plain assignments with no scale factor applied, so a later call replaces any
    // scaling done to these fields in between.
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
    // About a third of the way to the accent: red goes from 56 toward 247 and lands near 123.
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
