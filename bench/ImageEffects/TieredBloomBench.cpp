// A tiered bloom's high-tier frame (its OnRenderImage at 1024 x 768 with the settings it starts with: two
// downsamplings, the threshold, two blur iterations accumulated, the quarter copy, the half-size upsample
// and the composite) against the same blits, values and temporaries issued by a plain C# loop with the
// effect's own materials, on the player's device. The goal: at most 1.1 times the plain loop.
#include "EffectBenchPair.h"

int main(int argc, char** argv)
{
    return RunEffectBenchPair(argc, argv,
                              {"TieredBloomBenchLoops", "TieredBloom", "bloom_over_plain_loop",
                               "tiered bloom frame / plain loop of the same blits", 2, 1.1});
}
