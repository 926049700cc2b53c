#include "engine/core/signal.hpp"

#include <gtest/gtest.h>

using engine::Signal;
using engine::Subscription;

TEST(Signal, RunsSubscribersInOrderAndStopsAfterReset) {
    Signal<int> s;
    std::vector<int> seen;
    Subscription a = s.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    Subscription b = s.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    s(1);
    a.Reset();
    s(2);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 22}));
}

TEST(Signal, HandlerMayUnsubscribeItselfAndOthersDuringRaise) {
    Signal<> s;
    int first = 0, second = 0;
    Subscription a, b;
    a = s.Subscribe([&] { ++first; a.Reset(); b.Reset(); });
    b = s.Subscribe([&] { ++second; });
    s();
    s();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // unsubscribed before its turn in the same raise
}

TEST(Signal, SubscriptionOutlivingSignalIsHarmless) {
    Subscription sub;
    {
        Signal<> s;
        sub = s.Subscribe([] {});
    }
    sub.Reset();
    SUCCEED();
}
