// Shared by the fuzz harnesses: a quiet log, and a check that stops the run with a readable reason.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace Fuzz {

inline void QuietLog() { engine::Log::SetQuiet(true); }

// A broken property is a crash for the fuzzer: it keeps the input that broke it.
inline void Require(bool holds, const char* what, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace Fuzz
