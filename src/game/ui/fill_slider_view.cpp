/*
 * Shows a slider's value as cached text and glides the slider to new values. The slider's change
 * signal refreshes the cache, which its text callback returns. Both callbacks capture this view,
 * so the destructor removes them.
 */
#include "game/ui/fill_slider_view.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_slider.hpp"

namespace Ui {

FillSliderView::FillSliderView(engine::UiSlider& slider, bool hasFillTxt, bool usePerc, engine::Tweens* tweens)
    : _slider(slider), _usePerc(usePerc), _tweens(tweens) {
    if (!hasFillTxt) return;
    _shown = FillText(_slider.Value());
    _slider.FillText = [this](float) { return _shown; };
    _onChanged = _slider.OnChanged.Subscribe([this](float v) { _shown = FillText(v); });
}

FillSliderView::~FillSliderView() {
    _valueTween.Kill();
    _onChanged.Reset();
    if (_slider.FillText) _slider.FillText = nullptr;
}

engine::Tweens& FillSliderView::Runner() const { return _tweens ? *_tweens : engine::Tweens::Current(); }

std::string FillSliderView::FillText(float value) const {
    if (_usePerc) return engine::UiSlider::PercentText(value);
    return fmt::format("{}", value);
}

void FillSliderView::SetValue(float value) {
    // NaN or infinity is dropped before the running glide is touched, so that glide carries on.
    if (!std::isfinite(value)) return;
    // Two live glides would both write the slider, so the old one ends first.
    _valueTween.Kill();
    engine::UiSlider* slider = &_slider;
    _valueTween = Runner().To<float>([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
                                     value, kValueTweenTime);
}

void FillSliderView::SetMaxValue(float max) {
    _slider.SetMaxValue(max);
    // Refreshed directly, so the text does not depend on the slider raising its change signal
    // here.
    _shown = FillText(_slider.Value());
}

void FillSliderView::SetWholeNumbers(bool whole) {
    _slider.SetWholeNumbers(whole);
    _shown = FillText(_slider.Value());
}

}  // namespace Ui
