// Timed sequences: waits of frames, game seconds, real seconds, the end of the frame or a condition, then calls.
// A sequence dies with its host object, and stops when the host is deactivated.
#pragma once
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace engine {

class Entity;

class Sequence {
public:
    struct Frames {
        int n;
    };
    struct Seconds {
        float s;
    };
    struct RealSeconds {
        float s;
    };
    struct EndOfFrame {};
    struct Until {
        std::function<bool()> pred;
    };
    struct Call {
        std::function<void()> fn;
    };
    using Step = std::variant<Frames, Seconds, RealSeconds, EndOfFrame, Until, Call>;

    // Each step is built in place: pushing a temporary variant that holds a std::function makes GCC 12 warn
    // "maybe-uninitialized" about the alternatives it does not hold.
    Sequence& WaitFrames(int n) {
        _steps.emplace_back(std::in_place_type<Frames>, Frames{n});
        return *this;
    }
    Sequence& WaitSeconds(float s) {
        _steps.emplace_back(std::in_place_type<Seconds>, Seconds{s});
        return *this;
    }
    Sequence& WaitRealSeconds(float s) {
        _steps.emplace_back(std::in_place_type<RealSeconds>, RealSeconds{s});
        return *this;
    }
    Sequence& WaitEndOfFrame() {
        _steps.emplace_back(std::in_place_type<EndOfFrame>);
        return *this;
    }
    Sequence& WaitUntil(std::function<bool()> pred) {
        _steps.emplace_back(std::in_place_type<Until>, Until{std::move(pred)});
        return *this;
    }
    Sequence& Then(std::function<void()> fn) {
        _steps.emplace_back(std::in_place_type<Call>, Call{std::move(fn)});
        return *this;
    }
    const std::vector<Step>& Steps() const { return _steps; }

private:
    std::vector<Step> _steps;
};

class SequenceHandle {
public:
    SequenceHandle() = default;
    void Cancel();
    bool Running() const;

private:
    friend class Scheduler;
    struct Shared {
        bool cancelled = false;
        bool finished = false;
    };
    std::shared_ptr<Shared> _state;
};

class Scheduler {
public:
    // Runs `seq` hosted by `host` (nullptr: lives as long as the scene).
    SequenceHandle Start(Entity* host, Sequence seq);
    void Tick(float dt, float realDt);
    void EndOfFrame();
    void CancelHost(const Entity* host);
    void Clear();
    size_t Count() const { return _running.size(); }

private:
    struct Running {
        Entity* host;
        Sequence seq;
        size_t index = 0;
        float waited = 0;
        int framesWaited = 0;
        std::shared_ptr<SequenceHandle::Shared> state;
    };
    void Advance(Running& r, float dt, float realDt, bool endOfFrame);
    std::vector<std::shared_ptr<Running>> _running;
};

}  // namespace engine
