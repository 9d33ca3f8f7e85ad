// A velocity blur's reconstruction frame (blur mode 2: its OnRenderImage at 1024 x 768 with the velocity
// buffer, the tile and neighbour maxima and the reconstruction) against the same blits, values and
// temporaries issued by a plain C# loop with the effect's own material, on the player's device. The goal:
// at most 1.1 times the plain loop.
#include "EffectBenchPair.h"

int main(int argc, char** argv)
{
    return RunEffectBenchPair(argc, argv,
                              {"VelocityBlurBenchLoops", "VelocityBlur", "velocity_over_plain_loop",
                               "velocity blur frame / plain loop of the same blits", 2, 1.1});
}
