// A film grain frame at 1024 x 768 (its OnRenderImage on the ordinary path: the values, then the grid of
// 16 x 13 noise cells in immediate mode) against the same values and GL calls written plainly in C#, on
// the player's device. The goal: at most 1.2 times the plain loop.
#include "EffectBenchPair.h"

int main(int argc, char** argv)
{
    return RunEffectBenchPair(argc, argv,
                              {"FilmGrainBenchLoops", "FilmGrain", "grain_over_plain_loop",
                               "film grain frame / plain loop of the same GL calls", 208, 1.2});
}
