// A soft glow's frame (its OnRenderImage at 960 x 640, the headless player's screen: the tinted quarter
// copy, three spread passes and the composite) in a started engine on the player's device, drawn by Mesa's
// rasterizer, against the same passes written as a plain GLES program (PlainGlesGlow.cpp), whose picture is
// compared with the effect's, and against the same blits, colours and temporaries issued by a plain C# loop
// with the effect's own materials. The goal: at most 1.1 times each.
#include "EffectBenchPair.h"
#include "PlainGlesGlow.h"

namespace
{
PlainGlesGlow g_Gles;
}

int main(int argc, char** argv)
{
    EffectBenchPair pair{"SoftGlowBenchLoops",
                         "SoftGlow",
                         "glow_over_plain_loop",
                         "soft glow frame / plain loop of the same blits",
                         3,
                         1.1,
                         [](int width, int height) { return g_Gles.Prepare(width, height); },
                         [](int frames) { g_Gles.Frames(frames); },
                         "glow_over_plain_gles"};
    pair.glesPicture = [] { return g_Gles.Picture(); };
    return RunEffectBenchPair(argc, argv, pair);
}
