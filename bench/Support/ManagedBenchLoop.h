#pragma once
// Benchmarks that time managed loops: each iteration invokes one static C# method that makes
// callsPerRun calls, so one item is one call. Main thread, inside a started runtime.
#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"

// Stops the benchmark with an error when the loop throws.
void RunManagedLoop(benchmark::State& state, MonoMethod* loop, void** arguments, int callsPerRun);
// The result of the class's static parameterless method; null when it is missing or throws.
MonoObject* InvokeStatic(MonoClass* klass, const char* name);

// For the loops below: a static C# method taking one int, the number of frames (or passes) to run.
// Seconds one block of frames takes; negative when the loop throws.
double TimeManagedFrames(MonoMethod* loop, int frames);
// Managed bytes the collector hands out while the loop runs that many frames; size_t(-1) when it throws.
size_t ManagedBytesAllocated(MonoMethod* loop, int frames);
// Blocks of framesPerBlock frames of `measured` and `baseline` in turn, the order swapped every
// iteration, so both see the same machine load; one item = one frame of each. Returns the measured
// time over the baseline time (0 when a loop threw, which also stops the benchmark with an error).
double RunManagedLoopsInTurn(benchmark::State& state, MonoMethod* measured, MonoMethod* baseline, int framesPerBlock);
