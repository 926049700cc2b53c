// A prompt standing in the world: a message with optional close and action buttons that rises a little, waits,
// then flies up while fading and destroys itself.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scheduler.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_row.hpp"
#include "engine/ui/ui_text.hpp"

namespace Ui {

class FlyingPromptView : public engine::Component {
public:
    struct Settings {
        engine::Vec3 Pos{};
        std::string Msg;
        // Seconds before it flies out: 0 at once, below 0 only when closed.
        float Delay = 0;
        // Message box width in reference pixels; 0 keeps the designed width.
        float Width = 0;
        std::string BtnTxt;
        std::function<void()> BtnClb;
    };

    static constexpr float kDesignedWidth = 380.f;
    static constexpr float kRise = 2.f;  // world units, over kRiseTime
    static constexpr float kRiseTime = 1.f;
    static constexpr float kFlyOutRise = 15.f;  // world units, over FadeTime
    static constexpr float kFadedAlpha = 0.25f;

    explicit FlyingPromptView(bool withCloseBtn = true);

    void Construct(const Settings& settings);

    engine::Signal<> OnClick;
    engine::Signal<> OnFlyOut;

    void Reposition(engine::Vec3 position);
    void SetMsg(const std::string& msg);
    void FlyOut();
    void SetWordWrapping(bool wrap) { _msgTxt->Wrap = wrap; }

    const std::string& Msg() const { return _msgTxt->Text; }
    bool IsFlyingOut() const { return _flyingOut; }
    bool HasActionBtn() const { return _actionBtn != nullptr; }
    engine::UiButton* ActionBtn() { return _actionBtn; }
    engine::UiButton* CloseBtn() { return _closeBtn; }
    engine::UiPanel& Panel() { return _panel; }
    // The close button's press, as a tap on it does.
    void Close();

    void OnStart() override;
    void OnDestroy() override;
    void OnGui() override;

private:
    engine::TweenHandle MoveUp(float distance, float duration);

    engine::UiPanel _panel;
    engine::UiText* _msgTxt = nullptr;       // owned by _panel
    engine::UiButton* _closeBtn = nullptr;   // owned by _panel
    engine::UiRow* _actionRow = nullptr;     // owned by _panel
    engine::UiButton* _actionBtn = nullptr;  // owned by _actionRow
    float _delay = 0;
    bool _flyingOut = false;
    engine::SequenceHandle _pendingFlyOut;
    engine::TweenHandle _rise;
    engine::Subscription _onClose, _onAction;
};

}  // namespace Ui
