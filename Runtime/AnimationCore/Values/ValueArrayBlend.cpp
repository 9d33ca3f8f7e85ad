/*
 * Mixes, layers and subtracts value arrays kind by kind, with four-lane SIMD for positions,
 * quaternions and scales and scalar loops for floats and ints. A mask byte of 0 leaves the output
 * element as it was. Layer merging carries state between calls: the untouched mask tells whether
 * an output element already holds a result or the defaults must stand in, so its flags are set
 * before the first layer and layers are merged in order. SubtractValueArray produces the
 * differences that an additive merge puts back on top of a base, and both use the same quaternion
 * order so that they cancel out.
 */
#include "Runtime/AnimationCore/Values/ValueArrayBlend.h"

#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

namespace kinemo
{
namespace
{
using simd::vec;

// The aligned load and store require 16-byte alignment, so the float4 arrays must come from
// storage that guarantees it; a misaligned address faults.
inline vec LoadLane(const float4* values, uint32_t i)
{
    return _mm_load_ps(&values[i].x);
}

inline void StoreLane(float4* values, uint32_t i, vec v)
{
    _mm_store_ps(&values[i].x, v);
}

// The vector part scaled by the weight, the scalar part kept, normalised.
inline vec WeightQuaternion(vec q, float weight)
{
    // _mm_set_ps lists its lanes from w down to x, so the 1 lands on the scalar part. Weight 0
    // leaves only the scalar part, meaning no rotation, and weight 1 keeps q. Between them the
    // angle is not linear: a 90 degree turn about z, (0, 0, 0.707, 0.707), at weight 0.5 becomes
    // (0, 0, 0.447, 0.894), about 53 degrees.
    vec scale = _mm_set_ps(1.0f, weight, weight, weight);
    return simd::quatNormalize(_mm_mul_ps(q, scale));
}

// Inputs resolved once per kind rather than at every element; blends of more inputs than this (rare)
// resolve each element's address as they go.
const uint32_t kHoistedInputs = 8;

// Gives the blend loops one typed array from every input, chosen by a member pointer. It only
// borrows the input list and the arrays, so both must outlive it and stay in place.
template <class T> struct InputColumns
{
    const T* hoisted[kHoistedInputs];
    const ValueArray* const* inputs;
    OffsetPtr<T> ValueArray::*member;
    uint32_t count;

    InputColumns(const ValueArray* const* inputs_, uint32_t count_, OffsetPtr<T> ValueArray::*member_)
        : inputs(inputs_), member(member_), count(count_)
    {
        for (uint32_t k = 0; k < count && k < kHoistedInputs; ++k)
            hoisted[k] = (inputs[k]->*member).Get();
    }
    const T& At(uint32_t k, uint32_t i) const
    {
        // The test is on the total count, not on k: with 9 inputs even the first eight go through
        // the slow path, and the hoisted addresses are not used.
        return count <= kHoistedInputs ? hoisted[k][i] : (inputs[k]->*member).Get()[i];
    }
};

// Weighted sum of one four-lane kind, with (1 - S) of the defaults when given.
void BlendLinearLanes(float4* out, uint32_t count, const uint8_t* on, const InputColumns<float4>& inputs,
                      const float* weights, const float4* defaults, float defaultWeight)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        // The output is not cleared for masked-off elements, so the caller decides what they hold
        // beforehand.
        if (!on[i])
            continue;
        vec acc = _mm_setzero_ps();
        for (uint32_t k = 0; k < inputs.count; ++k)
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(weights[k]), inputs.At(k, i).v()));
        // With weights 0.25 and 0.5 on the values 4 and 8 and a default of 2, the sum is 1 + 4 +
        // 0.25 x 2 = 5.5.
        if (defaults)
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(defaultWeight), LoadLane(defaults, i)));
        // Stored only after all inputs at i have been read, so the output may itself be one of the
        // inputs.
        StoreLane(out, i, acc);
    }
}

