#include "Runtime/Objects/Serialize/BlobWrite.h"

BlobWrite::BlobWrite(container_type& output, uint32_t flags, int targetPlatform)
    : m_Flags(flags), m_Output(output), m_TargetPlatform(targetPlatform),
      m_WideOffsets(IsWideOffsetPlatform(targetPlatform)), m_Swap((flags & kSwapEndianess) != 0)
{
}

bool BlobWrite::IsWideOffsetPlatform(int targetPlatform)
{
    return targetPlatform == 19 || targetPlatform == 22 || targetPlatform == 24 || targetPlatform == 25;
}

void BlobWrite::Push(size_t size, const void* source, size_t alignment)
{
    size_t offset = BlobSize::RoundUp(m_Output.size(), alignment);
    m_Frames.push_back(Frame{offset, 0, source, size});
    m_Output.resize(offset + size, 0);
    m_CopyData = false;
}

void BlobWrite::WriteOffsetPtr(bool hasTarget, BlobReduceCopyData& record, size_t alignment)
{
    (void)m_Flags;
    m_CopyData = hasTarget;
    Frame& frame = m_Frames.back();
    frame.cursor = BlobSize::RoundUp(frame.cursor, GetSlotWidth());
    size_t slot = frame.offset + frame.cursor;
    size_t target = BlobSize::RoundUp(m_Output.size(), alignment);
    if (hasTarget)
    {
        int64_t distance = static_cast<int64_t>(target) - static_cast<int64_t>(slot);
        WriteOffsetValue(slot, static_cast<uint32_t>(distance),
                         static_cast<uint32_t>(static_cast<uint64_t>(distance) >> 32));
        record.slotPosition = slot;
        record.targetOffset = target;
        record.lengthBeforeTarget = m_Output.size();
    }
    else
    {
        WriteOffsetValue(slot, 0, 0);
        record = BlobReduceCopyData();
    }
    frame.cursor += GetSlotWidth();
}

// Wide targets and the running program (whose OffsetPtr is 64-bit here) get both halves.
void BlobWrite::WriteOffsetValue(size_t position, uint32_t low, uint32_t high)
{
    uint8_t* out = m_Output.data() + position;
    if (m_WideOffsets || IsForRunningProgram())
    {
        if (m_Swap)
        {
            SwapEndianBytes(low);
            SwapEndianBytes(high);
            std::memcpy(out, &high, 4);
            std::memcpy(out + 4, &low, 4);
        }
        else
        {
            std::memcpy(out, &low, 4);
            std::memcpy(out + 4, &high, 4);
        }
    }
    else
    {
        if (m_Swap)
            SwapEndianBytes(low);
        std::memcpy(out, &low, 4);
    }
}

void BlobWrite::ReduceCopy(const BlobReduceCopyData& record, size_t alignment)
{
    if (!m_ReduceCopy || record.slotPosition == BlobReduceCopyData::kNone)
        return;
    size_t length = m_Output.size() - record.targetOffset;
    const uint8_t* run = m_Output.data() + record.targetOffset;
    // The match must lie wholly in what stays: one reaching into the dropped copy would leave the
    // pointer aiming past the end of the blob.
    for (size_t position = 0; position + length <= record.lengthBeforeTarget; position += alignment)
    {
        if (std::memcmp(m_Output.data() + position, run, length) != 0)
            continue;
        int64_t distance = static_cast<int64_t>(position) - static_cast<int64_t>(record.slotPosition);
        WriteOffsetValue(record.slotPosition, static_cast<uint32_t>(distance),
                         static_cast<uint32_t>(static_cast<uint64_t>(distance) >> 32));
        m_Output.resize(record.lengthBeforeTarget);
        return;
    }
}
