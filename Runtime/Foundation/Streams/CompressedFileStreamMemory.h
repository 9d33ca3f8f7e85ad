#pragma once
// A compressed archive decoded into 100 KB memory blocks that live as long as the stream; the
// listed entries point into them.
#include "Runtime/Foundation/Streams/CompressedFileStream.h"

class CompressedFileStreamMemory : public CompressedFileStream
{
  public:
    CompressedFileStreamMemory();
    ~CompressedFileStreamMemory() override;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Reads the final directory, checks the CRC, then releases the decoder.
    void Finish() override;
    int GetStreamKind() const override { return kFileStreamCompressedMemory; }
    char** GetBlocks() const override { return m_Blocks.load(std::memory_order_acquire); }

  protected:
    // Decoding writes straight into the blocks, one block piece at a time.
    uint8_t* GetDecodeTarget(uint32_t processed, uint32_t& room) override;
    void ProcessDecompressedChunk(uint32_t) override {}

  private:
    std::atomic<char**> m_Blocks{nullptr};
    uint32_t m_BlockCount = 0;
};