// Adds w q to acc, or subtracts it when the dot product is below 0 (not for -0: the first input, against
// a zero sum, is always added).
inline vec AccumulateAligned(vec acc, vec q, float weight)
{
    // q and -q are the same rotation, but summing them with opposite signs cancels them. With acc
    // (0, 0, 0, 0.5), q (0, 0, 0, -1) and weight 0.5, the dot product is -0.5, so the weighted
    // term is flipped and the sum becomes (0, 0, 0, 1) instead of zero. The sign bit is toggled by
    // XOR, which avoids a branch.
    vec weighted = _mm_mul_ps(_mm_set1_ps(weight), q);
    vec negative = _mm_cmplt_ps(simd::dot4(acc, q), _mm_setzero_ps());
    vec sign = _mm_and_ps(negative, _mm_castsi128_ps(_mm_set1_epi32(int(0x80000000u))));
    return _mm_add_ps(acc, _mm_xor_ps(weighted, sign));
}
} // namespace

void BlendValueArrays(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                      const float* weights, uint32_t count, const ValueArrayMask& mask)
{
    float sum = 0;
    for (uint32_t k = 0; k < count; ++k)
        sum += weights[k];
    // Weights are used as given and not rescaled. At a sum of 1 or more the defaults drop out,
    // which also keeps a zero or negative defaultWeight from being applied; a sum of 1.5 scales
    // positions, scales and floats up by 1.5.
    const bool addDefaults = defaults && sum < 1.0f;
    const float defaultWeight = 1.0f - sum;

    BlendLinearLanes(output.m_PositionValues.Get(), output.m_PositionCount, mask.m_PositionValues.Get(),
                     InputColumns<float4>(inputs, count, &ValueArray::m_PositionValues), weights,
                     addDefaults ? defaults->m_PositionValues.Get() : nullptr, defaultWeight);

    const InputColumns<float4> quaternionInputs(inputs, count, &ValueArray::m_QuaternionValues);
    float4* quaternions = output.m_QuaternionValues.Get();
    const uint8_t* quaternionOn = mask.m_QuaternionValues.Get();
    const float4* defaultQuaternions = addDefaults ? defaults->m_QuaternionValues.Get() : nullptr;
    for (uint32_t i = 0; i < output.m_QuaternionCount; ++i)
    {
        if (!quaternionOn[i])
            continue;
        vec acc = _mm_setzero_ps();
        for (uint32_t k = 0; k < count; ++k)
            acc = AccumulateAligned(acc, quaternionInputs.At(k, i).v(), weights[k]);
        // The defaults join last, so their sign is aligned to the sum of the inputs and not the
        // other way round.
        if (defaultQuaternions)
            acc = AccumulateAligned(acc, LoadLane(defaultQuaternions, i), defaultWeight);
        // Normalising removes the total weight, so unlike the linear kinds a rotation depends only
        // on the proportions of the weights.
        StoreLane(quaternions, i, simd::quatNormalize(acc));
    }

    BlendLinearLanes(output.m_ScaleValues.Get(), output.m_ScaleCount, mask.m_ScaleValues.Get(),
                     InputColumns<float4>(inputs, count, &ValueArray::m_ScaleValues), weights,
                     addDefaults ? defaults->m_ScaleValues.Get() : nullptr, defaultWeight);

    const InputColumns<float> floatInputs(inputs, count, &ValueArray::m_FloatValues);
    float* floats = output.m_FloatValues.Get();
    const uint8_t* floatOn = mask.m_FloatValues.Get();
    const float* defaultFloats = addDefaults ? defaults->m_FloatValues.Get() : nullptr;
    for (uint32_t i = 0; i < output.m_FloatCount; ++i)
    {
        if (!floatOn[i])
            continue;
        float acc = 0;
        for (uint32_t k = 0; k < count; ++k)
            acc += weights[k] * floatInputs.At(k, i);
        if (defaultFloats)
            acc += defaultWeight * defaultFloats[i];
        floats[i] = acc;
    }

    // The strict comparison keeps the earliest input on ties: weights 0.4, 0.4, 0.2 choose input
    // 0. The defaults do not compete, so an input at weight 0.2 still supplies the ints when the
    // defaults weigh 0.8.
    uint32_t heaviest = 0;
    for (uint32_t k = 1; k < count; ++k)
        if (weights[k] > weights[heaviest])
            heaviest = k;
    int32_t* ints = output.m_IntValues.Get();
    // With no inputs there is no winner, and the null pointer ends the loop below before it
    // starts.
    const int32_t* winner = count ? inputs[heaviest]->m_IntValues.Get() : nullptr;
    const uint8_t* intOn = mask.m_IntValues.Get();
    for (uint32_t i = 0; winner && i < output.m_IntCount; ++i)
        if (intOn[i])
            ints[i] = winner[i];
}

