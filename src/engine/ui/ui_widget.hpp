// The base of the retained widgets: each keeps its own state between frames and draws itself through ImGui
// inside a panel, flowing below the previous widget, beside it, or at a set position.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

enum class UiAlign { Start, Center, End };

class UiWidget {
public:
    UiWidget();
    virtual ~UiWidget() = default;
    UiWidget(const UiWidget&) = delete;
    UiWidget& operator=(const UiWidget&) = delete;

    bool Visible = true;
    float Alpha = 1.f;
    // Top-left inside the parent's content, in reference pixels; unset flows after the previous widget.
    std::optional<Vec2> Position;
    // Continues the row of the previous widget instead of starting a new line.
    bool SameLine = false;
    // Horizontal placement of a flowing widget in the width left on its line.
    UiAlign Align = UiAlign::Start;

    // Draws at the cursor of the current ImGui window (a panel, a scroll list or a row).
    void Draw();
    // Draws into a given screen rectangle (containers place their children with it).
    void DrawIn(const UiRect& rect);
    // Size in screen pixels this widget wants, given `available` width (inside a UI frame).
    virtual Vec2 Measure(float available) const = 0;
    // Where it was drawn last (screen pixels); empty before the first draw.
    const UiRect& LastRect() const { return _lastRect; }

protected:
    // Draws the content into `rect` with the cursor at its top-left; submits one ImGui item of the rect's size.
    virtual void DrawContent(const UiRect& rect) = 0;
    // Runs `fn` after this frame's UI is drawn, unless this widget is gone by then.
    void Post(std::function<void()> fn);
    // Submits `rect` as the widget's one item (for DrawContent that only drew pictures), so the flow and the
    // panel's size account for it.
    static void Reserve(const UiRect& rect);
    // Submits `rect` as an item that takes the pointer; true while the pointer is over it, even while another
    // item holds the pointer (a drag passing over).
    bool HitArea(const UiRect& rect);
    int Id() const { return _id; }

private:
    int _id;
    UiRect _lastRect;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Widgets owned by a panel, row or list, drawn in order.
class UiWidgetList {
public:
    template <typename T, typename... A>
    T& Add(A&&... args) {
        auto w = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *w;
        _items.push_back(std::move(w));
        return ref;
    }
    // Removes one widget (false when it is not in the list).
    bool Remove(const UiWidget& widget);
    void Clear() { _items.clear(); }
    size_t Count() const { return _items.size(); }
    UiWidget& At(size_t i) const { return *_items.at(i); }
    const std::vector<std::unique_ptr<UiWidget>>& Items() const { return _items; }

private:
    std::vector<std::unique_ptr<UiWidget>> _items;
};

}  // namespace engine
