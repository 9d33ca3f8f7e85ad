#pragma once
// Seconds a download still needs at the rate it has had since it started. Any thread.
#include <cstdint>

// Returned while nothing has arrived yet but something remains: no rate is known.
constexpr double kDownloadTimeUnknown = -1.0;

// elapsed = now − startTime (seconds since start-up), at least 0.1 s; 0 once everything expected
// has arrived (or more).
double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime, double now);
// The same against the time since start-up.
double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime);
