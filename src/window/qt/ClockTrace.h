#pragma once

#include <QtGlobal>

#include <cstdio>
#include <ctime>
#include <string>

namespace orvanne {

// With ORVANNE_TRACE_CLOCK set, every text the clock label is given goes to standard error
// with the monotonic time it was given at, one line each ("clock-trace <ms> <text>"), so a
// test can watch the running program show each second once. Silent otherwise.
inline void TraceClockText(const std::string& text) {
    static const bool tracing = qEnvironmentVariableIsSet("ORVANNE_TRACE_CLOCK");
    if (!tracing) return;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "clock-trace %lld %s\n",
                 static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000, text.c_str());
    std::fflush(stderr);
}

}  // namespace orvanne
