// Stand-in of the player record: counts openings and the first run. Replaced by the full record.
#pragma once
#include "engine/core/signal.hpp"

namespace Player {

class PlayerModel {
public:
    static PlayerModel FromStore();
    void AddOpening();
    void FirstTimeRun();
    int OpeningCnt() const { return _openingCnt; }
    bool IsFirstTimeRun() const { return _isFirstTimeRun; }

private:
    void Save();
    int _openingCnt = 0;
    bool _isFirstTimeRun = true;
};

}  // namespace Player
