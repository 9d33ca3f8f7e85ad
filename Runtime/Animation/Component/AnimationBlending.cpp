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
const float kContributionThreshold = 0.0001f;

const AnimationCurveVec3& VectorCurve(const AnimationState& state, uint32_t ref)
{
    const AnimationClip& clip = *state.GetClip();
    return StateCurveListOf(ref) == kStateCurvePosition ? clip.GetPositionCurves()[StateCurveIndexOf(ref)].curve
                                                        : clip.GetScaleCurves()[StateCurveIndexOf(ref)].curve;
}

const AnimationCurveQuat& RotationCurve(const AnimationState& state, uint32_t ref)
{
    return state.GetClip()->GetRotationCurves()[StateCurveIndexOf(ref)].curve;
}

const AnimationCurve& ValueCurve(const AnimationState& state, uint32_t ref)
{
    return state.GetClip()->GetFloatCurves()[StateCurveIndexOf(ref)].curve;
}

Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < 0.00001f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return q * (1.0f / length);
}

// Accumulates one target over a list of states and their weights, then writes it. Tells objects whose
// fields were written straight into them once per run of consecutive targets on the same object.
class TargetWriter
{
  public:
    ~TargetWriter() { Flush(); }

    // `count` weighted (state, curve) pairs; false writes nothing.
    void Write(CurveTarget& target, AnimationState* const* states, const uint32_t* refs, const float* weights,
               int count)
    {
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
                const Vector3f v = VectorCurve(*states[k], refs[k]).EvaluateClamp(states[k]->GetWrappedTime());
                x += v.x * weights[k];
                y += v.y * weights[k];
                z += v.z * weights[k];
            }
            *static_cast<Vector3f*>(target.address) = Vector3f(x, y, z);
            if (kind == kCurveLocalScale)
                static_cast<Transform*>(target.targetObject)->RecalculateTransformType();
            break;
        }
        case kCurveLocalRotation:
        {
            // Components in locals: the sum stays in registers across the curve calls.
            float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
            for (int k = 0; k < count; ++k)
            {
                const Quaternionf q = RotationCurve(*states[k], refs[k]).EvaluateClamp(states[k]->GetWrappedTime());
                // The short way round: q and -q are the same rotation.
                const float dot = x * q.x + y * q.y + z * q.z + w * q.w;
                const float weight = dot < 0.0f ? -weights[k] : weights[k];
                x += q.x * weight;
                y += q.y * weight;
                z += q.z * weight;
                w += q.w * weight;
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
            float value = 0.0f;
            for (int k = 0; k < count; ++k)
                value += ValueCurve(*states[k], refs[k]).EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
            if (kind == kCurveFloatField || kind == kCurveBoolField)
            {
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
    void Flush()
    {
        if (m_Written)
            m_Written->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Written = nullptr;
    }
    Object* m_Written = nullptr;
};
} // namespace

void Animation::BlendMasked()
{
    float weights[kMaxCachedStates];
    bool included[kMaxCachedStates];
    AnimationState* states[kMaxCachedStates];
    uint32_t refs[kMaxCachedStates];
    float pairWeights[kMaxCachedStates];
    uint32_t lastMask = 0;
    bool computed = false;
    TargetWriter writer;
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        CurveTarget& target = m_CurveTargets[j];
        const uint32_t mask = target.stateMask;
        if (CurveKindOf(target.kind) == kCurveUnbound || mask == 0)
            continue;
        if (!computed || mask != lastMask)
        {
            for (int k = 0; k < m_ActiveStateCount; ++k)
                included[k] = (mask >> k) & 1u;
            ComputeBlendWeights(m_ActiveStates, m_ActiveStateCount, included, weights);
            lastMask = mask;
            computed = true;
        }
        int count = 0;
        for (int k = 0; k < m_ActiveStateCount; ++k)
        {
            if (!((mask >> k) & 1u))
                continue;
            states[count] = m_ActiveStates[k];
            refs[count] = m_ActiveStates[k]->GetCurves()[j];
            pairWeights[count] = weights[k];
            ++count;
        }
        writer.Write(target, states, refs, pairWeights, count);
    }
}

void Animation::BlendAll()
{
    const int stateCount = static_cast<int>(m_States.size());
    std::vector<float> weights(static_cast<size_t>(stateCount));
    std::unique_ptr<bool[]> included(new bool[static_cast<size_t>(stateCount)]);
    std::vector<AnimationState*> states;
    std::vector<uint32_t> refs;
    std::vector<float> pairWeights;
    TargetWriter writer;
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        CurveTarget& target = m_CurveTargets[j];
        if (CurveKindOf(target.kind) == kCurveUnbound)
            continue;
        for (int k = 0; k < stateCount; ++k)
        {
            const AnimationState& state = *m_States[static_cast<size_t>(k)];
            included[static_cast<size_t>(k)] =
                state.GetClip() && state.IsEnabled() && state.GetWeight() > kContributionThreshold &&
                state.GetBlendMode() == 0 && state.GetCurves() && state.GetCurves()[j] != 0;
        }
        ComputeBlendWeights(m_States.data(), stateCount, included.get(), weights.data());
        states.clear();
        refs.clear();
        pairWeights.clear();
        for (int k = 0; k < stateCount; ++k)
        {
            if (!included[static_cast<size_t>(k)] || !(weights[static_cast<size_t>(k)] > kContributionThreshold))
                continue;
            states.push_back(m_States[static_cast<size_t>(k)]);
            refs.push_back(m_States[static_cast<size_t>(k)]->GetCurves()[j]);
            pairWeights.push_back(weights[static_cast<size_t>(k)]);
        }
        writer.Write(target, states.data(), refs.data(), pairWeights.data(), static_cast<int>(states.size()));
    }
}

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
                Quaternionf d = Conjugate(curve.GetKey(0).value) * curve.EvaluateClamp(state->GetWrappedTime());
                if (d.w < 0.0f)
                    d = d * -1.0f;
                const Quaternionf p(d.x * f, d.y * f, d.z * f, (d.w - 1.0f) * f + 1.0f);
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
            a = a + (curve.EvaluateClamp(state->GetWrappedTime()) - curve.GetKey(0).value) * f;
            counted = true;
        }
        if (!counted)
            continue;
        *static_cast<Vector3f*>(target.address) = a;
        if (kind == kCurveLocalScale)
            static_cast<Transform*>(target.targetObject)->RecalculateTransformType();
    }
}