namespace
{
// One four-lane kind of a layer merge; quaternion chooses the rotation rules.
void MergeLayerLanes(const float4* defaults, const float4* layer, uint32_t count, const uint8_t* on, float weight,
                     bool additive, bool quaternion, float4* output, uint8_t* untouched)
{
    const vec w = _mm_set1_ps(weight);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!on[i])
            continue;
        // An untouched output element is not read, so the output needs no initial values for the
        // elements that some layer covers. Elements that no layer covers stay flagged and
        // unwritten. Example with default 2: a layer value of 6 at weight 0.5 gives 4, then a
        // second layer's 10 at weight 0.25 starts from 4 and gives 5.5.
        vec base = untouched[i] ? LoadLane(defaults, i) : LoadLane(output, i);
        vec v = LoadLane(layer, i);
        vec result;
        // An additive layer holds differences, so its weighted value goes on top of the base. For
        // quaternions the base is the left factor, matching the order in which SubtractValueArray
        // forms the difference.
        if (additive)
            result = quaternion ? simd::quatNormalize(simd::quatMul(base, WeightQuaternion(v, weight)))
                                : _mm_add_ps(base, _mm_mul_ps(v, w));
        else if (weight < 1.0f)
        {
            // The layer's quaternion is flipped to the base's side first, so the interpolation
            // takes the shorter way round. The straight-line mix shortens the quaternion, hence
            // the normalisation after it.
            if (quaternion)
                v = simd::flipBySign(v, simd::dot4(base, v));
            result = _mm_add_ps(base, _mm_mul_ps(w, _mm_sub_ps(v, base)));
            if (quaternion)
                result = simd::quatNormalize(result);
        }
        else
            result = v;
        StoreLane(output, i, result);
        // Cleared even at weight 0, which is correct because the base has just been written to the
        // output and later layers can build on it.
        untouched[i] = 0;
    }
}
} // namespace

// The loops run over the layer's counts, so the defaults, the output and both masks need at least
// as many elements per kind. Bools and their flags in the untouched mask are left alone.
void BlendValueArrayLayer(const ValueArray& defaults, const ValueArray& layerValues, const ValueArrayMask& layerMask,
                          float weight, int additive, ValueArray& output, ValueArrayMask& untouchedMask)
{
    const bool isAdditive = additive == 1;
    MergeLayerLanes(defaults.m_PositionValues.Get(), layerValues.m_PositionValues.Get(), layerValues.m_PositionCount,
                    layerMask.m_PositionValues.Get(), weight, isAdditive, false, output.m_PositionValues.Get(),
                    untouchedMask.m_PositionValues.Get());
    MergeLayerLanes(defaults.m_QuaternionValues.Get(), layerValues.m_QuaternionValues.Get(),
                    layerValues.m_QuaternionCount, layerMask.m_QuaternionValues.Get(), weight, isAdditive, true,
                    output.m_QuaternionValues.Get(), untouchedMask.m_QuaternionValues.Get());
    MergeLayerLanes(defaults.m_ScaleValues.Get(), layerValues.m_ScaleValues.Get(), layerValues.m_ScaleCount,
                    layerMask.m_ScaleValues.Get(), weight, isAdditive, false, output.m_ScaleValues.Get(),
                    untouchedMask.m_ScaleValues.Get());

    const uint8_t* floatOn = layerMask.m_FloatValues.Get();
    uint8_t* floatUntouched = untouchedMask.m_FloatValues.Get();
    for (uint32_t i = 0; i < layerValues.m_FloatCount; ++i)
    {
        if (!floatOn[i])
            continue;
        float base = floatUntouched[i] ? defaults.m_FloatValues[i] : output.m_FloatValues[i];
        float v = layerValues.m_FloatValues[i];
        // The same three cases as for the lanes: add the scaled difference, interpolate below
        // weight 1, or take the layer's value outright.
        float result = isAdditive ? base + v * weight : (weight < 1.0f ? v * weight + base * (1.0f - weight) : v);
        output.m_FloatValues[i] = result;
        floatUntouched[i] = 0;
    }

    const uint8_t* intOn = layerMask.m_IntValues.Get();
    uint8_t* intUntouched = untouchedMask.m_IntValues.Get();
    for (uint32_t i = 0; i < layerValues.m_IntCount; ++i)
    {
        if (!intOn[i])
            continue;
        int32_t base = intUntouched[i] ? defaults.m_IntValues[i] : output.m_IntValues[i];
        // Ints cannot be mixed, so the layer wins only above 0.5 and the base stays at exactly
        // 0.5. This holds for additive layers too: their ints replace and are not added. When the
        // base wins on an untouched element, this line writes the default into the output.
        output.m_IntValues[i] = weight > 0.5f ? layerValues.m_IntValues[i] : base;
        intUntouched[i] = 0;
    }
}

