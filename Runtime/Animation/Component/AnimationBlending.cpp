// SampleNow's arithmetic: the weighted blend of the cached states per target (masked), the fallback over
// every state beyond 32, and the additive states on top.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Animation/Binder/LegacyCurveBinder.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/Component/LegacyBlendWeights.h"
#include "Runtime/Animation/Component/StateCurveRef.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// States must weigh strictly more than this to take part in BlendAll and BlendAdditive. The masked
// blend does not test it here and takes the states its masks name.
const float kContributionThreshold = 0.0001f;
typedef Animation::BlendCurve BlendCurve;

typedef Animation::BlendValue Components;

// The reference packs which of the clip's four curve lists to use and the index in it. The result
// is untyped, so the caller must cast it to the curve type of that list. It points into the clip's
// own list and is good only while that list keeps its elements in place. A reference of 0 means no
// curve and has to be ruled out before the call.
const void* StateCurve(const AnimationClip& clip, uint32_t ref)
{
    const size_t index = StateCurveIndexOf(ref);
    switch (StateCurveListOf(ref))
    {
    case kStateCurveRotation:
        return &clip.GetRotationCurves()[index].curve;
    case kStateCurvePosition:
        return &clip.GetPositionCurves()[index].curve;
    case kStateCurveScale:
        return &clip.GetScaleCurves()[index].curve;
    default:
        return &clip.GetFloatCurves()[index].curve;
    }
}

const AnimationCurveVec3& VectorCurve(const AnimationState& state, uint32_t ref)
{
    return *static_cast<const AnimationCurveVec3*>(StateCurve(*state.GetClip(), ref));
}

const AnimationCurveQuat& RotationCurve(const AnimationState& state, uint32_t ref)
{
    return *static_cast<const AnimationCurveQuat*>(StateCurve(*state.GetClip(), ref));
}

// Below the length limit there is no usable direction, and dividing would blow rounding noise up
// into an arbitrary rotation, so identity is returned instead.
Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < 0.00001f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return q * (1.0f / length);
}

// A curve's value at a time, in the form the target's kind reads (a float value in x).
Components EvaluateAs(int kind, const void* curve, float time)
{
    switch (kind)
    {
    case kCurveLocalPosition:
    case kCurveLocalScale:
    {
        const Vector3f v = static_cast<const AnimationCurveVec3*>(curve)->EvaluateClamp(time);
        return Components{v.x, v.y, v.z, 0.0f};
    }
    case kCurveLocalRotation:
    {
        const Quaternionf q = static_cast<const AnimationCurveQuat*>(curve)->EvaluateClamp(time);
        return Components{q.x, q.y, q.z, q.w};
    }
    default:
        return Components{static_cast<const AnimationCurve*>(curve)->EvaluateClamp(time), 0.0f, 0.0f, 0.0f};
    }
}

// Sums one target's evaluated values by their states' weights, then writes it. Tells objects whose
// fields were written straight into them once per run of consecutive targets on the same object.
class TargetWriter
{
  public:
    // The last object written has no later target to trigger its notice, so the notice goes out
    // when the writer leaves scope.
    ~TargetWriter() { Flush(); }

