/*
 * Checks that a keyed factory passes its argument to the function added under the key and returns
 * that function's result, while an unknown key gives null and a log line.
 */
#include "engine/di/keyed_factory.hpp"

#include <gtest/gtest.h>

namespace {

enum class Kind { A = 10, B = 20, Missing = 30 };

TEST(KeyedFactory, DispatchesByKeyAndLogsAKeyWithNoFactory) {
    int made = 0;
    int value = 7;
    // This function turns a key into text for the log: Kind::Missing is 30, which ends the line
    // looked for below.
    engine::KeyedFactory<Kind, int, int> factory([](Kind k) { return std::to_string(int(k)); });
    factory.Add(Kind::A, [&](const int& s) {
        made += s;
        return &value;
    });
    // Capture starts before Create, so that the line it logs can be found afterwards.
    engine::Log::StartCapture();
    engine::Log::SetQuiet(true);
    EXPECT_EQ(factory.Create(Kind::A, 3), &value);
    EXPECT_EQ(factory.Create(Kind::Missing, 3), nullptr);
    EXPECT_TRUE(engine::Log::HasLine("There are no Factory for 30"));
    engine::Log::SetQuiet(false);
    engine::Log::StopCapture();
    EXPECT_EQ(made, 3);
}

}  // namespace
