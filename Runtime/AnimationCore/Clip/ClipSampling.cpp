/*
 * Reads a clip's streamed, dense and constant curves at one time, either all of them into a packed
 * array or one by index. For streamed curves, SeekStreamedClip applies key frames up to the asked
 * time to a per-curve cache, and the samplers evaluate the cached cubics. Dense curves blend two
 * rows and constants are copied, with no state kept. Whole-clip and single-curve reads through one
 * ClipMemory share its stream position, so a read at an earlier time makes the stream replay. The
 * transform readers at the end build on the single-curve path.
 */
#include "Runtime/AnimationCore/Clip/ClipSampling.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace kinemo
{
namespace
{
const float kNegativeInfinity = -std::numeric_limits<float>::infinity();

const StreamedClipFrame* FrameAt(const StreamedClip& clip, int32_t byteOffset)
{
    // Positions in the stream count bytes while dataSize counts 32-bit words, hence the char
    // pointer.
    return reinterpret_cast<const StreamedClipFrame*>(reinterpret_cast<const char*>(clip.data.Get()) + byteOffset);
}

float Evaluate(const StreamedCurveCache& c, float time)
{
    // A segment stores no end; it stays in force until a later key replaces it in the cache.
    float d = time - c.time;
    return c.coeff[3] + d * (c.coeff[2] + d * (c.coeff[1] + d * c.coeff[0]));
}

void ReadSlots(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int first)
{
    const Clip& clip = *constant.m_Clip;
    ClipInput input{clipTime};
    float v[7] = {0, 0, 0, 0, 0, 0, 1};
    // Seven reads at one time cost at most one seek, as SeekStreamedClip returns at once for an
    // unchanged time.
    for (int k = 0; k < 7; ++k)
        if (constant.m_IndexArray[first + k] != -1)
            v[k] = SampleClipCurve(clip, input, memory, constant.m_IndexArray[first + k]);
    out = xform();
    out.t = float4(v[0], v[1], v[2], 0);
    out.q = quatNormalize(float4(v[3], v[4], v[5], v[6]));
}
} // namespace

ClipMemory* CreateClipMemory(const Clip& clip, int totalCurveCount, memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(ClipMemory), alignof(ClipMemory));
    if (!block)
        return nullptr;
    ClipMemory* memory = new (block) ClipMemory();
    // What the total leaves after streamed and dense curves. With 10 streamed, 5 dense and 8
    // constant curves, a total of 20 copies 5 constants, 30 is cut to 8 and 12 gives 0.
    int constantCount = totalCurveCount - static_cast<int>(clip.m_StreamedClip.curveCount) -
                        static_cast<int>(clip.m_DenseClip.m_CurveCount);
    // Never more constants than the clip holds, whatever count the caller passes.
    const int constants = static_cast<int>(clip.m_ConstantClip.dataSize);
    memory->constantCount = constantCount < 0 ? 0 : (constantCount > constants ? constants : constantCount);
    CreateStreamedClipMemory(clip.m_StreamedClip, *memory, allocator);
    return memory;
}

void CreateStreamedClipMemory(const StreamedClip& clip, ClipMemory& memory, memory::Allocator& allocator)
{
    StreamedClipMemory& streamed = memory.streamed;
    streamed.cache = nullptr;
    streamed.cacheCount = 0;
    if (clip.curveCount > 0)
    {
        void* block = allocator.Allocate(static_cast<uint32_t>(sizeof(StreamedCurveCache) * clip.curveCount),
                                         alignof(StreamedCurveCache));
        if (block)
        {
            // Zeroed, so a sample before the first frame reads 0 rather than whatever the heap held.
            std::memset(block, 0, sizeof(StreamedCurveCache) * clip.curveCount);
            streamed.cache = static_cast<StreamedCurveCache*>(block);
            streamed.cacheCount = static_cast<int32_t>(clip.curveCount);
        }
    }
    // Marks the stream as unread. With the default of 0, a first sample at time 0 would count as
    // already done and read the zeroed cache.
    streamed.time = kNegativeInfinity;
    streamed.readPosition = 0;
}

