// A soft glow's frame (its OnRenderImage at 1024 x 768: the tinted quarter copy, three spread passes and
// the composite) against the same blits, colours and temporaries issued by a plain C# loop with the
// effect's own materials, in a started engine on the player's device (see BenchDevice.h for what its
// driver leaves out). The goal: at most 1.1 times the plain loop.
#include "EffectBenchPair.h"

int main(int argc, char** argv)
{
    return RunEffectBenchPair(argc, argv,
                              {"SoftGlowBenchLoops", "SoftGlow", "glow_over_plain_loop",
                               "soft glow frame / plain loop of the same blits", 3, 1.1});
}
