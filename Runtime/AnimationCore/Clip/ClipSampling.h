#pragma once
// Sampling a Clip at a clip time into one float per curve, the per-clip memory that keeps the streamed
// curves' current segments between calls, and the readers of the motion, root and goal transforms.
//
//     ClipMemory* memory = CreateClipMemory(clip, GetClipCurveCount(clip), allocator);
//     ClipOutput* output = CreateClipOutput(GetClipCurveCount(clip), allocator);
//     ClipInput input{time};
//     SampleClip(clip, input, *memory, *output); // output->m_Values in clip curve order
//
// A memory belongs to one clip of one evaluator; playing forward reads each key once, a step backwards
// replays the stream from its start. Sampling allocates nothing. Main-thread (evaluation) use only.
#include <cstdint>

#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"

namespace kinemo
{
struct StreamedCurveCache
{
    float time = 0; // start of the curve's current segment
    float coeff[4] = {};
};

struct StreamedClipMemory
{
    StreamedCurveCache* cache = nullptr; // cacheCount entries, zeroed at creation
    int32_t cacheCount = 0;
    float time = 0;           // -infinity until the first seek
    int32_t readPosition = 0; // byte offset of the first frame not yet applied
};

struct ClipMemory
{
    StreamedClipMemory streamed;
    int32_t constantCount = 0; // constant curves SampleClip copies
};

struct ClipInput
{
    float m_Time = 0; // clip seconds
};

struct ClipOutput
{
    float* m_Values = nullptr;
};

// totalCurveCount: GetClipCurveCount, or less to sample fewer constant curves (more is clamped).
ClipMemory* CreateClipMemory(const Clip& clip, int totalCurveCount, memory::Allocator& allocator);
void CreateStreamedClipMemory(const StreamedClip& clip, ClipMemory& memory, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
void DestroyStreamedClipMemory(StreamedClipMemory& memory, memory::Allocator& allocator);
// Null for count 0.
ClipOutput* CreateClipOutput(int count, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

void SampleClip(const Clip& clip, const ClipInput& input, ClipMemory& memory, ClipOutput& output);
float SampleClipCurve(const Clip& clip, const ClipInput& input, ClipMemory& memory, int index);

void SeekStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time);
void SampleStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* out);
float SampleStreamedClipCurve(const StreamedClip& clip, StreamedClipMemory& memory, int curve, float time);

struct DenseFrames
{
    const float* row0;
    const float* row1;
    float fraction;
};
DenseFrames LocateDenseFrames(const DenseClip& clip, float time);
void SampleDenseClip(const DenseClip& clip, float time, float* out);
float SampleDenseClipCurve(const DenseClip& clip, int curve, float time);

void SampleConstantClip(const ConstantClip& clip, int count, float* out);
float SampleConstantClipCurve(const ConstantClip& clip, int curve);

// Normalized state time to clip seconds; the in-cycle time and whole cycles come back through the
// pointers (either may be null).
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop, bool reverse,
                      float* outNormalizedTime, float* outCycles);

// The transforms of the seven-curve slots at clip time; unbound channels read 0 (1 for q.w).
void EvaluateMotionX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
void EvaluateRootX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
void EvaluateGoalX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int goal);
} // namespace kinemo
