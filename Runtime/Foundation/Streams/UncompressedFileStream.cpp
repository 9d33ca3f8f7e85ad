/*
 * Collects the data section of a stored archive in memory. The first Feed allocates blocks for the
 * whole expected size, and later calls append at the received offset. Finish then reads the
 * directory and, if that worked, checks the CRC. The block table and the received size are
 * atomics, so another thread can read the bytes already announced.
 */
#include "Runtime/Foundation/Streams/UncompressedFileStream.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"

UncompressedFileStream::UncompressedFileStream() = default;

UncompressedFileStream::~UncompressedFileStream()
{
    FreeArchiveBlocks(m_Blocks.load(), m_BlockCount, kMemNewDelete, kMemNewDelete);
}

void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    AddFileIfComplete(name, start, end);
}

void UncompressedFileStream::Feed(const uint8_t* data, uint32_t length)
{
    if (HasError())
        return;
    char** blocks = m_Blocks.load(std::memory_order_relaxed);
    if (!blocks)
    {
        if (m_ExpectedSize > kMaxArchiveDecodedSize)
        {
            SetError(Format("Invalid Norvo Web File (Decoded size %u is larger than the limit of %u).", m_ExpectedSize,
                            (uint32_t)kMaxArchiveDecodedSize));
            return;
        }
        bool allBlocks = false;
        m_BlockCount = ArchiveBlockCount(m_ExpectedSize);
        blocks = AllocateArchiveBlocks(m_BlockCount, kMemNewDelete, kMemNewDelete, allBlocks);
        if (!allBlocks)
        {
            // A hole would silently lose data, so the stream stops here.
            SetError(Format("Could not allocate small decompress buffer block (size %d)", (int)kArchiveBlockSize));
            if (!blocks)
                return;
        }
        // Stored even when some blocks are missing, so that the destructor frees those that were
        // allocated.
        m_Blocks.store(blocks, std::memory_order_release);
        if (HasError())
            return;
    }

    const uint32_t received = m_ReceivedSize.load(std::memory_order_relaxed);
    // Added in 64 bits, because a wrapped 32-bit sum could pass the size check.
    const uint64_t newReceived = (uint64_t)received + length;
    if (newReceived > m_ExpectedSize)
    {
        NORVO_ERROR(Format("Processing more than expected, %d < %d", (int)newReceived, (int)m_ExpectedSize));
        // Nothing is copied, but the excess is recorded: 90 bytes received plus 20 against 100
        // expected gives 110, and WebStream::EndOfStream then reports a bad length.
        m_ReceivedSize.store((uint32_t)(newReceived > UINT32_MAX ? UINT32_MAX : newReceived),
                             std::memory_order_release);
        return;
    }
    CopyIntoArchiveBlocks(blocks, received, data, length);
    // Released after the copy, so a reader that acquires this size also sees the bytes it covers.
    m_ReceivedSize.store((uint32_t)newReceived, std::memory_order_release);
}

void UncompressedFileStream::Finish()
{
    if (HasError())
        return;
    ReadDirectoryFromBlocks(true);
    if (!HasError())
        CheckCrc();
}