    // values[k] is curves[k] evaluated; weights are by the curves' state indexes. Writes nothing when
    // `count` is 0.
    void Write(CurveTarget& target, const Components* values, const BlendCurve* curves, const float* weights, int count)
    {
        // With nothing to sum the target keeps the value it had. Going on would write zeros or an
        // identity rotation.
        if (count == 0)
            return;
        const int kind = CurveKindOf(target.kind);
        switch (kind)
        {
        case kCurveLocalPosition:
        case kCurveLocalScale:
        {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            for (int k = 0; k < count; ++k)
            {
                // The weights are used as they come, with no division by their total. For x values
                // 2 and 6 at weights 0.25 and 0.75 the result is 0.5 + 4.5 = 5.
                const float weight = weights[curves[k].state];
                x += values[k].x * weight;
                y += values[k].y * weight;
                z += values[k].z * weight;
            }
            *static_cast<Vector3f*>(target.address) = Vector3f(x, y, z);
            // The new scale has to be stored before this call, which works on the transform as it
            // now stands.
            if (kind == kCurveLocalScale)
                static_cast<Transform*>(target.targetObject)->RecalculateTransformType();
            break;
        }
        case kCurveLocalRotation:
        {
            // Components in locals: the sum stays in registers.
            float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
            for (int k = 0; k < count; ++k)
            {
                const Components& q = values[k];
                // The short way round: q and -q are the same rotation. Against the empty sum the dot is a
                // zero, never below it.
                const float dot = k == 0 ? 0.0f : x * q.x + y * q.y + z * q.z + w * q.w;
                const float stateWeight = weights[curves[k].state];
                // Negating the weight has the same effect as negating q. With a sum of (0, 0, 0,
                // 0.5) and q = (0, 0, 0, -1) at weight 0.5, the dot is -0.5, the weight becomes
                // -0.5 and w grows to 1. Without the flip the two would cancel to 0, though both
                // are the same rotation.
                const float weight = dot < 0.0f ? -stateWeight : stateWeight;
                x += q.x * weight;
                y += q.y * weight;
                z += q.z * weight;
                w += q.w * weight;
            }
            // A weighted sum of unit quaternions is in general not of unit length, so it is scaled
            // back. The total of the weights therefore drops out for rotations, while positions
            // and scales shrink or grow with it.
            const float length = std::sqrt(x * x + y * y + z * z + w * w);
            Quaternionf& out = *static_cast<Quaternionf*>(target.address);
            if (length < 0.00001f)
                out = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
            else
            {
                const float inverse = 1.0f / length;
                out = Quaternionf(x * inverse, y * inverse, z * inverse, w * inverse);
            }
            break;
        }
        default:
        {
            float value = 0.0f;
            for (int k = 0; k < count; ++k)
                value += values[k].x * weights[curves[k].state];
            // Only these two kinds owe their object a notice. Other kinds leave m_Written alone,
            // so they do not break a run.
            if (kind == kCurveFloatField || kind == kCurveBoolField)
            {
                // The previous object is told before the first write to the next one. Targets on
                // objects A, A, B, A give three notices, A, B and A, so keeping an object's
                // targets together saves calls.
                if (m_Written && m_Written != target.targetObject)
                    Flush();
                m_Written = target.targetObject;
            }
            SetCurveTargetValue(target, value);
            break;
        }
        }
    }

  private:
    // Clearing the pointer afterwards keeps an object from being told twice for the same run, and
    // makes a flush with nothing pending do nothing.
    void Flush()
    {
        if (m_Written)
            m_Written->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Written = nullptr;
    }
    // The object whose fields were written but which has not been told yet, or null.
    Object* m_Written = nullptr;
};
} // namespace

// Flattens the curves of all targets into one array. Target j owns the entries from
// m_MaskedCurveStarts[j] up to, but not including, m_MaskedCurveStarts[j + 1]. Three targets with
// masks 3, 3 (unbound) and 2 give the starts 0, 2, 2, 3.
void Animation::ResolveMaskedCurves()
{
    m_MaskedCurves.clear();
    m_MaskedCurveStarts.clear();
    m_MaskedCurveStarts.reserve(m_CurveTargets.size() + 1);
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        // Pushed before the unbound test, so a skipped target still has its start and the indexes
        // of the two tables stay in step.
        m_MaskedCurveStarts.push_back(static_cast<uint32_t>(m_MaskedCurves.size()));
        const CurveTarget& target = m_CurveTargets[j];
        // Unbound targets are never written; their curves need not be read.
        if (CurveKindOf(target.kind) == kCurveUnbound)
            continue;
        // States are visited in rising order, so a target's entries are sorted by state index. The
        // order decides which rotation the others are flipped against.
        for (int k = 0; k < m_ActiveStateCount; ++k)
            if ((target.stateMask >> k) & 1u)
            {
                const AnimationState& state = *m_ActiveStates[k];
                BlendCurve entry;
                // Neither the clip nor the reference is tested here: a set mask bit has to mean
                // that the state has a clip and a curve for target j.
                entry.curve = StateCurve(*state.GetClip(), state.GetCurves()[j]);
                entry.state = k;
                entry.kind = CurveKindOf(target.kind);
                m_MaskedCurves.push_back(entry);
            }
    }
    // The closing entry gives the last target an end, so readers can use j + 1 without a special
    // case.
    m_MaskedCurveStarts.push_back(static_cast<uint32_t>(m_MaskedCurves.size()));
    // Sized along with the entries, so that BlendMasked can store value e for entry e without
    // growing the array on each sample.
    m_MaskedValues.resize(m_MaskedCurves.size());
}

