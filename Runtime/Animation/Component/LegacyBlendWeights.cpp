/*
 * Turns state weights into shares in three passes. The first walks the states, closes a group when
 * an included state of another layer or the end is reached, and notes one factor for each included
 * state of the group. The second multiplies weights by factors, and the third scales the products
 * to a sum of 1. States must arrive sorted by layer, since only a run of one layer forms a group.
 */
#include "Runtime/Animation/Component/LegacyBlendWeights.h"

#include <algorithm>
#include <vector>

#include "Runtime/Animation/State/AnimationState.h"

void ComputeBlendWeights(AnimationState* const* states, int count, const bool* included, float* out)
{
    // Group sums by layer, in order of first appearance (states are sorted by layer). The masked sampler
    // calls this with at most 32 states; only the fallback beyond them needs the heap.
    const int kOnStack = 64;
    float stackFactors[kOnStack];
    std::vector<float> heapFactors;
    float* factorOfState = stackFactors;
    if (count > kOnStack)
    {
        heapFactors.resize(static_cast<size_t>(count));
        factorOfState = heapFactors.data();
    }
    std::fill(factorOfState, factorOfState + std::max(count, 0), 0.0f);
    float remaining = 1.0f;
    int groupStart = -1;
    for (int i = 0; i <= count; ++i)
    {
        const bool ends =
            i == count || (groupStart >= 0 && included[i] && states[i]->GetLayer() != states[groupStart]->GetLayer());
        if (ends && groupStart >= 0)
        {
            const int layer = states[groupStart]->GetLayer();
            float sum = 0.0f;
            for (int k = groupStart; k < i; ++k)
                if (included[k] && states[k]->GetLayer() == layer)
                    sum += states[k]->GetWeight();
            const float factor = remaining / std::max(sum, 1.0f);
            for (int k = groupStart; k < i; ++k)
                if (included[k] && states[k]->GetLayer() == layer)
                    factorOfState[k] = factor;
            // Layer 1 at weight 0.25 leaves 0.75, so a layer 0 state of weight 1 gets 0.75. Two
            // weights of 1 in one layer get factor 0.5 each and leave 0, not -1.
            remaining = std::max(0.0f, remaining - remaining * sum);
            groupStart = -1;
        }
        if (i < count && included[i] && groupStart < 0)
            groupStart = i;
    }
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        out[i] = included[i] ? states[i]->GetWeight() * factorOfState[i] : 0.0f;
        total += out[i];
    }
    const float scale = total > 0.0001f ? 1.0f / total : 0.0f;
    for (int i = 0; i < count; ++i)
        out[i] *= scale;
}
