#pragma once
// The layer rule of legacy blending. `states` run highest layer first; the included ones form one group
// per layer, in order of first appearance. Each group gets what the groups above it left (a group whose
// weights add up to 1 or more takes everything), and the results are normalised to add up to 1 (all 0
// when they add up to 0.0001 or less). `out` gets one weight per state; excluded states get 0.
class AnimationState;

void ComputeBlendWeights(AnimationState* const* states, int count, const bool* included, float* out);
