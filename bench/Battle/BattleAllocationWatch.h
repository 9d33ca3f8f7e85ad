#pragma once
// The battle bench's watch over the runtime's managed allocations, through the runtime's profiler: the
// routine handles the engine's starting calls return, the objects made by class (AllocationKinds.h) and,
// when asked, every allocation listed with the method that made it. Main thread only.
//
//   WatchAllocations();            // before the runtime starts
//   CountRoutineHandles(true); ... frames ...; CountRoutineHandles(false);
//   long handles = RoutineHandlesReturned();
#include <cstddef>
#include <functional>
#include <string>

// NORVO_BENCH_ALLOCATIONS=1 asks for the listing (a stack walk each allocation, which slows allocating).
bool AllocationsAsked();
// Before the runtime starts: every allocation reported, and the starting calls' entries and exits
// instrumented. False, with a line on stderr, when the runtime cannot.
bool WatchAllocations();
// Counting the handles the starting calls return, from zero when switched on.
void CountRoutineHandles(bool on);
long RoutineHandlesReturned();
// Counting the objects the main thread makes by class (AllocationKinds.h) while on; those of the
// runtime's other threads meanwhile are tallied apart.
void CountAllocationKinds(bool on);
void ClearOtherThreadAllocations();
// "count (bytes B)" of the objects other threads made while counting since the clear.
std::string OtherThreadAllocationsText();
// The allocations of as many frames as run() ran, most bytes first, with the handles the starting calls
// returned meanwhile (which the listed Coroutine objects match); their bytes.
size_t ListAllocations(const char* what, const std::function<int()>& run);