void Animation::BlendMasked()
{
    // A complete table has one more entry than there are targets. Emptying m_MaskedCurveStarts is
    // therefore enough to force a rebuild, since a size of 0 can never match. The test sees only
    // the length, not a change of masks or states under the same number of targets.
    if (m_MaskedCurveStarts.size() != m_CurveTargets.size() + 1)
        ResolveMaskedCurves();
    // Tested after the tables are built, because the two-state path reads them too.
    if (m_ActiveStateCount == 2)
    {
        BlendTwoStates();
        return;
    }
    float weights[kMaxCachedStates];
    float times[kMaxCachedStates];
    bool included[kMaxCachedStates];
    // Each state's time is taken once, so all of its curves are sampled at the same moment.
    for (int k = 0; k < m_ActiveStateCount; ++k)
        times[k] = m_ActiveStates[k]->GetWrappedTime();
    // Every curve first, then the sums: no sum waits on the value its curve call just stored.
    for (size_t e = 0; e < m_MaskedCurves.size(); ++e)
    {
        const BlendCurve& entry = m_MaskedCurves[e];
        m_MaskedValues[e] = EvaluateAs(entry.kind, entry.curve, times[entry.state]);
    }
    uint32_t lastMask = 0;
    bool computed = false;
    // One writer for the whole loop, so that runs on the same object can span many targets.
    TargetWriter writer;
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        CurveTarget& target = m_CurveTargets[j];
        const uint32_t mask = target.stateMask;
        // With a mask of 0 no active state drives the target, and it keeps its value.
        if (CurveKindOf(target.kind) == kCurveUnbound || mask == 0)
            continue;
        // Weights depend only on which states take part, so neighbouring targets with equal masks
        // share them. Masks 3, 3, 1, 3 need three computations, as only the last mask is
        // remembered.
        if (!computed || mask != lastMask)
        {
            for (int k = 0; k < m_ActiveStateCount; ++k)
                included[k] = (mask >> k) & 1u;
            ComputeBlendWeights(m_ActiveStates, m_ActiveStateCount, included, weights);
            lastMask = mask;
            computed = true;
        }
        const uint32_t first = m_MaskedCurveStarts[j];
        // Values and curves are passed from the target's first entry on, but the weights are
        // passed whole, because each entry looks its weight up by state index.
        writer.Write(target, m_MaskedValues.data() + first, m_MaskedCurves.data() + first, weights,
                     static_cast<int>(m_MaskedCurveStarts[j + 1] - first));
    }
}

