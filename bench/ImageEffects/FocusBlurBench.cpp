// A layered focus blur's default frame (its OnRenderImage at 1024 x 768: the focus mark, the half and quarter
// downsamples with their spreads, the four-direction blur, the combine and the composite) against the same
// blits, values and temporaries issued by a plain C# loop with the effect's own materials, on the player's
// device. The goal: at most 1.1 times the plain loop.
#include "EffectBenchPair.h"

int main(int argc, char** argv)
{
    return RunEffectBenchPair(argc, argv,
                              {"FocusBlurBenchLoops", "FocusBlur", "focus_over_plain_loop",
                               "layered focus blur frame / plain loop of the same blits", 2, 1.1});
}
