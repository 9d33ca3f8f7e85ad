#pragma once
// Decodes the LZMA data section of a "NorvoWeb" archive incrementally. The section starts with a
// 13-byte header (5 property bytes, 64-bit little-endian decoded size of which the low 32 bits
// count); each decoded chunk of at most 256 KB is handed to ProcessDecompressedChunk.
#include <atomic>

#include "Runtime/Foundation/Streams/FileStream.h"

struct LzmaDecoderState;

class CompressedFileStream : public FileStream
{
  public:
    enum : uint32_t
    {
        kLzmaHeaderSize = 13,
        kOutputBufferSize = 0x40000,
    };

    CompressedFileStream();
    ~CompressedFileStream() override;

    void Feed(const uint8_t* data, uint32_t length) override;
    // Both release the decoder state and the output buffer.
    void Finish() override;
    void Abort() override;
    uint32_t GetTotalSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }

  protected:
    // Where the next decoded bytes go, `processed` bytes into the decoded data: by default the output
    // buffer. A stream that keeps the decoded data answers its own memory (lowering `room`, at most
    // the bytes still to come, as needed) so nothing is copied; null (with the error set) stops.
    virtual uint8_t* GetDecodeTarget(uint32_t processed, uint32_t& room);
    // Consumes the `length` bytes just decoded at the target; the processed size still counts the
    // bytes before them.
    virtual void ProcessDecompressedChunk(uint32_t length) = 0;
    const uint8_t* GetOutputBuffer() const { return m_OutputBuffer; }
    void ReleaseDecoder();

  private:
    bool InitializeDecoder(const uint8_t* data, uint32_t length);

    LzmaDecoderState* m_Decoder = nullptr;
    bool m_Initialized = false;
    uint32_t m_TotalSize = 0;
    std::atomic<uint32_t> m_ProcessedSize{0};
    uint8_t* m_OutputBuffer = nullptr;
};
