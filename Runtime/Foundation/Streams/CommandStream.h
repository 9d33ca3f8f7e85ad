#pragma once
// A byte stream from exactly one writer thread to exactly one reader thread through a ring buffer
// (threaded mode), a single-threaded growable buffer for recording command lists, or a read-only view
// over existing data. The common path takes no lock: each side moves its own position and publishes
// it; a side sleeps on its own semaphore only when the ring is full (writer) or empty (reader).
//
// Both sides must read and write the same sizes with the same alignments in the same order, so that
// they wrap to the start of the ring at the same points. Alignments are powers of two.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Threads/Semaphore.h"

class CommandStream
{
  public:
    enum Mode : int32_t
    {
        kModeThreaded = 0,
        kModeReadOnly = 1,
        kModeGrowable = 2,
    };

    enum : uint32_t
    {
        kDefaultGrowStep = 8192,
        kStreamingMarker = 1234,
    };

    // One side's progress. Position, limit and wrap count belong to that side alone; the published
    // pair is what the other side may rely on.
    struct PositionRecord
    {
        uint32_t position; // offset of the next byte this side will use
        uint32_t limit;    // how far this side may go without waiting
        uint32_t wrapCount;
        std::atomic<uint32_t> publishedPosition;
        std::atomic<uint32_t> publishedWrapCount;

        void Clear();
    };
    static_assert(sizeof(PositionRecord) == 20, "position records are five 32-bit words");

    // Bytes that CreateInMemory takes from the front of the caller's memory for the two records.
    enum : uint32_t
    {
        kInMemoryRecordsSize = 2 * sizeof(PositionRecord)
    };

    CommandStream();
    ~CommandStream();
    CommandStream(const CommandStream&) = delete;
    CommandStream& operator=(const CommandStream&) = delete;

    // size 0 leaves the buffer empty (a growable stream then grows on the first write).
    void Create(Mode mode, uint32_t size);
    // The records and the ring live in the caller's memory (size bytes, 4-byte aligned), which must
    // outlive the stream and is never freed by it.
    void CreateInMemory(Mode mode, uint32_t size, void* memory);
    // Reads `size` bytes of the caller's data; the data must outlive the stream.
    void CreateReadOnly(const void* data, uint32_t size);
    // Frees an owned buffer and returns to the constructor's state.
    void Destroy();
    void ResetGrowable();

    Mode GetMode() const { return m_Mode; }
    // Growable: bytes written so far; otherwise the buffer size.
    uint32_t GetDataSize() const;
    uint8_t* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_BufferSize; }
    const PositionRecord& GetWriterRecord() const { return *m_Writer; }
    const PositionRecord& GetReaderRecord() const { return *m_Reader; }
    // Total time each side has slept; read them when the other side is quiet.
    double GetWriterStallSeconds() const { return m_WriterStallSeconds; }
    double GetReaderStallSeconds() const { return m_ReaderStallSeconds; }

    // Writer side. The returned piece may be filled until the next SubmitWriteData. Null (with an
    // error reported) when the piece can never fit: larger than the ring, or a read-only stream.
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment)
    {
        uint32_t start = AlignUp(m_Writer->position, alignment);
        uint32_t end = start + size;
        if (end > m_Writer->limit && !WaitForWriteSpace(start, end))
            return nullptr;
        m_Writer->position = end;
        return m_Buffer + start;
    }
    template <typename T> bool WriteValueType(const T& value, uint32_t alignment = alignof(T))
    {
        void* piece = GetWriteDataPointer(sizeof(T), alignment);
        if (!piece)
            return false;
        std::memcpy(piece, &value, sizeof(T));
        return true;
    }
    void SubmitWriteData();

    // Reader side: mirror image of the writer. Null (with an error reported) when the piece can never
    // arrive: larger than the ring, or past the end of a read-only or growable stream.
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment)
    {
        uint32_t start = AlignUp(m_Reader->position, alignment);
        uint32_t end = start + size;
        if (end > m_Reader->limit && !WaitForReadData(start, end))
            return nullptr;
        m_Reader->position = end;
        return m_Buffer + start;
    }
    template <typename T> bool ReadValueType(T& value, uint32_t alignment = alignof(T))
    {
        const void* piece = GetReadDataPointer(sizeof(T), alignment);
        if (!piece)
            return false;
        std::memcpy(&value, piece, sizeof(T));
        return true;
    }
    void ReleaseReadData();

    // Called when the piece [start, end) lies beyond the side's limit; may move the piece to the start
    // of the ring. False when it can never be had.
    bool WaitForWriteSpace(uint32_t& start, uint32_t& end);
    bool WaitForReadData(uint32_t& start, uint32_t& end);

    // Moves a block that may be larger than the ring, chunk by chunk, submitting (releasing) after each
    // chunk so the other side can work alongside. The reader passes the same size, alignment and chunk
    // size; a null destination skips the block. False when the block could not be moved whole.
    // In a threaded ring a chunk must stay well below the ring size, since both sides hold part of the
    // ring while it passes.
    bool WriteStreamingData(const void* source, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    bool ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    static uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

  private:
    void CreateSync();
    void Publish(PositionRecord& record);
    static void WakeSide(std::atomic<int32_t>& waiting, Semaphore& semaphore);

    Mode m_Mode;
    uint8_t* m_Buffer;
    uint32_t m_BufferSize;
    uint32_t m_GrowStep;
    PositionRecord* m_Reader;
    PositionRecord* m_Writer;
    PositionRecord m_ReaderRecord;
    PositionRecord m_WriterRecord;
    // Threaded mode only.
    std::optional<Mutex> m_Mutex;
    std::optional<Semaphore> m_WriterSemaphore;
    std::optional<Semaphore> m_ReaderSemaphore;
    std::atomic<int32_t> m_WriterWaiting;
    std::atomic<int32_t> m_ReaderWaiting;
    double m_ReaderStallSeconds;
    double m_WriterStallSeconds;
    // The buffer lives in caller memory (CreateInMemory) and is never freed or grown here.
    bool m_BufferInCallerMemory;
};
