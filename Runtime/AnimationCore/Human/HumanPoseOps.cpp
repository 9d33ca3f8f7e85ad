/*
 * Combines whole poses part by part: muscles and fingers as plain numbers, the root and goal
 * transforms by vector and quaternion maths. ForEachTransform gives those transforms one path and
 * passes -1 for the root, which MaskedGoal turns into a mask bit. Subtraction yields a delta
 * relative to a base pose, and addition or the additive layer puts such a delta back on the right
 * of a base. Blending many poses sums into a cleared destination and normalises rotations last,
 * while the two layer functions change an existing pose in place.
 */
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"

#include <utility>

#include "Runtime/AnimationCore/Human/Hand.h"

namespace kinemo
{
namespace
{
// Relies on a default-built xform being the identity; clearing and masking both assign it.
const xform kIdentity;

void SetIdentity(xform& x)
{
    x = kIdentity;
}

// (q.x, -q.y, -q.z, q.w), t.x negated: the reflection in the plane x = 0.
xform MirrorX(const xform& x)
{
    // A turn about x survives the reflection, while turns about y and z reverse. A quarter turn
    // about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
    xform r = x;
    r.t.x = -x.t.x;
    r.q.y = -x.q.y;
    r.q.z = -x.q.z;
    return r;
}

// With a null other, apply receives a null second pointer and must not read it. Each transform is
// finished before the next is visited, so pose and other may be the same object.
template <class Apply> void ForEachTransform(HumanPose& pose, const HumanPose* other, Apply apply)
{
    apply(pose.m_RootX, other ? &other->m_RootX : nullptr, -1);
    for (int g = 0; g < kHumanGoalCount; ++g)
        apply(pose.m_GoalArray[g].m_X, other ? &other->m_GoalArray[g].m_X : nullptr, g);
}

void XformSubtract(xform& out, const xform& a, const xform& b)
{
    using namespace simd;
    // The conjugate serves as the inverse, so b.q must have unit length. The result is a seen from
    // b: with b turned 90 degrees about z, an offset of (2, 0, 0) becomes (0, -2, 0). Collecting
    // it in r first lets out be a or b.
    vec conjugate = quatConj(b.q.v());
    xform r;
    _mm_store_ps(&r.t.x, quatRotate(conjugate, _mm_sub_ps(a.t.v(), b.t.v())));
    _mm_store_ps(&r.q.x, quatMul(conjugate, a.q.v()));
    r.s = float4(1, 1, 1, 1);
    out = r;
}

bool MaskedGoal(const HumanPoseMask& mask, int g)
{
    // Index -1 selects the root bit, and 0 to 3 select bits 53 to 56.
    return g < 0 ? mask.Test(kMaskRootBit) : mask.Test(kMaskFirstGoalBit + g);
}
} // namespace

void ClearHumanPose(HumanPose& pose)
{
    ForEachTransform(pose, nullptr, [](xform& x, const xform*, int) { SetIdentity(x); });
    for (float& v : pose.m_DoFArray)
        v = 0;
    for (float& v : pose.m_LeftHandPose.m_DoFArray)
        v = 0;
    for (float& v : pose.m_RightHandPose.m_DoFArray)
        v = 0;
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
        ForEachTransform(destination, &source, [](xform& d, const xform* s, int) { d = *s; });
    for (int i = 0; i < kHumanMuscleCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
    // CopyHandPoseFingers takes its source first, the reverse of this function's order.
    CopyHandPoseFingers(source.m_LeftHandPose, destination.m_LeftHandPose);
    CopyHandPoseFingers(source.m_RightHandPose, destination.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // A full mask would pick the source for every part below, so the plain copy gives the same
    // result without a test per value.
    if (IsFullHumanPoseMask(mask))
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    for (int i = 0; i < kHumanMuscleCount; ++i)
        destination.m_DoFArray[i] = mask.Test(kMaskFirstMuscleBit + i) ? source.m_DoFArray[i] : 0.0f;
    bool left = mask.Test(kMaskLeftHandBit), right = mask.Test(kMaskRightHandBit);
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = left ? source.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[i] = right ? source.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    ForEachTransform(destination, &source,
                     [&](xform& d, const xform* s, int g) { d = MaskedGoal(mask, g) ? *s : kIdentity; });
}

void ScaleHumanPose(HumanPose& destination, const HumanPose& source, float weight)
{
    float4 w(weight, weight, weight, weight);
    // Multiplying a quaternion by a number does not make a smaller turn, so transforms go through
    // xformWeight while muscles are simply multiplied. The weight is not clamped: -1 negates each
    // muscle.
    ForEachTransform(destination, &source, [&](xform& d, const xform* s, int) { d = xformWeight(*s, w); });
    for (int i = 0; i < kHumanMuscleCount; ++i)
        destination.m_DoFArray[i] = weight * source.m_DoFArray[i];
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = weight * source.m_LeftHandPose.m_DoFArray[i];
        destination.m_RightHandPose.m_DoFArray[i] = weight * source.m_RightHandPose.m_DoFArray[i];
    }
}

void AddHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    // Unlike the muscle sums, these products depend on order: b is applied within the frame of a,
    // which is the form of delta that SubtractHumanPose produces.
    destination.m_RootX = xformMul(a.m_RootX, b.m_RootX);
    for (int g = 0; g < kHumanGoalCount; ++g)
        destination.m_GoalArray[g].m_X = xformMul(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int i = 0; i < kHumanMuscleCount; ++i)
        destination.m_DoFArray[i] = a.m_DoFArray[i] + b.m_DoFArray[i];
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] + b.m_LeftHandPose.m_DoFArray[i];
        destination.m_RightHandPose.m_DoFArray[i] = a.m_RightHandPose.m_DoFArray[i] + b.m_RightHandPose.m_DoFArray[i];
    }
}

void SubtractHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    // This is b inverse times a, so adding the result to b, with b as the left operand, leads back
    // to a up to rounding when the scales are 1.
    XformSubtract(destination.m_RootX, a.m_RootX, b.m_RootX);
    for (int g = 0; g < kHumanGoalCount; ++g)
        XformSubtract(destination.m_GoalArray[g].m_X, a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int i = 0; i < kHumanMuscleCount; ++i)
        destination.m_DoFArray[i] = a.m_DoFArray[i] - b.m_DoFArray[i];
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] - b.m_LeftHandPose.m_DoFArray[i];
        destination.m_RightHandPose.m_DoFArray[i] = a.m_RightHandPose.m_DoFArray[i] - b.m_RightHandPose.m_DoFArray[i];
    }
}

xform MirrorGoalX(const xform& x, int goal)
{
    // The second mirroring cancels the first because MirrorX turns the half turn h into -h, and -h
    // times h is the identity quaternion.
    xform r = MirrorX(x);
    // Right-multiplying by a half turn is exact (a lane permutation with sign flips), so mirroring twice
    // restores the transform bit for bit.
    const float4 halfTurn = goal < kLeftHandGoal ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0);
    r.q = quatMul(r.q, halfTurn);
    return r;
}

void MirrorHumanPose(HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    // In the four triples of muscles 0 to 11 the first value keeps its sign and the other two
    // flip.
    for (int bone = 0; bone < 4; ++bone)
    {
        m[3 * bone + 1] = -m[3 * bone + 1];
        m[3 * bone + 2] = -m[3 * bone + 2];
    }
    // Of the pairs in 12 to 17 just the second value flips: 13, 15 and 17.
    for (int pair = 0; pair < 3; ++pair)
        m[12 + 2 * pair + 1] = -m[12 + 2 * pair + 1];
    // Limb values trade sides without a sign change, so the same number on either side has to mean
    // the mirrored motion.
    for (int i = 0; i < 8; ++i)
        std::swap(m[18 + i], m[26 + i]);
    for (int i = 0; i < 9; ++i)
        std::swap(m[34 + i], m[43 + i]);
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
        std::swap(pose.m_LeftHandPose.m_DoFArray[i], pose.m_RightHandPose.m_DoFArray[i]);
    // Swapping before mirroring is fine because MirrorGoalX only distinguishes foot from hand,
    // which is the same for both goals of a pair.
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (int g = 0; g < kHumanGoalCount; ++g)
        pose.m_GoalArray[g].m_X = MirrorGoalX(pose.m_GoalArray[g].m_X, g);
    pose.m_RootX = MirrorX(pose.m_RootX);
}

