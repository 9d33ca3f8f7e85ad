// A layered focus blur's default frame (its OnRenderImage at 960 x 640, the headless player's screen: the
// focus mark, the half and quarter downsamples with their spreads, the four-direction blur, the combine and
// the composite) in a started engine on the player's device, drawn by Mesa's rasterizer, against the same
// passes written as a plain GLES program (PlainGlesFocus.cpp), whose picture is compared with the effect's,
// and against the same blits, values and temporaries issued by a plain C# loop with the effect's own
// materials. The goal: at most 1.1 times each.
#include "EffectBenchPair.h"
#include "PlainGlesFocus.h"

namespace
{
PlainGlesFocus g_Gles;
}

int main(int argc, char** argv)
{
    EffectBenchPair pair{"FocusBlurBenchLoops",
                         "FocusBlur",
                         "focus_over_plain_loop",
                         "layered focus blur frame / plain loop of the same blits",
                         2,
                         1.1,
                         [](int width, int height) { return g_Gles.Prepare(width, height); },
                         [](int frames) { g_Gles.Frames(frames); },
                         "focus_over_plain_gles"};
    pair.glesPicture = [] { return g_Gles.Picture(); };
    return RunEffectBenchPair(argc, argv, pair);
}
