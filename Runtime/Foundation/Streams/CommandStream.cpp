/*
 * Moves a sequence of values and blocks from a writer to a reader through one buffer, which can be
 * a growing array, a ring shared by two threads or read-only data. Each side has a position record
 * with its private position, lap count and limit, and a published copy that the other side reads.
 * Work becomes visible only through SubmitWriteData and ReleaseReadData. When a side needs to go
 * past its limit, the two wait functions grow the buffer, start a new lap, sleep until the other
 * side has moved on, or fail. The reader must ask for the same sizes and alignments in the same
 * order as the writer, because both skip the end of the ring by the same arithmetic.
 */
#include "Runtime/Foundation/Streams/CommandStream.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

#include <algorithm>
#include <ctime>
#include <new>

namespace
{
// The clock counts from an arbitrary moment, so only differences between two calls mean anything.
// It is not affected by changes to the system time.
double SecondsSinceStart()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}
} // namespace

void CommandStream::PositionRecord::Clear()
{
    position = 0;
    limit = 0;
    wrapCount = 0;
    publishedPosition.store(0);
    publishedWrapCount.store(0);
}

// The stream starts as an empty read-only one that uses its own two records, the same state that
// Destroy goes back to.
CommandStream::CommandStream()
    : m_Mode(kModeReadOnly), m_Buffer(nullptr), m_BufferSize(0), m_GrowStep(kDefaultGrowStep),
      m_Reader(&m_ReaderRecord), m_Writer(&m_WriterRecord), m_WriterWaiting(0), m_ReaderWaiting(0),
      m_ReaderStallSeconds(0.0), m_WriterStallSeconds(0.0), m_BufferInCallerMemory(false)
{
    m_ReaderRecord.Clear();
    m_WriterRecord.Clear();
}

CommandStream::~CommandStream()
{
    Destroy();
}

// Called for threaded streams only. Other modes leave these objects empty, so no code may touch
// them before it has checked the mode.
void CommandStream::CreateSync()
{
    m_Mutex.emplace();
    m_WriterSemaphore.emplace();
    m_ReaderSemaphore.emplace();
}

void CommandStream::Create(Mode mode, uint32_t size)
{
    m_Mode = mode;
    m_Reader = &m_ReaderRecord;
    m_Writer = &m_WriterRecord;
    m_BufferInCallerMemory = false;
    m_BufferSize = size;
    m_Buffer = size ? static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemUtility, size, 16)) : nullptr;
    // After a failed allocation the size is 0 too, so the writer's limit below does not claim
    // memory that is not there.
    if (!m_Buffer)
        m_BufferSize = 0;
    m_Reader->Clear();
    m_Writer->Clear();
    // The writer may fill the whole buffer at once, while the reader's limit stays 0 until
    // something has been published.
    m_Writer->limit = m_BufferSize;
    if (mode == kModeThreaded)
        CreateSync();
}

// The memory holds the reader record, the writer record and then the data, so the usable size is
// smaller than the size passed in. The memory must be aligned for the records and must stay valid
// until Destroy, which still clears them. When the memory is missing or too small, the stream is
// left unchanged.
void CommandStream::CreateInMemory(Mode mode, uint32_t size, void* memory)
{
    if (!memory || size < kInMemoryRecordsSize)
    {
        NORVO_ERROR("Command stream memory is too small for its position records");
        return;
    }
    uint8_t* bytes = static_cast<uint8_t*>(memory);
    m_Mode = mode;
    m_Reader = new (bytes) PositionRecord;
    m_Writer = new (bytes + sizeof(PositionRecord)) PositionRecord;
    m_Buffer = bytes + kInMemoryRecordsSize;
    m_BufferSize = size - kInMemoryRecordsSize;
    m_BufferInCallerMemory = true;
    m_Reader->Clear();
    m_Writer->Clear();
    m_Writer->limit = m_BufferSize;
    if (mode == kModeThreaded)
        CreateSync();
}

void CommandStream::CreateReadOnly(const void* data, uint32_t size)
{
    m_Mode = kModeReadOnly;
    m_Reader = &m_ReaderRecord;
    m_Writer = &m_WriterRecord;
    // The const is cast away only to fit the shared member. The writer's limit stays 0 in this
    // mode, and WaitForWriteSpace refuses read-only streams.
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(data));
    m_BufferSize = size;
    m_BufferInCallerMemory = true;
    m_Reader->Clear();
    m_Writer->Clear();
    m_Reader->limit = size;
}

void CommandStream::Destroy()
{
    // Memory that came from the caller is never freed here. The test needs the current mode and
    // flag, so it runs before they are reset.
    if (m_Mode != kModeReadOnly && !m_BufferInCallerMemory && m_Buffer)
        NORVO_FREE(kMemUtility, m_Buffer);
    // The records may lie in the caller's memory, so they are cleared through the pointers before
    // these go back to the stream's own records.
    m_Reader->Clear();
    m_Writer->Clear();
    m_Mutex.reset();
    m_WriterSemaphore.reset();
    m_ReaderSemaphore.reset();

    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_GrowStep = kDefaultGrowStep;
    m_Reader = &m_ReaderRecord;
    m_Writer = &m_WriterRecord;
    m_ReaderRecord.Clear();
    m_WriterRecord.Clear();
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReaderStallSeconds = 0.0;
    m_WriterStallSeconds = 0.0;
    m_BufferInCallerMemory = false;
}

