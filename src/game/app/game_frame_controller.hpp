// Pauses and resumes the game through the time scale.
#pragma once

namespace App {

class GameFrameController {
public:
    bool IsPaused() const { return _isPaused; }
    void SetPause(bool isPaused);
    void SwitchPause() { SetPause(!_isPaused); }

private:
    bool _isPaused = false;
    float _timeScale = 0;  // the scale before the first pause; 0 = not remembered yet
};

}  // namespace App
