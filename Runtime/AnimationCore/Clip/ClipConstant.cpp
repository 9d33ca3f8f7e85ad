/*
 * Counts a clip's curves and checks its loaded data before playback. A clip's total is the sum of
 * its streamed, dense and constant curves, and the slot indices, start and stop values and
 * bindings are all checked against it. Validation therefore goes through the three curve stores
 * first and the references to them afterwards, stopping at the first fault with a logged message
 * and false.
 */
#include "Runtime/AnimationCore/Clip/ClipConstant.h"

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace kinemo
{
// Looks at seven consecutive slots from kMotionTSlot; -1 means the slot has no curve, and a single
// used slot is enough.
bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    for (int slot = kMotionTSlot; slot < kMotionTSlot + 7; ++slot)
        if (constant.m_IndexArray[slot] != -1)
            return true;
    return false;
}

int GetClipCurveCount(const Clip& clip)
{
    return static_cast<int>(clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount +
                            clip.m_ConstantClip.dataSize);
}

int GetClipCurveCount(const ClipMuscleConstant& constant)
{
    return constant.m_Clip.IsNull() ? 0 : GetClipCurveCount(*constant.m_Clip);
}

namespace
{
// Returns false in every case, so a check can log and fail in one return statement. A null clip
// name is logged as an empty one.
bool Refuse(const char* clipName, const std::string& fault)
{
    NORVO_ERROR(std::string("Animation clip '") + (clipName ? clipName : "") +
                "' has invalid data and will not play: " + fault);
    return false;
}

// Walks the stream as a chain of frames, each a header followed directly by its keys. Every size
// is checked before the bytes it covers are read.
bool ValidateStream(const StreamedClip& clip, const char* clipName)
{
    // A stream with no curves and no data is valid and needs no sentinel frame.
    if (clip.curveCount == 0 && clip.dataSize == 0)
        return true;
    if (clip.data.IsNull())
        return Refuse(clipName, "its key stream is missing");
    // dataSize counts 32-bit words, so 10 words end at byte 40.
    const uint64_t end = uint64_t(clip.dataSize) * sizeof(uint32_t);
    const char* base = reinterpret_cast<const char*>(clip.data.Get());
    std::vector<bool> set(clip.curveCount, false);
    uint64_t p = 0;
    float previous = -INFINITY;
    bool first = true;
    while (true)
    {
        if (p + sizeof(StreamedClipFrame) > end)
            return Refuse(clipName, "its key stream does not end in a sentinel frame");
        const StreamedClipFrame* frame = reinterpret_cast<const StreamedClipFrame*>(base + p);
        // Written as a negation so that a NaN time is refused too. Equal times pass, and the first
        // frame may have any other time because the previous one starts at minus infinity.
        if (!(frame->time >= previous))
            return Refuse(clipName, "its key frames are out of time order at byte " + std::to_string(p));
        previous = frame->time;
        // Computed in 64 bits so that a huge key count cannot wrap around and appear to fit.
        uint64_t next = p + sizeof(StreamedClipFrame) + uint64_t(frame->keyCount) * sizeof(StreamedClipKey);
        if (next > end)
            return Refuse(clipName, "a key frame at byte " + std::to_string(p) + " runs past the stream");
        const StreamedClipKey* keys = reinterpret_cast<const StreamedClipKey*>(frame + 1);
        for (uint32_t k = 0; k < frame->keyCount; ++k)
        {
            // Must come before the write to the set flags, which have one entry per curve.
            if (keys[k].curveIndex >= clip.curveCount)
                return Refuse(clipName, "a key names curve " + std::to_string(keys[k].curveIndex) + " of " +
                                            std::to_string(clip.curveCount));
            if (first)
                set[keys[k].curveIndex] = true;
        }
        // Each curve needs a key in the first frame, so none is without a value before its next
        // key.
        if (first)
        {
            for (uint32_t c = 0; c < clip.curveCount; ++c)
                if (!set[c])
                    return Refuse(clipName, "its first key frame does not set curve " + std::to_string(c));
            first = false;
        }
        p = next;
        // A frame at time plus infinity is the sentinel: it must have no keys and end exactly at
        // the stream's end. The loop finishes because each pass advances by at least one frame
        // header.
        if (std::isinf(frame->time) && frame->time > 0)
        {
            if (frame->keyCount != 0 || p != end)
                return Refuse(clipName, "its key stream does not end in a sentinel frame");
            return true;
        }
    }
}
} // namespace

bool ValidateClipMuscleConstant(const ClipMuscleConstant& constant, const char* clipName)
{
    if (constant.m_Clip.IsNull())
        return Refuse(clipName, "it has no curves record");
    const Clip& clip = *constant.m_Clip;
    if (!ValidateStream(clip.m_StreamedClip, clipName))
        return false;

    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_CurveCount > 0)
    {
        if (dense.m_FrameCount < 1)
            return Refuse(clipName, "its dense curves have no frame");
        // Every frame holds one sample per curve, so 30 frames of 4 curves need exactly 120
        // samples. The product is 64-bit to keep large counts from wrapping into a match.
        if (uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleArraySize ||
            dense.m_SampleArray.IsNull())
            return Refuse(clipName, "its dense clip holds " + std::to_string(dense.m_SampleArraySize) +
                                        " samples for " + std::to_string(dense.m_FrameCount) + " frames of " +
                                        std::to_string(dense.m_CurveCount) + " curves");
    }
    if (clip.m_ConstantClip.dataSize > 0 && clip.m_ConstantClip.data.IsNull())
        return Refuse(clipName, "its constant curves are missing");

    // Signed 64-bit arithmetic holds the sum of the three counts and compares correctly with the
    // signed slot indices.
    const int64_t total = int64_t(clip.m_StreamedClip.curveCount) + dense.m_CurveCount + clip.m_ConstantClip.dataSize;
    for (int slot = 0; slot < kMuscleCurveSlotCount; ++slot)
    {
        int32_t index = constant.m_IndexArray[slot];
        // Only -1 marks an unused slot; with 10 curves, 0 to 9 are valid while -2 and 10 are
        // refused.
        if (index != -1 && (index < 0 || index >= total))
            return Refuse(clipName, "slot " + std::to_string(slot) + " names curve " + std::to_string(index) + " of " +
                                        std::to_string(total));
    }
    // Start and stop values may be absent as a whole, but a partial set is refused.
    if (constant.m_ValueArrayDeltaCount != 0 &&
        (constant.m_ValueArrayDeltaCount != total || constant.m_ValueArrayDelta.IsNull()))
        return Refuse(clipName, "it has " + std::to_string(constant.m_ValueArrayDeltaCount) +
                                    " start and stop values for " + std::to_string(total) + " curves");
    // The binding is optional; when present it must bind exactly one value per curve.
    if (!clip.m_Binding.IsNull() && clip.m_Binding->m_Count != total)
        return Refuse(clipName, "it binds " + std::to_string(clip.m_Binding->m_Count) + " values for " +
                                    std::to_string(total) + " curves");
    return true;
}
} // namespace kinemo
