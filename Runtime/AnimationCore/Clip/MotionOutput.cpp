/*
 * Copies, blends and layers root motion records, touching only the xforms that the rig and body
 * mask select. Each operation gets its groups from SelectMotionGroups and hands ForSelected a
 * lambda, which runs on every selected destination and source pair. m_GravityWeight is not an
 * xform, so each operation handles it separately under the delta group. Copying and layering leave
 * unselected fields of the destination as they were, whereas BlendMotionOutputs first resets the
 * whole record.
 */
#include "Runtime/AnimationCore/Clip/MotionOutput.h"

#include "Runtime/AnimationCore/Human/HumanPoseMask.h"

namespace kinemo
{
namespace
{
// Calls apply(destination xform, source xform) for every xform of the selected groups.
template <class Out, class In, class Apply> void ForSelected(Out& out, In& in, const MotionGroups& g, Apply apply)
{
    if (g.delta)
        apply(out.m_DX, in.m_DX);
    if (g.motion)
    {
        apply(out.m_MotionX, in.m_MotionX);
        apply(out.m_MotionStartX, in.m_MotionStartX);
        apply(out.m_MotionStopX, in.m_MotionStopX);
    }
    if (g.feet)
    {
        apply(out.m_PrevRootX, in.m_PrevRootX);
        apply(out.m_PrevLeftFootX, in.m_PrevLeftFootX);
        apply(out.m_PrevRightFootX, in.m_PrevRightFootX);
    }
    if (g.target)
        apply(out.m_TargetX, in.m_TargetX);
}

// Lists the xforms in member order for i from 0 to 7, with no range check. An xform added to
// MotionOutput needs an entry here and in ForSelected, and a larger loop bound in
// BlendMotionOutputs.
xform* AllXforms(MotionOutput& o, int i)
{
    xform* all[8] = {&o.m_DX,        &o.m_MotionX,       &o.m_MotionStartX,   &o.m_MotionStopX,
                     &o.m_PrevRootX, &o.m_PrevLeftFootX, &o.m_PrevRightFootX, &o.m_TargetX};
    return all[i];
}
} // namespace

MotionGroups SelectMotionGroups(bool rootMotion, bool human, const HumanPoseMask& mask)
{
    // A humanoid without motion curves still gets delta and target from the root bit alone. With
    // rootMotion set and human false, only delta and motion are selected, whatever the mask says.
    bool root = mask.Test(kMaskRootBit);
    return MotionGroups{rootMotion || (human && root), rootMotion, human && MaskCoversBothLegs(mask), human && root};
}

void InitMotionOutput(MotionOutput& output)
{
    output = MotionOutput();
}

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const HumanPoseMask& mask)
{
    MotionGroups g = SelectMotionGroups(rootMotion, human, mask);
    ForSelected(destination, source, g, [](xform& d, const xform& s) { d = s; });
    if (g.delta)
        destination.m_GravityWeight = source.m_GravityWeight;
}

// The output is cleared before the inputs are read, so it must not be one of them.
void BlendMotionOutputs(MotionOutput& output, const MotionOutput* const* inputs, const float* weights, int count,
                        bool rootMotion, bool human, const HumanPoseMask& mask)
{
    using namespace simd;
    // Every xform is cleared, but only the selected ones accumulate from a zero rotation: the others
    // stay identity, so a whole-record copy of the result never carries a zero quaternion.
    for (int i = 0; i < 8; ++i)
        *AllXforms(output, i) = xform();
    output.m_GravityWeight = 0;
    MotionGroups g = SelectMotionGroups(rootMotion, human, mask);
    ForSelected(output, output, g, [](xform& d, const xform&) { d.q = float4(0, 0, 0, 0); });
    float sum = 0;
    for (int k = 0; k < count; ++k)
    {
        const float w = weights[k];
        sum += w;
        const vec wv = splat(w);
        ForSelected(output, *inputs[k], g,
                    [&](xform& d, const xform& s)
                    {
                        // The aligned load and store rely on the 16-byte alignment of
                        // MotionOutput.
                        _mm_store_ps(&d.t.x, _mm_add_ps(d.t.v(), _mm_mul_ps(wv, s.t.v())));
                        // The accumulated rotation decides the sign, so q and -q do not cancel.
                        vec negative = _mm_cmplt_ps(dot4(d.q.v(), s.q.v()), _mm_setzero_ps());
                        // Flips the sign bit of the weight where the dot product is negative. The
                        // first input meets a zero rotation, so its dot product is 0 and it keeps
                        // its sign.
                        vec signedWeight = _mm_xor_ps(wv, _mm_and_ps(negative, _mm_set1_ps(-0.0f)));
                        _mm_store_ps(&d.q.x, _mm_add_ps(d.q.v(), _mm_mul_ps(signedWeight, s.q.v())));
                    });
        if (g.delta)
            output.m_GravityWeight += w * inputs[k]->m_GravityWeight;
    }
    // Weights 0.5 and 0.25 leave 0.25, which is added to the w of the rotation. With no inputs the
    // rest is 1, so normalising yields identity rather than dividing by a zero length.
    float rest = 1.0f - sum;
    rest = rest < 0 ? 0 : (rest > 1 ? 1 : rest);
    const vec identityPart = _mm_set_ps(rest, 0, 0, 0);
    ForSelected(output, output, g,
                [&](xform& d, const xform&)
                { _mm_store_ps(&d.q.x, quatNormalize(_mm_add_ps(d.q.v(), identityPart))); });
    // Unlike positions, gravity is a true average: weights 0.5 and 0.25 on gravity 1 and 0 give
    // 0.5 / 0.75, about 0.67.
    if (g.delta && sum > 0)
        output.m_GravityWeight = output.m_GravityWeight / sum;
}

void BlendMotionOutputLayer(MotionOutput& base, const MotionOutput& layer, float weight, bool rootMotion, bool human,
                            const HumanPoseMask& mask)
{
    if (weight >= 1)
    {
        CopyMotionOutput(base, layer, rootMotion, human, mask);
        return;
    }
    MotionGroups g = SelectMotionGroups(rootMotion, human, mask);
    const float4 w(weight, weight, weight, weight);
    ForSelected(base, layer, g, [&](xform& d, const xform& s) { d = xformBlend(d, s, w); });
    // Linear step toward the layer: base 1, layer 0 and weight 0.25 give 0.75.
    if (g.delta)
        base.m_GravityWeight = base.m_GravityWeight + weight * (layer.m_GravityWeight - base.m_GravityWeight);
}

void AddMotionOutputLayer(MotionOutput& base, const MotionOutput& layer, float weight, bool rootMotion, bool human,
                          const HumanPoseMask& mask)
{
    MotionGroups g = SelectMotionGroups(rootMotion, human, mask);
    const float4 w(weight, weight, weight, weight);
    // The weighted layer is the right-hand operand; composition is order dependent, so swapping
    // the operands changes the result.
    ForSelected(base, layer, g, [&](xform& d, const xform& s) { d = xformMul(d, xformWeight(s, w)); });
    if (g.delta)
        base.m_GravityWeight += weight * layer.m_GravityWeight;
}
} // namespace kinemo