// Keeps the buffer at the size it has grown to, so the next round of writing starts at 0 without a
// new allocation.
void CommandStream::ResetGrowable()
{
    m_Reader->Clear();
    m_Writer->Clear();
    m_Writer->limit = m_BufferSize;
}

// A growable stream answers the bytes written so far, and the other modes answer the size of the
// whole buffer.
uint32_t CommandStream::GetDataSize() const
{
    return m_Mode == kModeGrowable ? m_Writer->position : m_BufferSize;
}

// The flag goes from 1 to 0 by an atomic exchange, so if two threads try to wake the same sleeper,
// just one of them signals. That keeps the semaphore from collecting spare signals that would end
// a later wait too early.
void CommandStream::WakeSide(std::atomic<int32_t>& waiting, Semaphore& semaphore)
{
    int32_t expected = 1;
    if (waiting.load() == 1 && waiting.compare_exchange_strong(expected, 0))
        semaphore.Signal();
}

void CommandStream::Publish(PositionRecord& record)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_Mode != kModeThreaded)
    {
        record.publishedPosition.store(record.position);
        record.publishedWrapCount.store(record.wrapCount);
        return;
    }
    // Within the same lap the position alone changes, and one atomic store is enough without the
    // mutex.
    if (record.wrapCount == record.publishedWrapCount.load(std::memory_order_relaxed))
        record.publishedPosition.store(record.position);
    else
    {
        // A new lap goes out under the mutex so that the other side never pairs a position with the
        // wrong lap.
        Mutex::AutoLock lock(*m_Mutex);
        record.publishedPosition.store(record.position);
        record.publishedWrapCount.store(record.wrapCount);
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // The address of the record tells which side has moved, and the opposite side is woken if it
    // has announced that it is waiting.
    if (&record == m_Writer)
        WakeSide(m_ReaderWaiting, *m_ReaderSemaphore);
    else
        WakeSide(m_WriterWaiting, *m_WriterSemaphore);
}

void CommandStream::SubmitWriteData()
{
    Publish(*m_Writer);
}
void CommandStream::ReleaseReadData()
{
    Publish(*m_Reader);
}

