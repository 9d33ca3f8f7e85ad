#pragma once
// A clip as the evaluation core reads it: one ClipMuscleConstant blob holding the Clip (streamed, dense
// and constant curves plus their value binding) and what root motion and humanoid evaluation need. The
// clip asset owns the blob (in a chained allocator) and runs ValidateClipMuscleConstant once when it
// loads; the core only reads validated blobs.
//
// Clip curve index space: streamed curves 0 .. S-1, dense S .. S+D-1, constant S+D .. S+D+C-1; every
// per-curve array (sampled values, m_ValueArrayDelta, the binding) uses this order.
#include <cstdint>

#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
// The key stream: frames on word boundaries, each {float time; uint32 keyCount; keyCount keys}. A key
// starts a cubic segment coeff[0] d^3 + coeff[1] d^2 + coeff[2] d + coeff[3], d = time since the frame.
// The first frame sets every curve; the last is a sentinel with time +infinity and no keys.
struct StreamedClipKey
{
    uint32_t curveIndex;
    float coeff[4];
};

struct StreamedClipFrame
{
    float time;
    uint32_t keyCount;
};

struct StreamedClip
{
    uint32_t dataSize = 0; // 32-bit words
    OffsetPtr<uint32_t> data;
    uint32_t curveCount = 0; // S
};

struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0; // D
    float m_SampleRate = 0;    // frames per second
    float m_BeginTime = 0;     // seconds of frame 0
    uint32_t m_SampleArraySize = 0;
    OffsetPtr<float> m_SampleArray; // m_FrameCount rows of m_CurveCount
};

struct ConstantClip
{
    uint32_t dataSize = 0; // C
    OffsetPtr<float> data;
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;
};

struct ValueDelta
{
    float m_Start = 0;
    float m_Stop = 0;
};

// The 134 curve slots of m_IndexArray.
enum MuscleCurveSlot
{
    kMotionTSlot = 0, // x, y, z, then MotionQ x, y, z, w
    kRootTSlot = 7,
    kGoalTSlot = 14, // + 7 * goal
    kMuscleSlot = 42,
    kLeftHandSlot = 94,
    kRightHandSlot = 114,
    kMuscleCurveSlotCount = 134
};

struct alignas(16) ClipMuscleConstant
{
    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX; // relative to m_StartX
    xform m_RightFootStartX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    float4 m_AverageSpeed{0, 0, 0, 0};
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0;          // clip seconds of normalized time 0
    float m_StopTime = 1;           // clip seconds of normalized time 1
    float m_OrientationOffsetY = 0; // degrees
    float m_Level = 0;
    float m_CycleOffset = 0;
    float m_AverageAngularSpeed = 0;
    int32_t m_IndexArray[kMuscleCurveSlotCount]; // clip curve of each slot, -1 none
    uint32_t m_ValueArrayDeltaCount = 0;
    OffsetPtr<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = false;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    ClipMuscleConstant()
    {
        for (int32_t& index : m_IndexArray)
            index = -1;
    }
    ClipMuscleConstant(const ClipMuscleConstant&) = delete;
    ClipMuscleConstant& operator=(const ClipMuscleConstant&) = delete;
};

bool HasMotionCurves(const ClipMuscleConstant& constant);
int GetClipCurveCount(const ClipMuscleConstant& constant);
int GetClipCurveCount(const Clip& clip);

// One pass over a freshly loaded blob: counts against the data, index entries and key curve indices in
// range, frames inside the stream and ending in the sentinel, the dense samples complete. Logs what is
// wrong (naming `clipName`) and answers false; a refused clip must not be sampled.
bool ValidateClipMuscleConstant(const ClipMuscleConstant& constant, const char* clipName);
} // namespace kinemo
