/*
 * Turns a blend parameter, one or two values, into one weight per child of a blend tree node.
 * ComputeBlendChildWeights is the entry: it clears the workspace's child weights, checks that the
 * node's data fits its child count, and hands over to the function for the blend type. The 1D and
 * simple directional functions pick the children around the input directly. The two freeform ones
 * first store the input's offset from each child in the scratch array, then keep each child's
 * smallest limit over its neighbours and normalize at the end.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/AnimationCore/BlendTree/BlendTreeEvaluation.h"

namespace kinemo
{
namespace
{
const float kBlendTreePi = 3.14159265f;

// An exact comparison: a child at the origin has no direction, so callers branch on this before
// dividing by its length.
bool IsOrigin(const float2& p)
{
    return p.x == 0 && p.y == 0;
}

// Weights that sum to 1, or 1/n each when nothing carries weight.
void NormalizeChildWeights(float* weights, uint32_t count)
{
    float sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // Weights 1, 0.5 and 0.5 become 0.5, 0.25 and 0.25. A zero sum would divide by zero, so it
    // takes the equal shares instead; with count 0 neither branch writes anything.
    if (sum > 0)
    {
        float inverse = 1.0f / sum;
        for (uint32_t i = 0; i < count; ++i)
            weights[i] *= inverse;
    }
    else
        for (uint32_t i = 0; i < count; ++i)
            weights[i] = 1.0f / count;
}

// Pair tables hold count x count entries with i running fastest: with 4 children, the pair i = 1,
// j = 2 is entry 9. The pair vectors are indexed the same way.
float PairIndexValue(const OffsetPtr<float>& array, uint32_t i, uint32_t j, uint32_t count)
{
    return array[i + j * count];
}
} // namespace

void Blend1dWeights(const Blend1dDataConstant& data, float x, float* weights)
{
    const uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const float* t = data.m_ChildThresholdArray.Get();
    // Clamping gives an input outside the thresholds the full weight of the first or last child.
    // It relies on ascending thresholds and on at least one child, hence the earlier return.
    x = std::min(std::max(x, t[0]), t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        float weight;
        // Each child's weight falls linearly to 0 at the neighbouring threshold on the input's
        // side. For thresholds 0, 1, 3 and x = 2, child 0 gets 0, child 1 gets (2 - 3) / (1 - 3) =
        // 0.5 and child 2 gets (2 - 1) / (3 - 1) = 0.5. Where two thresholds are equal and x meets
        // them, the earlier child gets 0 and the later one carries the weight.
        if (x >= t[i])
        {
            float b = i + 1 < n ? t[i + 1] : 0.0f;
            weight = i + 1 == n ? 1.0f : (x > b ? 0.0f : (t[i] != b ? (x - b) / (t[i] - b) : 0.0f));
        }
        else
        {
            float b = i > 0 ? t[i - 1] : 0.0f;
            weight = i == 0 ? 1.0f : (x < b ? 0.0f : (t[i] != b ? (x - b) / (t[i] - b) : 0.0f));
        }
        weights[i] = weight;
    }
}

void BlendSimpleDirectional2dWeights(const Blend2dDataConstant& data, float x, float y, float* weights)
{
    const uint32_t n = data.m_ChildCount;
    const float2* p = data.m_ChildPositionArray.Get();
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = 0;
    if (n < 2)
    {
        if (n == 1)
            weights[0] = 1;
        return;
    }
    // The zero input has no direction to compare, so the first child at the origin takes
    // everything; without one, all children share equally.
    if (x == 0 && y == 0)
    {
        for (uint32_t i = 0; i < n; ++i)
            if (IsOrigin(p[i]))
            {
                weights[i] = 1;
                return;
            }
        for (uint32_t i = 0; i < n; ++i)
            weights[i] = 1.0f / n;
        return;
    }
    // Finds the child closest in direction on either side of the input. The projection on a
    // child's unit direction ranks them by angle, whatever their distance, and the sign of the
    // cross product tells the side; an input exactly along a child counts as the negative side.
    int32_t centre = -1, positive = -1, negative = -1;
    float bestPositive = -100000.0f, bestNegative = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (IsOrigin(p[i]))
        {
            if (centre != -1)
                return; // two children at the origin: every weight 0
            centre = static_cast<int32_t>(i);
            continue;
        }
        float inverseLength = 1.0f / std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
        float ux = p[i].x * inverseLength, uy = p[i].y * inverseLength;
        float along = ux * x + uy * y;
        float side = ux * y - uy * x;
        if (side > 0)
        {
            if (along > bestPositive)
            {
                bestPositive = along;
                positive = static_cast<int32_t>(i);
            }
        }
        else if (along > bestNegative)
        {
            bestNegative = along;
            negative = static_cast<int32_t>(i);
        }
    }
    // Stays 1 when children lie on one side only, so the whole weight goes to the centre or is
    // shared by all.
    float rest = 1;
    if (positive != -1 && negative != -1)
    {
        const float2& a = p[positive];
        const float2& b = p[negative];
        // Solves wP * a + wN * b = (x, y) by Cramer's rule. With a = (1, 0), b = (0, 1) and input
        // (0.25, 0.5), wP is 0.25, wN is 0.5 and the remaining 0.25 is left for the centre.
        float det = a.x * b.y - a.y * b.x;
        // Opposite directions leave no triangle to blend in: the rest goes to the centre or everyone.
        float wP = det != 0 ? (x * b.y - y * b.x) / det : 0.0f;
        float wN = det != 0 ? (y * a.x - x * a.y) / det : 0.0f;
        rest = 1 - wP - wN;
        // The input lies beyond the line through a and b, so the pair is scaled to sum to 1: input
        // (1, 1) in the example above gives 1 and 1, then 0.5 each.
        if (rest < 0)
        {
            float inverse = 1.0f / (wP + wN);
            wP *= inverse;
            wN *= inverse;
            rest = 0;
        }
        else if (rest > 1)
        {
            // A negative sum of the pair's weights would push the rest above 1; the pair is
            // dropped instead.
            rest = 1;
            wP = wN = 0;
        }
        weights[positive] = wP;
        weights[negative] = wN;
    }
    if (centre != -1)
        weights[centre] = rest;
    else
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += rest / n;
}

void BlendFreeformDirectional2dWeights(const Blend2dDataConstant& data, float x, float y, float* weights, float2* polar)
{
    const uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const float2* p = data.m_ChildPositionArray.Get();
    const float* magnitude = data.m_ChildMagnitudeArray.Get();
    const float r = std::sqrt(x * x + y * y);
    const bool atOrigin = x == 0 && y == 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        // The scratch entry holds the signed angle from the child to the input and the difference
        // of their magnitudes. The angle is 0 when either has no direction, which also avoids
        // dividing by a zero length.
        if (atOrigin || IsOrigin(p[i]))
            polar[i] = float2{0, r - magnitude[i]};
        else
        {
            float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
            // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN.
            float cosine = std::min(std::max((p[i].x * x + p[i].y * y) / (length * r), -1.0f), 1.0f);
            float angle = std::acos(cosine);
            if (p[i].x * y - p[i].y * x < 0)
                angle = -angle;
            polar[i] = float2{angle, r - magnitude[i]};
        }
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        // The starting weight uses the whole radians of the angle: 2.5 radians gives 1 - 2 / pi,
        // about 0.36. Neighbours can only lower it.
        float weight = 1.0f - std::fabs(std::trunc(polar[i].x)) / kBlendTreePi;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t k = 0; k < list.m_NeighborCount; ++k)
        {
            uint32_t j = list.m_NeighborArray[k];
            if (j >= n)
                continue;
            const float2& v = data.m_ChildPairVectorArray[i + j * n];
            float w = PairIndexValue(data.m_ChildPairAvgMagInvArray, i, j, n);
            float A = polar[i].x, V = v.x;
            // An origin child has no angle of its own, so the input's angle to the other child
            // stands in for the pair's angle. With the input at the origin, or a pair without
            // angular difference, the angle terms cancel out and only the magnitudes decide.
            if (IsOrigin(p[i]))
                V = polar[j].x;
            else if (IsOrigin(p[j]))
                V = polar[i].x;
            else if (v.x == 0 || atOrigin)
                A = v.x;
            float denominator = V * V + v.y * v.y;
            // One minus the input's projection on the pair vector, relative to that vector's
            // squared length. A zero vector gives 0, which removes the child's weight.
            float h = denominator != 0 ? 1.0f - (A * V + polar[i].y * w * v.y) / denominator : 0.0f;
            if (h <= 0)
            {
                weight = 0;
                break;
            }
            weight = std::min(weight, h);
        }
        weights[i] = weight;
    }
    NormalizeChildWeights(weights, n);
}

void BlendFreeformCartesian2dWeights(const Blend2dDataConstant& data, float x, float y, float* weights, float2* offsets)
{
    const uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const float2* p = data.m_ChildPositionArray.Get();
    for (uint32_t i = 0; i < n; ++i)
    {
        offsets[i] = float2{x - p[i].x, y - p[i].y};
        float weight = 1;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t k = 0; k < list.m_NeighborCount; ++k)
        {
            uint32_t j = list.m_NeighborArray[k];
            if (j == i || j >= n)
                continue;
            const float2& v = data.m_ChildPairVectorArray[i + j * n];
            float w = PairIndexValue(data.m_ChildPairAvgMagInvArray, i, j, n);
            // The limit is 1 at child i and drops towards neighbour j. For a pair vector (2, 0), w
            // = 0.25 and an offset of (0.5, 0), it is 1 - 0.25 * 1 = 0.75.
            float h = 1.0f - w * (offsets[i].x * v.x + offsets[i].y * v.y);
            if (h < 0)
            {
                weight = 0;
                break;
            }
            weight = std::min(weight, h);
        }
        weights[i] = weight;
    }
    NormalizeChildWeights(weights, n);
}

void ComputeBlendChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float x, float y)
{
    float* weights = workspace.m_ChildWeights.Get();
    const uint32_t children = node.m_ChildCount;
    // Clearing first means every early return below leaves zeros, not the weights of the
    // previously evaluated node.
    for (uint32_t c = 0; c < children; ++c)
        weights[c] = 0;
    // Data that does not describe exactly this node's children is left unused (no weight goes down).
    if (node.m_BlendType == kSimple1D)
    {
        const Blend1dDataConstant* data = node.m_Blend1dData.Get();
        if (data && data->m_ChildCount == children)
            Blend1dWeights(*data, x, weights);
        return;
    }
    const Blend2dDataConstant* data = node.m_Blend2dData.Get();
    if (!data || data->m_ChildCount != children)
        return;
    // The freeform functions index the pair tables up to children * children - 1 without checking,
    // so the sizes must match here: 3 children need 9 entries in each.
    const bool freeform = node.m_BlendType == kFreeformDirectional2D || node.m_BlendType == kFreeformCartesian2D;
    if (freeform &&
        (data->m_ChildMagnitudeCount != children || data->m_ChildNeighborListCount != children ||
         data->m_ChildPairVectorCount != children * children || data->m_ChildPairAvgMagInvCount != children * children))
        return;
    switch (node.m_BlendType)
    {
    case kSimpleDirectional2D:
        BlendSimpleDirectional2dWeights(*data, x, y, weights);
        break;
    case kFreeformDirectional2D:
        BlendFreeformDirectional2dWeights(*data, x, y, weights, workspace.m_PositionScratch.Get());
        break;
    case kFreeformCartesian2D:
        BlendFreeformCartesian2dWeights(*data, x, y, weights, workspace.m_PositionScratch.Get());
        break;
    default:
        break;
    }
}
} // namespace kinemo