// Leaves time and readPosition as they are, so the memory needs CreateStreamedClipMemory before it
// is sampled again.
void DestroyStreamedClipMemory(StreamedClipMemory& memory, memory::Allocator& allocator)
{
    allocator.Deallocate(memory.cache);
    memory.cache = nullptr;
    memory.cacheCount = 0;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (!memory)
        return;
    DestroyStreamedClipMemory(memory->streamed, allocator);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(int count, memory::Allocator& allocator)
{
    if (count <= 0)
        return nullptr;
    void* block = allocator.Allocate(sizeof(ClipOutput), alignof(ClipOutput));
    void* values = allocator.Allocate(static_cast<uint32_t>(sizeof(float) * count), 4);
    if (!block || !values)
    {
        allocator.Deallocate(values);
        allocator.Deallocate(block);
        return nullptr;
    }
    ClipOutput* output = new (block) ClipOutput();
    output->m_Values = static_cast<float*>(values);
    // Constants beyond the memory's constantCount are not written by SampleClip, so they stay 0.
    std::memset(values, 0, sizeof(float) * count);
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (!output)
        return;
    allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

void SeekStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time)
{
    if (time == memory.time)
        return;
    // A frame does not hold the segments it replaces, so going back means starting over.
    if (time < memory.time)
    {
        memory.time = kNegativeInfinity;
        memory.readPosition = 0;
    }
    // The stream ends in a frame at +infinity; the bound also keeps an infinite or NaN time inside it.
    const int32_t end = static_cast<int32_t>(clip.dataSize * sizeof(uint32_t));
    int32_t p = memory.readPosition;
    while (p + static_cast<int32_t>(sizeof(StreamedClipFrame)) <= end)
    {
        const StreamedClipFrame* frame = FrameAt(clip, p);
        // Written negated so that a NaN time stops here. A frame at exactly `time` is applied and
        // starts its segment at d = 0.
        if (!(frame->time <= time))
            break;
        const StreamedClipKey* keys = reinterpret_cast<const StreamedClipKey*>(frame + 1);
        for (uint32_t k = 0; k < frame->keyCount; ++k)
        {
            // curveIndex is used unchecked and relies on ValidateClipMuscleConstant. Curves
            // without a key in this frame keep their segment.
            StreamedCurveCache& c = memory.cache[keys[k].curveIndex];
            c.time = frame->time;
            c.coeff[0] = keys[k].coeff[0];
            c.coeff[1] = keys[k].coeff[1];
            c.coeff[2] = keys[k].coeff[2];
            c.coeff[3] = keys[k].coeff[3];
        }
        // A frame header takes 8 bytes and a key 20, so a frame of 3 keys advances the position by
        // 68.
        p += static_cast<int32_t>(sizeof(StreamedClipFrame) + sizeof(StreamedClipKey) * frame->keyCount);
    }
    memory.time = time;
    memory.readPosition = p;
}

void SampleStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* out)
{
    SeekStreamedClip(clip, memory, time);
    const int count = memory.cacheCount;
    const StreamedCurveCache* cache = memory.cache;
    const simd::vec t = simd::splat(time);
    int c = 0;
    // Ten curves make two batches of four and leave two for the scalar loop, which uses the same
    // formula.
    for (; c + 4 <= count; c += 4)
    {
        const StreamedCurveCache* k = cache + c;
        // _mm_set_ps takes the highest lane first, so naming k[3] first puts curve c in lane 0 and
        // the store keeps curve order.
        simd::vec start = _mm_set_ps(k[3].time, k[2].time, k[1].time, k[0].time);
        simd::vec c0 = _mm_set_ps(k[3].coeff[0], k[2].coeff[0], k[1].coeff[0], k[0].coeff[0]);
        simd::vec c1 = _mm_set_ps(k[3].coeff[1], k[2].coeff[1], k[1].coeff[1], k[0].coeff[1]);
        simd::vec c2 = _mm_set_ps(k[3].coeff[2], k[2].coeff[2], k[1].coeff[2], k[0].coeff[2]);
        simd::vec c3 = _mm_set_ps(k[3].coeff[3], k[2].coeff[3], k[1].coeff[3], k[0].coeff[3]);
        simd::vec d = _mm_sub_ps(t, start);
        simd::vec v = _mm_add_ps(c3, _mm_mul_ps(d, _mm_add_ps(c2, _mm_mul_ps(d, _mm_add_ps(c1, _mm_mul_ps(d, c0))))));
        // The store is unaligned because CreateClipOutput asks for only 4-byte alignment.
        _mm_storeu_ps(out + c, v);
    }
    for (; c < count; ++c)
        out[c] = Evaluate(cache[c], time);
}

float SampleStreamedClipCurve(const StreamedClip& clip, StreamedClipMemory& memory, int curve, float time)
{
    SeekStreamedClip(clip, memory, time);
    return Evaluate(memory.cache[curve], time);
}

