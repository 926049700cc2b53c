// Blinks every sprite of a part green while the part is highlighted (its settings panel is open, a creator or
// the tutorial points at it), and gives each sprite its own colour back when the highlight ends.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/i_view.hpp"

namespace Ui {
class HighlightModel;
}

namespace Dad {

class DadItemView;

class DadItemHighlightView : public engine::Component, public Core::IView {
public:
    explicit DadItemHighlightView(DadItemView& view) : _view(view) {}
    void Construct(Ui::HighlightModel& highlight);
    void OnDestroy() override;

    bool IsBlinking() const;

private:
    void HighlightModel_OnHighlight(bool highlighted);
    void Stop();

    DadItemView& _view;
    // Each sprite's colour from before the first highlight.
    std::vector<engine::Color> _originColors;
    std::vector<engine::TweenHandle> _highlightSeqs;
    engine::Subscription _onHighlight;
};

}  // namespace Dad
