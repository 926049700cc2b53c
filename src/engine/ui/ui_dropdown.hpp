// A drop-down list of choices (the language picker); the choice can be set from code without an event.
#pragma once
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiDropdown : public UiWidget {
public:
    explicit UiDropdown(std::vector<std::string> options = {}, int selected = 0);

    // Reference pixels; 0 takes the width left on the line.
    float Width = 0.f;
    bool Enabled = true;

    const std::vector<std::string>& Options() const { return _options; }
    // Keeps the selection when it is still in range, else selects the first choice (or none when empty).
    void SetOptions(std::vector<std::string> options);
    // -1 when there are no choices.
    int Selected() const { return _selected; }
    const std::string& SelectedText() const;
    // Out-of-range indices are ignored; raises OnChanged when the choice changes.
    void SetSelected(int index);
    void SetSelectedWithoutNotify(int index);
    Signal<int> OnChanged;

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    std::vector<std::string> _options;
    int _selected = -1;
};

}  // namespace engine
