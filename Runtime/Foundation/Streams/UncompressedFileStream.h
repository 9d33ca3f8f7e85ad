#pragma once
// A stored ("NorvoRaw") archive copied into 100 KB memory blocks as it arrives.
#include <atomic>

#include "Runtime/Foundation/Streams/FileStream.h"

class UncompressedFileStream : public FileStream
{
  public:
    UncompressedFileStream();
    ~UncompressedFileStream() override;

    // Complete file size minus header size; set by the owner before the first Feed.
    void SetExpectedSize(uint32_t bytes) { m_ExpectedSize = bytes; }
    uint32_t GetExpectedSize() const { return m_ExpectedSize; }

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Feed(const uint8_t* data, uint32_t length) override;
    // Reads the final directory and checks the CRC.
    void Finish() override;
    void Abort() override {}
    int GetStreamKind() const override { return kFileStreamUncompressedMemory; }
    uint32_t GetTotalSize() const override { return m_ExpectedSize; }
    uint32_t GetProcessedSize() const override { return m_ReceivedSize.load(std::memory_order_acquire); }
    char** GetBlocks() const override { return m_Blocks.load(std::memory_order_acquire); }

  private:
    uint32_t m_ExpectedSize = 0;
    std::atomic<uint32_t> m_ReceivedSize{0};
    uint32_t m_BlockCount = 0;
    std::atomic<char**> m_Blocks{nullptr};
};