// The destination must not be among the sources, since it is cleared before the first one is read.
void BlendHumanPoses(HumanPose& destination, const HumanPose* const* sources, const float* weights, int count)
{
    using namespace simd;
    const float4 zero(0, 0, 0, 0);
    ForEachTransform(destination, nullptr,
                     [&](xform& x, const xform*, int)
                     {
                         x.t = zero;
                         x.q = zero;
                         x.s = zero;
                     });
    for (float& v : destination.m_DoFArray)
        v = 0;
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
        destination.m_LeftHandPose.m_DoFArray[i] = destination.m_RightHandPose.m_DoFArray[i] = 0;

    float sum = 0;
    for (int k = 0; k < count; ++k)
    {
        const HumanPose& source = *sources[k];
        float w = weights[k];
        sum += w;
        vec wv = splat(w);
        ForEachTransform(destination, &source,
                         [&](xform& d, const xform* s, int)
                         {
                             _mm_store_ps(&d.t.x, _mm_add_ps(d.t.v(), _mm_mul_ps(wv, s->t.v())));
                             _mm_store_ps(&d.s.x, _mm_add_ps(d.s.v(), _mm_mul_ps(wv, s->s.v())));
                             // q and -q are the same rotation, but summed with opposite signs they
                             // would cancel. Each source is therefore turned to the side of the
                             // running sum, which makes the result depend somewhat on source
                             // order.
                             vec q = flipBySign(s->q.v(), dot4(d.q.v(), s->q.v()));
                             _mm_store_ps(&d.q.x, _mm_add_ps(d.q.v(), _mm_mul_ps(wv, q)));
                         });
        for (int i = 0; i < kHumanMuscleCount; ++i)
            destination.m_DoFArray[i] += w * source.m_DoFArray[i];
        for (int i = 0; i < kHandFingerMuscleCount; ++i)
        {
            destination.m_LeftHandPose.m_DoFArray[i] += w * source.m_LeftHandPose.m_DoFArray[i];
            destination.m_RightHandPose.m_DoFArray[i] += w * source.m_RightHandPose.m_DoFArray[i];
        }
    }
    // Weights 0.3 and 0.5 leave 0.2 for the identity; a sum above 1 leaves 0. Translations and
    // scales get no such share and stay plain weighted sums.
    float rest = 1.0f - sum;
    rest = rest < 0 ? 0 : (rest > 1 ? 1 : rest);
    // _mm_set_ps lists the highest lane first, so rest lands in w. With no sources this gives (0,
    // 0, 0, 1) instead of normalising a zero quaternion.
    vec identityPart = _mm_set_ps(rest, 0, 0, 0);
    ForEachTransform(destination, nullptr,
                     [&](xform& x, const xform*, int)
                     { _mm_store_ps(&x.q.x, quatNormalize(_mm_add_ps(x.q.v(), identityPart))); });
}

void BlendHumanPoseLayer(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    // The negated test also returns for a NaN weight.
    if (!(weight > 0))
        return;
    // Copying at 1 and above gives exact source values and keeps a negative keep out of the mix.
    // Below that, weight 0.25 with source 0.8 and destination 0.4 gives 0.2 + 0.3 = 0.5.
    const bool full = weight >= 1;
    const float keep = 1.0f - weight;
    for (int i = 0; i < kHumanMuscleCount; ++i)
        if (mask.Test(kMaskFirstMuscleBit + i))
            destination.m_DoFArray[i] =
                full ? source.m_DoFArray[i] : weight * source.m_DoFArray[i] + keep * destination.m_DoFArray[i];
    const HandPose* sourceHands[2] = {&source.m_LeftHandPose, &source.m_RightHandPose};
    HandPose* destinationHands[2] = {&destination.m_LeftHandPose, &destination.m_RightHandPose};
    for (int h = 0; h < 2; ++h)
        if (mask.Test(kMaskLeftHandBit + h))
            for (int i = 0; i < kHandFingerMuscleCount; ++i)
                destinationHands[h]->m_DoFArray[i] =
                    full ? sourceHands[h]->m_DoFArray[i]
                         : weight * sourceHands[h]->m_DoFArray[i] + keep * destinationHands[h]->m_DoFArray[i];
    const float4 w(weight, weight, weight, weight);
    ForEachTransform(destination, &source,
                     [&](xform& d, const xform* s, int g)
                     {
                         if (MaskedGoal(mask, g))
                             d = full ? *s : xformBlend(d, *s, w);
                     });
}

void AddHumanPoseLayer(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0))
        return;
    // There is no cap at 1 here: weight 2 adds a source value of 0.3 as 0.6.
    for (int i = 0; i < kHumanMuscleCount; ++i)
        if (mask.Test(kMaskFirstMuscleBit + i))
            destination.m_DoFArray[i] += weight * source.m_DoFArray[i];
    const HandPose* sourceHands[2] = {&source.m_LeftHandPose, &source.m_RightHandPose};
    HandPose* destinationHands[2] = {&destination.m_LeftHandPose, &destination.m_RightHandPose};
    for (int h = 0; h < 2; ++h)
        if (mask.Test(kMaskLeftHandBit + h))
            for (int i = 0; i < kHandFingerMuscleCount; ++i)
                destinationHands[h]->m_DoFArray[i] += weight * sourceHands[h]->m_DoFArray[i];
    const float4 w(weight, weight, weight, weight);
    ForEachTransform(destination, &source,
                     [&](xform& d, const xform* s, int g)
                     {
                         // The delta is weakened first and then multiplied on the right, so it
                         // acts in the frame the layers below have produced.
                         if (MaskedGoal(mask, g))
                             d = xformMul(d, xformWeight(*s, w));
                     });
}
} // namespace kinemo
