/*
 * Raises signals whose handlers record their calls, then checks who ran and in what order.
 * Handlers change the subscriber list while a raise is running: a removal counts at once, an
 * addition only from the next raise. A Subscription is the handle that ends its handler, and it
 * may outlive the signal.
 */
#include "engine/core/signal.hpp"

#include <gtest/gtest.h>

using engine::Signal;
using engine::Subscription;

TEST(Signal, RunsSubscribersInOrderAndStopsAfterReset) {
    Signal<int> s;
    std::vector<int> seen;
    // Each entry holds the raised value and the subscriber's number: 1 gives 11 and 12, and 2
    // gives only 22 once the first has been reset.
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
    // Declared before the handlers, so that the first one can capture both by reference, although
    // b is assigned only after it.
    Subscription a, b;
    a = s.Subscribe([&] {
        ++first;
        a.Reset();
        b.Reset();
    });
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

TEST(Signal, HandlersAddedDuringARaiseWaitForTheNextOneWithFewOrManySubscribers) {
    // Up to eight subscribers are copied on the stack, more into a list: both run over the list as it was.
    for (int count : {1, 8, 9, 20}) {
        Signal<> s;
        std::vector<Subscription> subs;
        int calls = 0, added = 0;
        for (int i = 0; i < count; ++i)
            subs.push_back(s.Subscribe([&] {
                ++calls;
                s.SubscribeForever([&] { ++added; });
            }));
        s();
        EXPECT_EQ(calls, count) << count;
        EXPECT_EQ(added, 0) << count << ": new handlers do not run in the raise that added them";
        // With 8 subscribers the first raise adds 8 handlers. This one calls the 8 originals
        // again, 16 in all, and the 8 added before, while the 8 it adds itself wait.
        s();
        EXPECT_EQ(calls, 2 * count) << count;
        EXPECT_EQ(added, count) << count;
    }
}