// Start and end describe the piece the caller wants and are changed when the piece moves to the
// front of the ring. On true the range fits below the writer's limit; on false nothing may be
// written.
bool CommandStream::WaitForWriteSpace(uint32_t& start, uint32_t& end)
{
    if (m_Mode == kModeGrowable)
    {
        if (m_BufferInCallerMemory)
        {
            NORVO_ERROR("Command stream in caller memory cannot grow");
            return false;
        }
        uint32_t newSize = m_BufferSize + std::max(end - start, m_GrowStep);
        // Alignment padding can put the piece past the old end of a buffer whose size is not aligned.
        newSize = std::max(newSize, end);
        void* grown = ReallocWithLabel(m_Buffer, newSize, 16, kMemUtility, kAllocateOptionNone, __FILE__, __LINE__);
        if (!grown)
            return false;
        // Growing can move the data, so pointers obtained from the stream earlier must not be used
        // afterwards. Buffer, size and limit change only once the new memory is there.
        m_Buffer = static_cast<uint8_t*>(grown);
        m_BufferSize = newSize;
        m_Writer->limit = newSize;
        return true;
    }
    if (m_Mode != kModeThreaded)
    {
        NORVO_ERROR("Cannot write to a read-only command stream");
        return false;
    }
    if (end - start > m_BufferSize)
    {
        // Waiting would never end: the reader can never free that much of the ring.
        NORVO_ERROR("Command stream write is larger than the ring buffer");
        return false;
    }

    PositionRecord& writer = *m_Writer;
    const PositionRecord& reader = *m_Reader;
    m_Mutex->Lock();
    // A piece is never split across the end of the ring. With a size of 1000, the range [990,
    // 1020) becomes [0, 30) in the next lap and the bytes from 990 on stay unused. This happens
    // once, before the loop, so later rounds wait for the moved range.
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        writer.position = 0;
        writer.wrapCount++;
    }
    for (;;)
    {
        uint32_t readerPosition = reader.publishedPosition.load();
        uint32_t readerWrap = reader.publishedWrapCount.load();
        // In the same lap the reader is behind the writer, and everything up to the end of the
        // buffer is free. When the writer is one lap ahead it may go only as far as the reader:
        // with the reader at 600, [0, 600) is free. Any other distance gives no space.
        if (readerWrap == writer.wrapCount)
            writer.limit = m_BufferSize;
        else if (readerWrap + 1 == writer.wrapCount)
            writer.limit = readerPosition;
        else
            writer.limit = 0;
        if (writer.limit >= end)
            break;

        // The flag is raised before the reader's record is checked again. A release that came
        // between the first look and the flag would have found nobody waiting and sent no signal.
        // The second look notices it and signals the writer's own semaphore, so the wait below
        // returns at once.
        m_WriterWaiting.fetch_add(1);
        m_Mutex->Unlock();
        if (reader.publishedPosition.load() != readerPosition || reader.publishedWrapCount.load() != readerWrap)
            WakeSide(m_WriterWaiting, *m_WriterSemaphore);
        // Only the reader can free the missing space, so it is woken if it is asleep.
        WakeSide(m_ReaderWaiting, *m_ReaderSemaphore);
        double sleepStart = SecondsSinceStart();
        // A wake-up is no promise of enough space, so the loop takes the mutex again and works out
        // the limit anew.
        m_WriterSemaphore->WaitForSignal();
        m_WriterStallSeconds += SecondsSinceStart() - sleepStart;
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

// The mirror image of WaitForWriteSpace. Only a threaded stream can wait for more data; in the
// other modes going past the limit is an error.
bool CommandStream::WaitForReadData(uint32_t& start, uint32_t& end)
{
    if (m_Mode != kModeThreaded)
    {
        NORVO_ERROR("Command stream read past the end of its data");
        return false;
    }
    if (end - start > m_BufferSize)
    {
        NORVO_ERROR("Command stream read is larger than the ring buffer");
        return false;
    }

    PositionRecord& reader = *m_Reader;
    const PositionRecord& writer = *m_Writer;
    m_Mutex->Lock();
    // The same test as on the writer's side, so the reader skips the same unused bytes and finds
    // the piece at offset 0 of the next lap.
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        reader.position = 0;
        reader.wrapCount++;
    }
    for (;;)
    {
        uint32_t writerPosition = writer.publishedPosition.load();
        uint32_t writerWrap = writer.publishedWrapCount.load();
        // In the same lap, data is there up to the writer's published position. If the writer is
        // one lap ahead, the rest of the buffer can be read. A reader that has wrapped before the
        // writer's new lap was published gets a limit of 0 and waits.
        if (writerWrap == reader.wrapCount)
            reader.limit = writerPosition;
        else if (writerWrap == reader.wrapCount + 1)
            reader.limit = m_BufferSize;
        else
            reader.limit = 0;
        if (reader.limit >= end)
            break;

        // Raising the flag first and then looking again closes the gap in which a submit could
        // pass unnoticed, as in the writer's wait.
        m_ReaderWaiting.fetch_add(1);
        m_Mutex->Unlock();
        if (writer.publishedPosition.load() != writerPosition || writer.publishedWrapCount.load() != writerWrap)
            WakeSide(m_ReaderWaiting, *m_ReaderSemaphore);
        WakeSide(m_WriterWaiting, *m_WriterSemaphore);
        double sleepStart = SecondsSinceStart();
        m_ReaderSemaphore->WaitForSignal();
        m_ReaderStallSeconds += SecondsSinceStart() - sleepStart;
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

// The layout is a size word, then each piece rounded up to the alignment and followed by a marker
// word. Ten bytes with chunk size 4 and alignment 4 become pieces of 4, 4 and 2, the last one
// padded to 4. Submitting after each piece lets the reader empty the ring meanwhile, so a block
// may be larger than the ring as long as each single piece fits.
bool CommandStream::WriteStreamingData(const void* source, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    // With a chunk size of 0 the loop would never advance.
    if (chunkSize == 0 && size != 0)
    {
        NORVO_ERROR("Command stream block needs a chunk size");
        return false;
    }
    if (!WriteValueType<uint32_t>(size, 4))
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    uint32_t done = 0;
    while (done < size)
    {
        uint32_t length = std::min(chunkSize, size - done);
        void* piece = GetWriteDataPointer(AlignUp(length, alignment), alignment);
        if (!piece)
            return false;
        // Only the real length is copied from the source. Padding after it keeps whatever the
        // buffer held.
        std::memcpy(piece, bytes + done, length);
        if (!WriteValueType<uint32_t>(kStreamingMarker, 4))
            return false;
        SubmitWriteData();
        done += length;
    }
    // An empty block has no pieces, so this call is what publishes its size word.
    SubmitWriteData();
    return true;
}

// The loop follows the size argument, and the stored size word is read to step over it. Size,
// alignment and chunk size must therefore equal those used for writing. A null destination skips
// the block without copying it.
bool CommandStream::ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (chunkSize == 0 && size != 0)
    {
        NORVO_ERROR("Command stream block needs a chunk size");
        return false;
    }
    uint32_t sizeWord;
    if (!ReadValueType<uint32_t>(sizeWord, 4))
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    uint32_t done = 0;
    while (done < size)
    {
        uint32_t length = std::min(chunkSize, size - done);
        const void* piece = GetReadDataPointer(AlignUp(length, alignment), alignment);
        if (!piece)
            return false;
        if (bytes)
            std::memcpy(bytes + done, piece, length);
        uint32_t marker;
        if (!ReadValueType<uint32_t>(marker, 4))
            return false;
        // Released only after the copy, because the writer may overwrite the piece from then on.
        // Releasing piece by piece also frees the space a writer of a large block may be waiting
        // for.
        ReleaseReadData();
        done += length;
    }
    return true;
}
