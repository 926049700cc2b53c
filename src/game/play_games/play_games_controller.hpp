// Stand-in of the cloud-save controller: reports completion with the first-run flag at once.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"

namespace PlayGames {

class PlayGamesController : public engine::IInitializable {
public:
    void Initialize() override;
    bool IsFirstRun() const { return _isFirstRun; }
    engine::Signal<bool> OnLoadComplete;

private:
    bool _isFirstRun = false;
};

}  // namespace PlayGames
