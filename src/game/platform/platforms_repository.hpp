// Every delivery platform of the stage scene, and the one signal the stage flow needs of them: a platform that
// finishes the stage by its fill has filled.
#pragma once
#include <vector>

#include "engine/core/signal.hpp"
#include "game/platform/platform_controller.hpp"

namespace Platform {

class PlatformsRepository {
public:
    void Add(PlatformController& platform) {
        _items.push_back(&platform);
        _subscriptions.push_back(platform.OnFilled.Subscribe([this](PlatformController& p) {
            if (p.GetSettings().FillToFinishStage) OnFinishStage(p);
        }));
    }
    const std::vector<PlatformController*>& All() const { return _items; }

    // A platform with FillToFinishStage reached its threshold (once per platform).
    engine::Signal<PlatformController&> OnFinishStage;

private:
    std::vector<PlatformController*> _items;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Platform
