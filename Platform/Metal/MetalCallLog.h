#pragma once
// The one log of every call made on the Metal layer, in call order, one line a call, e.g.
//   "encoder#7 drawIndexedPrimitives type=3 count=6 buffer#4 offset=0"
// Objects are named by kind and a number handed out at creation; Reset restarts the numbers, so a
// test that resets first gets the same names every run. Thread-safe: completion handlers record
// from the layer's completion thread.
#include <string>
#include <vector>

namespace MetalCallLog
{
// Appends one line (printf-style).
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Empties the log and restarts object numbering at 1.
void Reset();
// A copy of the lines so far.
std::vector<std::string> Lines();
// The lines that contain `part`, in order.
std::vector<std::string> LinesContaining(const std::string& part);
// The next object number.
int NextObjectNumber();
} // namespace MetalCallLog
