/*
 * Hands out blocks of shader constants from four buffers used in turn, and carries the values of
 * one draw's block over to the next. A layout fixes each stage's offset within the block, writes
 * go to the block at m_BlockStart, and a commit moves that start on and copies the contents after
 * it. Binding must come before the commit, because BindStage and BlockAddress both work from the
 * current start.
 */
#include "Runtime/GfxDevices/Metal/MetalConstantRing.h"

#include <cstring>
#include <string>

#include "Platform/Metal/MetalCommands.h"

MetalConstantRing::MetalConstantRing(MTLDevice& device) : m_Device(device) {}

void MetalConstantRing::ResetRing()
{
    for (MTLBufferRef& buffer : m_Buffers)
        buffer.reset();
    memset(m_TakenInFrame, 0, sizeof(m_TakenInFrame));
    memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
    m_BlockStart = m_BlockSize = 0;
    m_Contents = nullptr;
    m_Current = 0;
    m_CurrentFrame = 0;
    m_CompletedFrame.store(0, std::memory_order_release);
}

void MetalConstantRing::BeginRingFrame(uint32_t frame)
{
    m_CurrentFrame = frame;
    AdvanceBuffer();
    memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
    m_BlockSize = 0;
}

void MetalConstantRing::AdvanceBuffer()
{
    m_Current = (m_Current + 1) % kBufferCount;
    // A buffer last taken in frame 7 is reused once the completed number reaches 7; at 6 the
    // difference is 1, so a new buffer takes its slot.
    const uint32_t completed = m_CompletedFrame.load(std::memory_order_acquire);
    // Signed difference: frame numbers may wrap.
    if (!m_Buffers[m_Current] || (int32_t)(m_TakenInFrame[m_Current] - completed) > 0)
    {
        // Work already queued keeps its own reference to the old buffer.
        m_Buffers[m_Current] = m_Device.newBufferWithLength(kBufferSize, 0);
        if (m_Buffers[m_Current])
            m_Buffers[m_Current]->setLabel("ConstBuffer_" + std::to_string(m_CurrentFrame));
    }
    m_TakenInFrame[m_Current] = m_CurrentFrame;
    m_Contents = m_Buffers[m_Current] ? m_Buffers[m_Current]->contents() : nullptr;
    m_BlockStart = 0;
}

void MetalConstantRing::BeginLayout()
{
    m_BlockStart += m_BlockSize;
    memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
    m_BlockSize = 0;
}

void MetalConstantRing::Reserve(int stage, uint32_t size)
{
    if (stage < 0 || stage >= (int)kStageCount)
        return;
    m_StageOffsets[stage] = m_BlockSize;
    m_BlockSize += size;
}

void MetalConstantRing::EndLayout()
{
    // A block of 100 bytes becomes 128, which keeps block starts on multiples of 64. Stage offsets
    // inside the block stay the plain sums of the sizes reserved before them.
    m_BlockSize = (m_BlockSize + kBlockAlignment - 1) & ~(uint32_t)(kBlockAlignment - 1);
    if (m_BlockStart + m_BlockSize > kBufferSize)
        AdvanceBuffer();
}

uint8_t* MetalConstantRing::BlockAddress(int stage) const
{
    return m_Contents ? m_Contents + m_BlockStart + m_StageOffsets[stage] : nullptr;
}

void MetalConstantRing::BindStage(int stage, MTLRenderCommandEncoder& encoder) const
{
    const uint32_t offset = m_BlockStart + m_StageOffsets[stage];
    if (stage == 1)
        encoder.setVertexBuffer(m_Buffers[m_Current], offset, 0);
    else
        encoder.setFragmentBuffer(m_Buffers[m_Current], offset, 0);
}

void MetalConstantRing::CommitBlock()
{
    if (m_BlockSize < 1)
        return;
    const uint32_t oldStart = m_BlockStart;
    m_BlockStart = oldStart + m_BlockSize;
    // Both the old block and its copy must fit: 128 bytes at 524,032 end exactly at 524,288, but
    // at 524,160 the copy goes to the next buffer.
    if (oldStart + 2 * m_BlockSize <= kBufferSize)
    {
        if (m_Contents)
            memmove(m_Contents + m_BlockStart, m_Contents + oldStart, m_BlockSize);
        return;
    }
    // AdvanceBuffer changes m_Current and m_Contents, so the source buffer has to be held from
    // before the call.
    MTLBufferRef old = m_Buffers[m_Current];
    AdvanceBuffer();
    if (old && m_Contents)
        memcpy(m_Contents, old->contents() + oldStart, m_BlockSize);
}