// Works in place and leaves ints as they are. Scales are subtracted, not divided: 1.5 against a
// reference of 1 stores 0.5, and adding that to a base of 2 at weight 0.5 gives 2.25.
void SubtractValueArray(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    for (uint32_t i = 0; i < values.m_PositionCount; ++i)
        if (mask.m_PositionValues[i])
            StoreLane(
                values.m_PositionValues.Get(), i,
                _mm_sub_ps(LoadLane(values.m_PositionValues.Get(), i), LoadLane(reference.m_PositionValues.Get(), i)));
    // The conjugate is the inverse only for unit quaternions, so the reference must be normalised.
    // Multiplying the reference by the stored difference then gives the original rotation back.
    for (uint32_t i = 0; i < values.m_QuaternionCount; ++i)
        if (mask.m_QuaternionValues[i])
            StoreLane(values.m_QuaternionValues.Get(), i,
                      simd::quatNormalize(simd::quatMul(simd::quatConj(LoadLane(reference.m_QuaternionValues.Get(), i)),
                                                        LoadLane(values.m_QuaternionValues.Get(), i))));
    for (uint32_t i = 0; i < values.m_ScaleCount; ++i)
        if (mask.m_ScaleValues[i])
            StoreLane(values.m_ScaleValues.Get(), i,
                      _mm_sub_ps(LoadLane(values.m_ScaleValues.Get(), i), LoadLane(reference.m_ScaleValues.Get(), i)));
    for (uint32_t i = 0; i < values.m_FloatCount; ++i)
        if (mask.m_FloatValues[i])
            values.m_FloatValues[i] -= reference.m_FloatValues[i];
}

// Does the subtraction and the weighted addition in one step and leaves a and b unchanged. A float
// output of 10 with a = 5, b = 3 and weight 0.5 becomes 11; where a equals b, the output keeps its
// value.
void AddValueArrayDifference(const ValueArray& a, const ValueArray& b, ValueArray& output, float weight,
                             const ValueArrayMask& mask)
{
    const vec w = _mm_set1_ps(weight);
    for (uint32_t i = 0; i < output.m_PositionCount; ++i)
        if (mask.m_PositionValues[i])
            StoreLane(output.m_PositionValues.Get(), i,
                      _mm_add_ps(LoadLane(output.m_PositionValues.Get(), i),
                                 _mm_mul_ps(_mm_sub_ps(LoadLane(a.m_PositionValues.Get(), i),
                                                       LoadLane(b.m_PositionValues.Get(), i)),
                                            w)));
    for (uint32_t i = 0; i < output.m_QuaternionCount; ++i)
    {
        if (!mask.m_QuaternionValues[i])
            continue;
        // This is the rotation that leads from b to a: b times the difference gives a. It is
        // weighted and then applied on the right of the output, as in an additive layer.
        vec difference = simd::quatMul(simd::quatConj(LoadLane(b.m_QuaternionValues.Get(), i)),
                                       LoadLane(a.m_QuaternionValues.Get(), i));
        StoreLane(output.m_QuaternionValues.Get(), i,
                  simd::quatNormalize(simd::quatMul(LoadLane(output.m_QuaternionValues.Get(), i),
                                                    WeightQuaternion(difference, weight))));
    }
    for (uint32_t i = 0; i < output.m_ScaleCount; ++i)
        if (mask.m_ScaleValues[i])
            StoreLane(
                output.m_ScaleValues.Get(), i,
                _mm_add_ps(
                    LoadLane(output.m_ScaleValues.Get(), i),
                    _mm_mul_ps(_mm_sub_ps(LoadLane(a.m_ScaleValues.Get(), i), LoadLane(b.m_ScaleValues.Get(), i)), w)));
    for (uint32_t i = 0; i < output.m_FloatCount; ++i)
        if (mask.m_FloatValues[i])
            output.m_FloatValues[i] += (a.m_FloatValues[i] - b.m_FloatValues[i]) * weight;
}
} // namespace kinemo