// Two states, the usual cross-fade: the masked blend with each transform target's one or two curves
// evaluated and summed in registers, and the weights of each of the three masks computed once. The
// sums are the masked blend's, term by term, so the bits are the same.
void Animation::BlendTwoStates()
{
    const float times[2] = {m_ActiveStates[0]->GetWrappedTime(), m_ActiveStates[1]->GetWrappedTime()};
    // Indexed by the mask itself: 1 for the first state, 2 for the second, 3 for both. Row 0 stays
    // unused since mask 0 is skipped. No bit above the second may be set in a mask, or the index
    // would leave the array.
    float weights[4][2];
    bool computed[4] = {};
    const BlendCurve* entries = m_MaskedCurves.data();
    const uint32_t* starts = m_MaskedCurveStarts.data();
    // Locals: the stores through the targets' addresses could otherwise be the vectors' own fields.
    CurveTarget* targets = m_CurveTargets.data();
    const size_t targetCount = m_CurveTargets.size();
    TargetWriter writer;
    for (size_t j = 0; j < targetCount; ++j)
    {
        CurveTarget& target = targets[j];
        const uint32_t mask = target.stateMask;
        const int kind = CurveKindOf(target.kind);
        if (kind == kCurveUnbound || mask == 0)
            continue;
        if (!computed[mask])
        {
            const bool included[2] = {(mask & 1u) != 0, (mask & 2u) != 0};
            ComputeBlendWeights(m_ActiveStates, 2, included, weights[mask]);
            computed[mask] = true;
        }
        const float* weight = weights[mask];
        const BlendCurve* curves = entries + starts[j];
        // A mask that is not 0 leaves one or two entries. With mask 2 the single entry curves[0]
        // belongs to state 1, which is why times and weights are looked up through its state field
        // and not by position.
        const bool both = starts[j + 1] - starts[j] == 2;
        switch (kind)
        {
        case kCurveLocalPosition:
        case kCurveLocalScale:
        {
            // Both curves before any sum: only the first value is kept across the second call.
            const Vector3f a =
                static_cast<const AnimationCurveVec3*>(curves[0].curve)->EvaluateClamp(times[curves[0].state]);
            const Vector3f b =
                both ? static_cast<const AnimationCurveVec3*>(curves[1].curve)->EvaluateClamp(times[curves[1].state])
                     : Vector3f(0.0f, 0.0f, 0.0f);
            const float wa = weight[curves[0].state];
            // Adding to 0.0f is not idle: it turns a product of -0.0f into +0.0f, just as the
            // masked blend's sum starting at zero does. Dropping it could change the sign bit of a
            // zero.
            float x = 0.0f + a.x * wa, y = 0.0f + a.y * wa, z = 0.0f + a.z * wa;
            if (both)
            {
                const float wb = weight[curves[1].state];
                x += b.x * wb;
                y += b.y * wb;
                z += b.z * wb;
            }
            *static_cast<Vector3f*>(target.address) = Vector3f(x, y, z);
            if (kind == kCurveLocalScale)
                static_cast<Transform*>(target.targetObject)->RecalculateTransformType();
            break;
        }
        case kCurveLocalRotation:
        {
            const Quaternionf a =
                static_cast<const AnimationCurveQuat*>(curves[0].curve)->EvaluateClamp(times[curves[0].state]);
            const Quaternionf b =
                both ? static_cast<const AnimationCurveQuat*>(curves[1].curve)->EvaluateClamp(times[curves[1].state])
                     : Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
            const float wa = weight[curves[0].state];
            float x = 0.0f + a.x * wa, y = 0.0f + a.y * wa, z = 0.0f + a.z * wa, w = 0.0f + a.w * wa;
            if (both)
            {
                // The short way round, against the first term as the masked blend takes it.
                const float dot = x * b.x + y * b.y + z * b.z + w * b.w;
                const float wb = dot < 0.0f ? -weight[curves[1].state] : weight[curves[1].state];
                x += b.x * wb;
                y += b.y * wb;
                z += b.z * wb;
                w += b.w * wb;
            }
            const float length = std::sqrt(x * x + y * y + z * z + w * w);
            Quaternionf& out = *static_cast<Quaternionf*>(target.address);
            if (length < 0.00001f)
                out = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
            else
            {
                const float inverse = 1.0f / length;
                out = Quaternionf(x * inverse, y * inverse, z * inverse, w * inverse);
            }
            break;
        }
        default:
        {
            const Components values[2] = {EvaluateAs(kind, curves[0].curve, times[curves[0].state]),
                                          both ? EvaluateAs(kind, curves[1].curve, times[curves[1].state])
                                               : Components{0.0f, 0.0f, 0.0f, 0.0f}};
            // The remaining kinds go through the shared writer so that field writes still get one
            // notice for each run on an object.
            writer.Write(target, values, curves, weight, both ? 2 : 1);
            break;
        }
        }
    }
}

// Works without masks or cached tables: every state is tested anew for each target, so the number
// of states has no fixed limit. State indexes here are positions in m_States, not in
// m_ActiveStates.
void Animation::BlendAll()
{
    const int stateCount = static_cast<int>(m_States.size());
    std::vector<float> weights(static_cast<size_t>(stateCount));
    // ComputeBlendWeights needs a plain array of bool, which std::vector<bool> cannot supply
    // because it packs its elements.
    std::unique_ptr<bool[]> included(new bool[static_cast<size_t>(stateCount)]);
    std::vector<BlendCurve> curves;
    std::vector<Components> values;
    TargetWriter writer;
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        CurveTarget& target = m_CurveTargets[j];
        if (CurveKindOf(target.kind) == kCurveUnbound)
            continue;
        for (int k = 0; k < stateCount; ++k)
        {
            const AnimationState& state = *m_States[static_cast<size_t>(k)];
            // The tests run left to right, so the curve table is known to exist before entry j is
            // read. Only states of blend mode 0 pass; mode 1 is left to BlendAdditive.
            included[static_cast<size_t>(k)] =
                state.GetClip() && state.IsEnabled() && state.GetWeight() > kContributionThreshold &&
                state.GetBlendMode() == 0 && state.GetCurves() && state.GetCurves()[j] != 0;
        }
        ComputeBlendWeights(m_States.data(), stateCount, included.get(), weights.data());
        // Clearing keeps the capacity, so after the first few targets the loop rarely allocates.
        curves.clear();
        values.clear();
        for (int k = 0; k < stateCount; ++k)
        {
            // An included state can still end up with a negligible computed weight, and its curve
            // is then not evaluated. Its share is not handed to the others: with 0.99995 and
            // 0.00005 only the first is summed. The negated comparison also drops a NaN weight.
            if (!included[static_cast<size_t>(k)] || !(weights[static_cast<size_t>(k)] > kContributionThreshold))
                continue;
            const AnimationState& state = *m_States[static_cast<size_t>(k)];
            BlendCurve entry;
            entry.curve = StateCurve(*state.GetClip(), state.GetCurves()[j]);
            entry.state = k;
            curves.push_back(entry);
            values.push_back(EvaluateAs(CurveKindOf(target.kind), entry.curve, state.GetWrappedTime()));
        }
        writer.Write(target, values.data(), curves.data(), weights.data(), static_cast<int>(curves.size()));
    }
}

