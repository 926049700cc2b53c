/*
 * Shows the chosen option on a tappable bar and lists the options in an ImGui popup below it. The
 * setters and DrawContent share _options and _selected, and keep _selected at -1 for an empty list
 * or at a valid index otherwise, which SelectedText relies on when it indexes. SetSelected raises
 * OnChanged directly, while a pick in the popup hands the event to Post.
 */
#include "engine/ui/ui_dropdown.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_theme.hpp"

namespace engine {

UiDropdown::UiDropdown(std::vector<std::string> options, int selected) {
    // The options come first because the index is checked against them; an index out of range then
    // leaves the first choice selected.
    SetOptions(std::move(options));
    SetSelectedWithoutNotify(selected);
}

void UiDropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    if (_options.empty())
        _selected = -1;
    else if (_selected < 0 || _selected >= int(_options.size()))
        _selected = 0;
}

const std::string& UiDropdown::SelectedText() const {
    // The method returns a reference, so the empty text needs an object that outlives the call.
    static const std::string none;
    return _selected >= 0 ? _options[size_t(_selected)] : none;
}

void UiDropdown::SetSelected(int index) {
    if (index < 0 || index >= int(_options.size()) || index == _selected) return;
    _selected = index;
    OnChanged(index);
}

void UiDropdown::SetSelectedWithoutNotify(int index) {
    if (index >= 0 && index < int(_options.size())) _selected = index;
}

Vec2 UiDropdown::Measure(float available) const {
    const float s = Ui::ScaleFactor();
    float w = Width > 0.f ? Width * s : available;
    if (w <= 0.f) {
        // With neither a set width nor room on the line, the widest option decides, plus space for
        // the padding and the arrow.
        for (auto& o : _options) w = std::max(w, Ui::TextSize(UiFont::Regular, o).x);
        w += 80.f * s;
    }
    return {std::max(w, UiTheme::MinTouch * 2 * s), std::max(UiTheme::MinTouch, 56.f) * s};
}

void UiDropdown::DrawContent(const UiRect& rect) {
    const float s = Ui::ScaleFactor();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // An empty list disables the bar too, so a popup without choices cannot be opened.
    ImGui::BeginDisabled(!Enabled || _options.empty());
    const bool tapped = ImGui::InvisibleButton("##dropdown", ImVec2(rect.Width(), rect.Height()));
    const bool hovered = ImGui::IsItemHovered();
    ImGui::EndDisabled();
    if (tapped) ImGui::OpenPopup("##choices");

    const bool open = ImGui::IsPopupOpen("##choices");
    const float rounding = UiTheme::ControlRounding * s;
    UiDraw::RoundedRect(dl, rect, UiDraw::Col(hovered || open ? UiTheme::SurfaceHover : UiTheme::Surface), rounding);
    ImFont* f = Ui::Font(UiFont::Regular);
    const float size = f ? f->FontSize * s : 0.f;
    const float arrowW = rect.Height();
    UiDraw::Text(dl, UiFont::Regular, size, {SelectedText()},
                 {{rect.Min.x + 18 * s, rect.Min.y}, {rect.Max.x - arrowW, rect.Max.y}}, UiAlign::Start, UiTheme::Text,
                 true);
    UiDraw::ArrowHead(dl, {{rect.Max.x - arrowW, rect.Min.y}, rect.Max}, open ? UiDraw::Arrow::Up : UiDraw::Arrow::Down,
                      UiTheme::Accent);

    // Position and size limits apply to the next window begun, so they have to precede BeginPopup.
    // The list is as wide as the bar and scrolls beyond its height limit.
    ImGui::SetNextWindowPos(ImVec2(rect.Min.x, rect.Max.y + 6 * s));
    ImGui::SetNextWindowSizeConstraints(ImVec2(rect.Width(), 0), ImVec2(rect.Width(), 420 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8 * s, 8 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_PopupRounding, rounding);
    if (ImGui::BeginPopup("##choices")) {
        ImGui::SetWindowFontScale(s);
        for (int i = 0; i < int(_options.size()); ++i) {
            // The index in the ID keeps options with equal text apart.
            ImGui::PushID(i);
            const bool chosen = i == _selected;
            if (ImGui::Selectable(_options[size_t(i)].c_str(), chosen, 0, ImVec2(0, UiTheme::MinTouch * s))) {
                // Picking the current choice only closes the list and raises no event.
                if (!chosen) {
                    _selected = i;
                    Post([this, i] { OnChanged(i); });
                }
                ImGui::CloseCurrentPopup();
            }
            ImGui::PopID();
        }
        ImGui::EndPopup();
    }
    // Stands outside the popup's block because both variables are pushed even while the list is
    // closed.
    ImGui::PopStyleVar(2);
}

}  // namespace engine
