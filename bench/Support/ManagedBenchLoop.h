#pragma once
// Benchmarks that time managed loops: each iteration invokes one static C# method that makes
// callsPerRun calls, so one item is one call. Main thread, inside a started runtime.
#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"

// Stops the benchmark with an error when the loop throws.
void RunManagedLoop(benchmark::State& state, MonoMethod* loop, void** arguments, int callsPerRun);
// The result of the class's static parameterless method; null when it is missing or throws.
MonoObject* InvokeStatic(MonoClass* klass, const char* name);
