// A film grain frame at 960 x 640, the headless player's screen (its OnRenderImage on the ordinary path:
// the values, then the grid of 15 x 10 noise cells in immediate mode), in a started engine on the player's
// device, drawn by Mesa's rasterizer, against the same grid written as a plain GLES program
// (PlainGlesGrain.cpp), whose picture is compared with the effect's, and against the same values and GL
// calls written plainly in C#. The goals: at most 1.1 times the plain GLES program and 1.2 times the plain
// loop.
#include "EffectBenchPair.h"
#include "PlainGlesGrain.h"

namespace
{
PlainGlesGrain g_Gles;
}

int main(int argc, char** argv)
{
    EffectBenchPair pair{"FilmGrainBenchLoops",
                         "FilmGrain",
                         "grain_over_plain_loop",
                         "film grain frame / plain loop of the same GL calls",
                         150,
                         1.2,
                         [](int width, int height) { return g_Gles.Prepare(width, height); },
                         [](int frames) { g_Gles.Frames(frames); },
                         "grain_over_plain_gles"};
    pair.glesPicture = [] { return g_Gles.Picture(); };
    pair.glesGoal = 1.1;
    return RunEffectBenchPair(argc, argv, pair);
}
