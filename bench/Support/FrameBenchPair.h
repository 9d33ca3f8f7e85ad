#pragma once
// Benchmarks that time whole player frames of a started engine with one feature on and off: blocks of
// frames of one side, the two sides in turn (the order swapped every iteration, so both see the same
// machine load) with their ratio, and the managed bytes a block allocates. Main thread.
#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"

// How the in-turn benchmark forms its ratio of the "on" side's time over the "off" side's.
enum class PairRatio
{
    // The sum of all "on" blocks over the sum of all "off" blocks.
    SumOfBlocks,
    // The median of the pairs' ratios: a burst of load from the shared machine lands in one pair, not in
    // the figure.
    MedianOfPairs,
};

struct FramePair
{
    // Puts the screen in one side's state, with any untimed frames that side wants first; false when it
    // could not (a managed call threw or a frame did not run).
    bool (*settle)(bool on);
    // What a one-sided benchmark stops with when settle fails.
    const char* settleError;
    // The counter the in-turn benchmark sets to its ratio.
    const char* counter;
    PairRatio ratio;
    int framesPerBlock;
    // Called before each frame of a block with the block's side; null for nothing.
    void (*beforeFrame)(bool on);
};

struct PairedFrames
{
    // "On" time over "off" time; 0 when the benchmark did not finish.
    double ratio;
    // Seconds of one "off" frame in that run.
    double offFrameSeconds;
};

// The static managed method invoked with one bool; false when it threw.
bool InvokeWithBool(MonoMethod* method, bool value);
// The int the static parameterless managed method answers; -1 when it throws.
int InvokeForInt(MonoMethod* method);

// One block of frames of the side, unsettled and untimed; false when a frame did not run.
bool RunFrameBlock(const FramePair& pair, bool on);
// A benchmark of blocks of one side; one item = one frame.
void RunFrameSide(benchmark::State& state, const FramePair& pair, bool on);
// Blocks of both sides in turn, each settled then timed; one item = one frame of each.
PairedFrames RunFramesInTurn(benchmark::State& state, const FramePair& pair);
// Managed bytes one settled block of the side allocates; size_t(-1) when a frame did not run.
size_t FrameBlockManagedBytes(const FramePair& pair, bool on);

// The arguments taken and the engine started on data with start; false, with a line on stderr, when
// it did not start.
bool StartFrameBench(int argc, char** argv, const std::string& data, bool (*start)(const std::string& data));
// The benchmarks the command line names, reported with their rates.
void RunFrameBenchmarks(int* argc, char** argv);
// "label: ratio (goal <= goal: met)", when the in-turn benchmark ran.
void PrintPairedGoal(const std::string& label, double ratio, double goal);
// The benchmark library and the engine shut down; the process's exit code.
int StopFrameBench();
