#pragma once
// The shader constants of every draw, one block per draw sub-allocated from four shared buffers of
// 512 KiB that are reused in turn once the GPU has finished the frame that last took them.
//
//   ring.BeginLayout(); ring.Reserve(kShaderVertex, vsSize); ring.Reserve(kShaderFragment, fsSize);
//   ring.EndLayout();                          // when the programs change
//   write constants at ring.BlockAddress(stage);
//   ring.BindStage(stage, encoder); ... ring.CommitBlock();  // then encode the draw
//
// CommitBlock copies the block forward, so the next draw starts from the same values. Everything
// runs on the rendering thread except SetCompletedFrame, which a command buffer's completion
// handler calls on the completion thread.
#include <atomic>
#include <cstdint>

#include "Platform/Metal/MetalDevice.h"

class MTLRenderCommandEncoder;

class MetalConstantRing
{
  public:
    enum : uint32_t
    {
        kBufferCount = 4,
        kBufferSize = 0x80000,
        kStageCount = 6,
        kBlockAlignment = 64,
    };

    // Buffers are made on `device`, which must outlive the ring.
    explicit MetalConstantRing(MTLDevice& device);

    void ResetRing();
    void BeginRingFrame(uint32_t frame);
    void SetCompletedFrame(uint32_t frame) { m_CompletedFrame.store(frame, std::memory_order_release); }
    void BeginLayout();
    void Reserve(int stage, uint32_t size);
    void EndLayout();
    // Null while the current buffer could not be made.
    uint8_t* BlockAddress(int stage) const;
    void BindStage(int stage, MTLRenderCommandEncoder& encoder) const;
    void CommitBlock();

    uint32_t GetBlockStart() const { return m_BlockStart; }
    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetStageOffset(int stage) const { return m_StageOffsets[stage]; }
    uint32_t GetCurrentIndex() const { return m_Current; }
    uint32_t GetCompletedFrame() const { return m_CompletedFrame.load(std::memory_order_acquire); }
    const MTLBufferRef& GetCurrentBuffer() const { return m_Buffers[m_Current]; }

  private:
    void AdvanceBuffer();

    MTLDevice& m_Device;
    uint32_t m_BlockStart = 0;
    uint32_t m_StageOffsets[kStageCount] = {};
    uint32_t m_BlockSize = 0;
    MTLBufferRef m_Buffers[kBufferCount];
    uint8_t* m_Contents = nullptr;
    uint32_t m_Current = 0;
    uint32_t m_CurrentFrame = 0;
    std::atomic<uint32_t> m_CompletedFrame{0};
    uint32_t m_TakenInFrame[kBufferCount] = {};
};