// Adds each additive state's change since its curve's first key to the value the target holds now.
// The ordinary blend must therefore have written its result first. These weights are not shared
// out among states; each is clamped to 0..1 by itself.
void Animation::BlendAdditive()
{
    std::vector<AnimationState*> additive;
    for (AnimationState* state : m_States)
        if (state->GetBlendMode() == 1 && state->GetClip() && state->IsEnabled() &&
            state->GetWeight() > kContributionThreshold && state->GetCurves())
            additive.push_back(state);
    if (additive.empty())
        return;
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        CurveTarget& target = m_CurveTargets[j];
        const int kind = CurveKindOf(target.kind);
        // The range test relies on rotation lying between position and scale in the enum. Float
        // and bool fields are not touched by additive states.
        if (kind < kCurveLocalPosition || kind > kCurveLocalScale)
            continue;
        bool counted = false;
        if (kind == kCurveLocalRotation)
        {
            Quaternionf a = *static_cast<Quaternionf*>(target.address);
            for (AnimationState* state : additive)
            {
                const uint32_t ref = state->GetCurves()[j];
                if (ref == 0)
                    continue;
                const float f = std::min(1.0f, std::max(0.0f, state->GetWeight()));
                const AnimationCurveQuat& curve = RotationCurve(*state, ref);
                // The rotation that leads from the first key to the current sample. The conjugate
                // serves as the inverse, which holds for unit quaternions, and the curve needs at
                // least one key.
                Quaternionf d = Conjugate(curve.GetKey(0).value) * curve.EvaluateClamp(state->GetWrappedTime());
                // Of the two signs for the same rotation, the one nearer identity is taken, so the
                // fade below goes the short way.
                if (d.w < 0.0f)
                    d = d * -1.0f;
                // Interpolates from identity to d by f. For a half turn about x, d = (1, 0, 0, 0),
                // and f = 0.5 this gives (0.5, 0, 0, 0.5), which normalizes to a quarter turn.
                const Quaternionf p(d.x * f, d.y * f, d.z * f, (d.w - 1.0f) * f + 1.0f);
                // Quaternion products depend on their order, so the additive states apply in the
                // order of m_States.
                a = a * NormalizedOrIdentity(p);
                counted = true;
            }
            if (counted)
                *static_cast<Quaternionf*>(target.address) = NormalizedOrIdentity(a);
            continue;
        }
        Vector3f a = *static_cast<Vector3f*>(target.address);
        for (AnimationState* state : additive)
        {
            const uint32_t ref = state->GetCurves()[j];
            if (ref == 0)
                continue;
            const float f = std::min(1.0f, std::max(0.0f, state->GetWeight()));
            const AnimationCurveVec3& curve = VectorCurve(*state, ref);
            // With a first key of 1, a current value of 3 and f = 0.5 the target gains 1. Scale is
            // treated the same way, as a sum and not a factor.
            a = a + (curve.EvaluateClamp(state->GetWrappedTime()) - curve.GetKey(0).value) * f;
            counted = true;
        }
        // No additive state has a curve for this target, so both the store and the transform
        // update are skipped.
        if (!counted)
            continue;
        *static_cast<Vector3f*>(target.address) = a;
        if (kind == kCurveLocalScale)
            static_cast<Transform*>(target.targetObject)->RecalculateTransformType();
    }
}
