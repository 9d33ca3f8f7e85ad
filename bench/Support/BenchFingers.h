#pragma once
// Fingers for the benchmarks whose frames read touches: up to kBenchFingers fingers spread over a 320 x 480
// view, all in one phase, handed to the engine's touch table as the shell hands them, then an input frame
// step. Each generation is a set of finger objects of its own, so fingers of a new generation are new
// touches. Main thread, inside a started engine whose input is initialised.
const int kBenchFingers = 5;

void DeliverBenchFingers(int phase, int generation);