DenseFrames LocateDenseFrames(const DenseClip& clip, float time)
{
    // At 30 frames per second from time 0, 0.55 s gives p = 16.5: rows 16 and 17 with fraction
    // 0.5.
    float p = (time - clip.m_BeginTime) * clip.m_SampleRate;
    float integral = std::trunc(p);
    float fraction = p - integral;
    const int32_t last = clip.m_FrameCount - 1;
    // Clamped in float first, so a huge or non-finite time cannot overflow the integer conversion.
    float limit = static_cast<float>(last);
    // Past the end both rows become the last, so the fraction has no effect: with 10 frames, p =
    // 12.3 gives row 9 twice.
    float i0 = integral < 0 ? 0 : (integral > limit ? limit : integral);
    float i1 = integral + 1 < 0 ? 0 : (integral + 1 > limit ? limit : integral + 1);
    // Only NaN differs from itself. A NaN time slips through both clamps and is sent to row 0; an
    // infinite time has a clamped row but a NaN fraction, which is zeroed next.
    if (!(i0 == i0))
        i0 = i1 = 0;
    if (!(fraction == fraction))
        fraction = 0;
    const float* samples = clip.m_SampleArray.Get();
    return DenseFrames{samples + static_cast<int32_t>(i0) * clip.m_CurveCount,
                       samples + static_cast<int32_t>(i1) * clip.m_CurveCount, fraction};
}

void SampleDenseClip(const DenseClip& clip, float time, float* out)
{
    DenseFrames frames = LocateDenseFrames(clip, time);
    for (uint32_t c = 0; c < clip.m_CurveCount; ++c)
        out[c] = frames.row0[c] + frames.fraction * (frames.row1[c] - frames.row0[c]);
}

float SampleDenseClipCurve(const DenseClip& clip, int curve, float time)
{
    DenseFrames frames = LocateDenseFrames(clip, time);
    return frames.row0[curve] + frames.fraction * (frames.row1[curve] - frames.row0[curve]);
}

void SampleConstantClip(const ConstantClip& clip, int count, float* out)
{
    const float* data = clip.data.Get();
    for (int c = 0; c < count; ++c)
        out[c] = data[c];
}

float SampleConstantClipCurve(const ConstantClip& clip, int curve)
{
    return clip.data[curve];
}

void SampleClip(const Clip& clip, const ClipInput& input, ClipMemory& memory, ClipOutput& output)
{
    // The parts are packed back to back: with S = 3, D = 2 and 4 constants they fill 0-2, 3-4 and
    // 5-8. The output needs room for S + D + constantCount floats.
    const int S = static_cast<int>(clip.m_StreamedClip.curveCount);
    const int D = static_cast<int>(clip.m_DenseClip.m_CurveCount);
    if (S > 0)
        SampleStreamedClip(clip.m_StreamedClip, memory.streamed, input.m_Time, output.m_Values);
    if (D > 0)
        SampleDenseClip(clip.m_DenseClip, input.m_Time, output.m_Values + S);
    if (memory.constantCount != 0)
        SampleConstantClip(clip.m_ConstantClip, memory.constantCount, output.m_Values + S + D);
}

float SampleClipCurve(const Clip& clip, const ClipInput& input, ClipMemory& memory, int index)
{
    // Goes by the clip's own sizes, not constantCount, so constants that SampleClip skips can
    // still be read. With S = 3 and D = 2, index 4 is dense curve 1 and index 6 constant curve 1.
    const int S = static_cast<int>(clip.m_StreamedClip.curveCount);
    const int D = static_cast<int>(clip.m_DenseClip.m_CurveCount);
    if (index < S)
        return SampleStreamedClipCurve(clip.m_StreamedClip, memory.streamed, index, input.m_Time);
    if (index - S < D)
        return SampleDenseClipCurve(clip.m_DenseClip, index - S, input.m_Time);
    return SampleConstantClipCurve(clip.m_ConstantClip, index - S - D);
}

float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop, bool reverse,
                      float* outNormalizedTime, float* outCycles)
{
    float sum = normalizedTime + cycleOffset;
    float cycles = std::trunc(sum);
    float frac = sum - cycles;
    if (outCycles)
        *outCycles = cycles;
    // Looping keeps the fraction: a sum of 2.25 gives 0.25, and exactly 1 gives 0, the start.
    // Without looping the cycle offset has no effect and 1 stays the stop.
    float u = loop ? frac : std::fmin(1.0f, std::fmax(0.0f, normalizedTime));
    // Comes after wrapping or clamping, so 0.25 becomes 0.75 and the reported in-cycle time is the
    // reversed one.
    if (reverse)
        u = 1.0f - u;
    if (outNormalizedTime)
        *outNormalizedTime = u;
    return startTime + (stopTime - startTime) * u;
}

void EvaluateMotionX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    ReadSlots(out, constant, memory, clipTime, kMotionTSlot);
}

void EvaluateRootX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    ReadSlots(out, constant, memory, clipTime, kRootTSlot);
}

void EvaluateGoalX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int goal)
{
    ReadSlots(out, constant, memory, clipTime, kGoalTSlot + 7 * goal);
}
} // namespace kinemo
