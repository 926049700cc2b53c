// Ordered events: subscribers run in subscription order over a snapshot, so a handler may unsubscribe itself.
#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Unsubscribes when reset or destroyed, so a destroyed listener is never called.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : _release(std::move(release)) {}
    Subscription(Subscription&& o) noexcept : _release(std::move(o._release)) { o._release = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _release = std::move(o._release);
            o._release = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (_release) {
            auto r = std::move(_release);
            _release = nullptr;
            r();
        }
    }
    bool Active() const { return static_cast<bool>(_release); }

private:
    std::function<void()> _release;
};

template <typename... Args>
class Signal {
    struct Slot {
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };

public:
    Signal() : _state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn)});
        _state->slots.push_back(slot);
        std::weak_ptr<State> weak = _state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weak, weakSlot] {
            auto st = weak.lock();
            auto sl = weakSlot.lock();
            if (!st || !sl) return;
            sl->alive = false;
            std::erase(st->slots, sl);
        });
    }

    // A subscription that lives as long as the signal (for owners that die with the signal).
    void SubscribeForever(std::function<void(Args...)> fn) {
        _state->slots.push_back(std::make_shared<Slot>(Slot{std::move(fn)}));
    }

    // Handlers run over a copy of the list, so they may subscribe and unsubscribe meanwhile. A short list is
    // copied on the stack: a signal raised every frame allocates nothing.
    void operator()(Args... args) const {
        constexpr size_t kInline = 8;
        const auto& slots = _state->slots;
        if (slots.size() <= kInline) {
            std::array<std::shared_ptr<Slot>, kInline> snapshot;
            const size_t n = slots.size();
            std::copy(slots.begin(), slots.end(), snapshot.begin());
            for (size_t i = 0; i < n; ++i)
                if (snapshot[i]->alive) snapshot[i]->fn(args...);
            return;
        }
        auto snapshot = slots;
        for (auto& s : snapshot)
            if (s->alive) s->fn(args...);
    }
    void Invoke(Args... args) const { (*this)(args...); }
    size_t Count() const { return _state->slots.size(); }
    void Clear() {
        for (auto& s : _state->slots) s->alive = false;
        _state->slots.clear();
    }

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
