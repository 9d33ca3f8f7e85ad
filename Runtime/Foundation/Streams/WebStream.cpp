/*
 * Passes an archive from a feeding thread through a queue of pool blocks to a worker that decodes
 * it, while the main thread publishes finished levels. FeedDownloadedData fills the queue;
 * WorkerLoop drains it through ProcessBlock and closes with EndOfStream. UpdateLoadedFiles
 * compares the decoder's processed size with the level table and registers files. The header and
 * the error text are written before the atomic flag that announces them. Decoders are created and
 * destroyed under the list mutex, so an update holding it cannot lose its decoder midway.
 */
#include "Runtime/Foundation/Streams/WebStream.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/CompressedFileStreamMemory.h"
#include "Runtime/Foundation/Streams/UncompressedFileStream.h"
#include "Runtime/Foundation/Streams/WebStreamBlockPool.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Foundation/Threads/AtomicOps.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Polling interval for both sides: the worker waiting for blocks and the feeding thread waiting
// for a free slot.
const double kWorkerSleepSeconds = 0.05;

// The live list. Its mutex also guards every reference count and the creation and destruction of
// decoders. Lock order: this mutex, then the persistent manager's, then a decoder's.
struct StreamList
{
    Mutex mutex;
    WebStream* head = nullptr;
    WebStream* tail = nullptr;
    int count = 0;
};

StreamList& Streams()
{
    static StreamList* list = new StreamList(); // workers may still run while statics are destroyed
    return *list;
}

RegisterRuntimeInitializeAndCleanup s_RegisterStreamList(nullptr, QuitAllWebStreams);
} // namespace

WebStream::WebStream(const std::string& cacheUrl, int cacheVersion, uint32_t expectedCrc)
    : m_CacheUrl(cacheUrl), m_CacheVersion(cacheVersion), m_ExpectedCrc(expectedCrc)
{
    // Started in the body, once the members are constructed. The worker may run before the stream
    // is linked; it finds an empty queue and sleeps.
    m_Worker.Run(WorkerEntry, this);
    StreamList& list = Streams();
    Mutex::AutoLock lock(list.mutex);
    m_Previous = list.tail;
    m_Next = nullptr;
    if (list.tail)
        list.tail->m_Next = this;
    else
        list.head = this;
    list.tail = this;
    m_Linked = true;
    ++list.count;
}

WebStream::~WebStream()
{
    // Off the list first, so the per-frame update can no longer reach a stream being torn down.
    Unlink();
    m_QuitRequested.store(true, std::memory_order_seq_cst);
    // The worker uses the decoder and the queue, so it must have ended before either is torn down.
    m_Worker.WaitForExit(true);
    DestroyDecoder();
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // A worker that quit or failed early leaves blocks behind; they go back to the pool here.
        for (const QueuedBlock& block : m_Queue)
            ReleaseBlock(block.data);
        m_Queue.clear();
    }
    if (m_ReleaseHeldRequest && m_HeldRequest)
        m_ReleaseHeldRequest(m_HeldRequest);
}

void WebStream::Retain()
{
    Mutex::AutoLock lock(Streams().mutex);
    ++m_RefCount;
}

void WebStream::Release()
{
    bool destroy;
    {
        Mutex::AutoLock lock(Streams().mutex);
        // Decided under the lock: two threads releasing a count of 2 see 1 and 0, so one of them
        // deletes. The count starts at 0, so a Release without a Retain also destroys the stream.
        destroy = --m_RefCount <= 0;
    }
    // Destroyed outside the lock: joining the worker while holding it could deadlock with a worker
    // that is creating its decoder.
    if (destroy)
        delete this;
}

void WebStream::SetHeldRequest(void* request, void (*release)(void*))
{
    m_HeldRequest = request;
    m_ReleaseHeldRequest = release;
}

void WebStream::Unlink()
{
    StreamList& list = Streams();
    Mutex::AutoLock lock(list.mutex);
    // The destructor, UpdateLoadedFiles and QuitAllWebStreams may each unlink the same stream;
    // calls after the first do nothing.
    if (!m_Linked)
        return;
    if (m_Previous)
        m_Previous->m_Next = m_Next;
    else
        list.head = m_Next;
    if (m_Next)
        m_Next->m_Previous = m_Previous;
    else
        list.tail = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
    --list.count;
}

// ---- feeding thread ----

uint8_t* WebStream::AcquireBlock()
{
    // A slot is reserved before the limit is tested. With 9 blocks in flight the count becomes 10,
    // which is over the limit, so the reservation is undone and tried again after a sleep.
    while (OSAtomicAdd32Barrier(1, &m_BlocksInFlight) > kMaxBlocksInFlight)
    {
        OSAtomicAdd32Barrier(-1, &m_BlocksInFlight);
        // A failed or quitting worker takes no more blocks from the queue, so waiting for a slot
        // could last forever.
        if (HasError() || m_QuitRequested.load(std::memory_order_acquire))
            return nullptr;
        Thread::Sleep(kWorkerSleepSeconds);
    }
    uint8_t* block = AcquireWebStreamPoolBlock();
    if (!block)
    {
        // No block came with the slot, so the slot is given back; otherwise the limit would shrink
        // for good.
        OSAtomicAdd32Barrier(-1, &m_BlocksInFlight);
        ConsolePrintf("Could not allocate web stream block (size %d)\n", (int)kWebStreamBlockSize);
    }
    return block;
}

void WebStream::ReleaseBlock(uint8_t* block)
{
    OSAtomicAdd32Barrier(-1, &m_BlocksInFlight);
    ReleaseWebStreamPoolBlock(block);
}

int WebStream::FeedDownloadedData(const void* bytes, uint32_t length, int status)
{
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    uint32_t left = bytes ? length : 0;
    while (left > 0)
    {
        QueuedBlock block{0, nullptr};
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // A partly filled tail is topped up first. It leaves the queue while it is written, so
            // the worker cannot take it half copied. This relies on a single feeding thread: a
            // second one could push in between and break the byte order. With 128 KB blocks, 300
            // KB become 128, 128 and 44, and the next call adds up to 84 KB to the last.
            if (!m_Queue.empty() && m_Queue.back().fill < kWebStreamBlockSize)
            {
                block = m_Queue.back();
                m_Queue.pop_back();
            }
        }
        if (!block.data)
        {
            block.data = AcquireBlock();
            if (!block.data)
                break;
        }
        const uint32_t count = std::min(kWebStreamBlockSize - block.fill, left);
        memcpy(block.data + block.fill, source, count);
        block.fill += count;
        source += count;
        left -= count;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.push_back(block);
    }
    // Set after the last block is back in the queue, because the worker takes this flag plus an
    // empty queue as the end of the data.
    if (status == kFeedLast)
        m_DownloadComplete.store(true, std::memory_order_seq_cst);
    return status;
}

// ---- worker ----

void* WebStream::WorkerEntry(void* stream)
{
    static_cast<WebStream*>(stream)->WorkerLoop();
    return nullptr;
}

void WebStream::WorkerLoop()
{
    while (!m_QuitRequested.load(std::memory_order_acquire))
    {
        // Read before the queue is inspected. In the opposite order, the feeder could push its
        // last block and set the flag between the two steps, and the worker would end with data
        // still queued.
        const bool downloadComplete = m_DownloadComplete.load(std::memory_order_acquire);
        for (;;)
        {
            QueuedBlock block{0, nullptr};
            bool queueEmpty = false;
            {
                Mutex::AutoLock lock(m_QueueMutex);
                queueEmpty = m_Queue.empty();
                // Partial blocks wait until they are full or the download has ended.
                if (!queueEmpty && (downloadComplete || m_Queue.front().fill == kWebStreamBlockSize))
                {
                    block = m_Queue.front();
                    m_Queue.pop_front();
                }
            }
            if (queueEmpty && downloadComplete)
            {
                EndOfStream();
                return;
            }
            if (!block.data)
                break;
            const bool processed = ProcessBlock(block.data, block.fill);
            ReleaseBlock(block.data);
            // No Abort is needed here: ProcessBlock has already aborted the decoder, or failed
            // before there was one.
            if (!processed)
                return;
            if (m_QuitRequested.load(std::memory_order_acquire))
                break;
        }
        if (m_QuitRequested.load(std::memory_order_acquire))
            break;
        Thread::Sleep(kWorkerSleepSeconds);
    }
    // Reached on a quit request, with decoding possibly incomplete; the normal end returns through
    // EndOfStream above.
    if (FileStream* decoder = GetDecoder())
        decoder->Abort();
}

void WebStream::Fail(const std::string& error)
{
    m_Error = error;
    m_HasError.store(true, std::memory_order_seq_cst);
}

// Feeds one block to the decoder, parsing the header and creating the decoder on the first.
// Returning false ends the worker, with the error already set.
bool WebStream::ProcessBlock(const uint8_t* data, uint32_t fill)
{
    uint32_t offset = 0;
    if (!IsHeaderParsed())
    {
        // The whole header must lie in the first block.
        if (ParseWebArchiveHeader(m_Header, data, data + fill) != kWebArchiveHeaderComplete)
        {
            Fail("Invalid Norvo Web File (Can't parse header).");
            m_QuitRequested.store(true, std::memory_order_seq_cst);
            return false;
        }
        // The decoder gets the data section alone: a header of 60 bytes in a block of 131072
        // leaves 131012 bytes. The parser accepted the header as complete, so the offset cannot
        // exceed the fill.
        offset = m_Header.headerSize;
        m_HeaderParsed.store(true, std::memory_order_seq_cst);
    }

    bool newDecoder = false;
    if (!GetDecoder())
    {
        CreateDecoder();
        newDecoder = true;
    }
    const uint32_t length = fill - offset;
    FileStream* decoder = GetDecoder();
    decoder->Feed(data + offset, length);
    if (decoder->HasError())
    {
        // A cache decoder that fails on its first data (no space, unwritable folder) must not fail
        // the download: decode in memory instead.
        bool recovered = false;
        // The retry works for the first block only, since its bytes are still at hand; the earlier
        // blocks of a running stream have been released. A URL still set here means that a cache
        // decoder was made, as CreateDecoder clears it otherwise.
        if (newDecoder && !m_CacheUrl.empty())
        {
            decoder->Abort();
            DestroyDecoder();
            m_CacheUrl.clear();
            CreateDecoder();
            decoder = GetDecoder();
            decoder->Feed(data + offset, length);
            recovered = !decoder->HasError();
        }
        if (!recovered)
        {
            Fail(decoder->GetError());
            decoder->Abort();
            return false;
        }
    }
    // Counts data-section bytes without the header, the same measure as a level's compressedEnd.
    m_BytesFed.fetch_add((int)length, std::memory_order_seq_cst);
    return true;
}

void WebStream::CreateDecoder()
{
    // Held throughout, so creating a decoder cannot overlap an update or the destruction of
    // another decoder.
    Mutex::AutoLock lock(Streams().mutex);
    const WebStreamDiskCacheFactory* factory = m_CacheUrl.empty() ? nullptr : GetWebStreamDiskCacheFactory();
    FileStream* decoder = nullptr;
    if (m_Header.compressed)
    {
        // With no factory, or one that returns null, the decoder in memory takes over.
        if (factory && factory->createCompressed)
            decoder = factory->createCompressed(m_CacheUrl, m_CacheVersion);
        if (!decoder)
            decoder = NORVO_NEW(CompressedFileStreamMemory, kMemFile);
    }
    else
    {
        UncompressedFileStream* uncompressed = nullptr;
        if (factory && factory->createUncompressed)
            uncompressed = factory->createUncompressed(m_CacheUrl, m_CacheVersion);
        if (!uncompressed)
            uncompressed = NORVO_NEW(UncompressedFileStream, kMemFile);
        // The header parser guarantees complete size >= header size for stored archives.
        uncompressed->SetExpectedSize(m_Header.completeFileSize - m_Header.headerSize);
        decoder = uncompressed;
    }
    // Without a cache decoder there is nothing to fall back from.
    const int kind = decoder->GetStreamKind();
    if (kind != kFileStreamCompressedDiskCache && kind != kFileStreamUncompressedDiskCache)
        m_CacheUrl.clear();
    decoder->SetExpectedCrc(m_ExpectedCrc);
    // Published last, so another thread that sees the pointer finds the expected size and CRC
    // already set.
    m_Decoder.store(decoder, std::memory_order_release);
}

void WebStream::DestroyDecoder()
{
    // UpdateLoadedFiles holds this mutex while it uses the decoder, so the deletion waits for it.
    Mutex::AutoLock lock(Streams().mutex);
    FileStream* decoder = m_Decoder.exchange(nullptr, std::memory_order_acq_rel);
    NORVO_DELETE(decoder, kMemFile);
}

void WebStream::EndOfStream()
{
    FileStream* decoder = GetDecoder();
    if (!decoder)
    {
        // The download ended before a single block arrived.
        Fail("Invalid Norvo Web File (Can't parse header).");
        m_DecodingFinished.store(true, std::memory_order_seq_cst);
        return;
    }
    // Catches archives that stop short and stored ones that run over; neither reaches Finish.
    if (decoder->GetProcessedSize() != decoder->GetTotalSize() && !HasError())
    {
        Fail("Bad file length.");
        m_DecodingFinished.store(true, std::memory_order_seq_cst);
        decoder->Abort();
        return;
    }
    decoder->Finish();
    if (decoder->HasError())
        Fail(decoder->GetError());
    // Set after any error, so a thread that sees decoding finished also sees whether it failed.
    m_DecodingFinished.store(true, std::memory_order_seq_cst);
}

// ---- main thread ----

void WebStream::UpdateLoadedFiles()
{
    Mutex::AutoLock listLock(Streams().mutex);
    FileStream* decoder = GetDecoder();
    if (HasError() || !decoder)
        return;

    const int levelCount = (int)m_Header.levels.size();
    const int oldCount = m_CompleteLevelCount.load(std::memory_order_relaxed);
    const uint32_t processed = decoder->GetProcessedSize();
    int newCount = oldCount;
    // Level ends are compared with the decoded size: with ends at 100, 250 and 400 and 260 bytes
    // processed, two levels are complete.
    while (newCount < levelCount && m_Header.levels[newCount].uncompressedEnd <= processed)
        ++newCount;
    if (newCount == oldCount)
        return;

    const int kind = decoder->GetStreamKind();
    if (kind == kFileStreamCompressedDiskCache || kind == kFileStreamUncompressedDiskCache)
    {
        // Their files are loaded from the cache folder once it is in place.
        if (!IsDecodingFinished())
            return;
    }
    else
    {
        // If the directory cannot be read yet, the count stays as it was and the next update tries
        // again.
        if (!decoder->ReadDirectoryFromBlocks(false))
            return;
        const WebStreamFileRegistry* registry = GetWebStreamFileRegistry();
        if (registry && m_RegisterFiles.load(std::memory_order_acquire))
        {
            // Taken between the list mutex and the decoder's mutex, as the lock order demands.
            registry->lock();
            {
                Mutex::AutoLock filesLock(decoder->GetMutex());
                // The list can still hold files registered by earlier updates, hence the test for
                // loaded names.
                for (const ArchiveFileEntry& entry : decoder->GetFiles())
                    if (!registry->isFileLoaded(entry.name))
                        registry->loadMemoryBlockStream(entry.name, entry.blocks, entry.start, entry.end);
            }
            registry->unlock();
        }
    }
    m_CompleteLevelCount.store(newCount, std::memory_order_release);
    m_ReadyForStreaming.store(newCount >= (int)m_Header.levelsBeforeStreaming, std::memory_order_release);
    // This thread already holds the list mutex and Unlink locks it again, so the mutex must be
    // recursive.
    if (newCount == levelCount)
        Unlink();
}

void WebStream::FinishDecoding()
{
    m_Worker.WaitForExit(false);
    // The worker may have decoded more since the last frame's update, so the levels are counted
    // again after it ends.
    UpdateLoadedFiles();
}

bool WebStream::IsReady() const
{
    // An error counts as ready, so that a caller polling this stops waiting and can ask for the
    // error.
    if (HasError())
        return true;
    // With an expected CRC, readiness waits for the end of decoding, because the checksum covers
    // the whole archive.
    if (m_ExpectedCrc == 0 || IsDecodingFinished())
        return IsReadyForStreaming();
    return false;
}

float WebStream::GetProgress() const
{
    if (!IsHeaderParsed())
        return 0.0f;
    // Progress is measured to the last level needed for streaming: with two such levels, that is
    // index 1.
    return GetProgressForLevel((int)m_Header.levelsBeforeStreaming - 1);
}

float WebStream::GetProgressForLevel(int index) const
{
    const int levelCount = IsHeaderParsed() ? (int)m_Header.levels.size() : 0;
    if (index < 0 || index >= levelCount)
    {
        NORVO_ERROR("GetProgressForLevel level index is out of range");
        return 0.0f;
    }
    if (index < GetCompleteLevelCount())
        return 1.0f;
    // With 300 bytes fed and a compressedEnd of 400 this gives 0.75. Bytes fed can pass the
    // level's end before the main thread counts it, hence the cap at 1.
    const float progress = (float)GetBytesFed() / (float)m_Header.levels[index].compressedEnd;
    if (!(progress >= 0.0f)) // negative, or 0/0 for a level with no compressed bytes
        return 0.0f;
    return progress > 1.0f ? 1.0f : progress;
}

std::string WebStream::GetError() const
{
    return HasError() ? m_Error : std::string();
}

// ---- process-wide ----

void UpdateAllWebStreams()
{
    StreamList& list = Streams();
    Mutex::AutoLock lock(list.mutex);
    for (WebStream* stream = list.head; stream;)
    {
        WebStream* next = stream->m_Next; // a stream whose levels are all complete unlinks itself
        stream->UpdateLoadedFiles();
        stream = next;
    }
}

void QuitAllWebStreams()
{
    StreamList& list = Streams();
    std::vector<WebStream*> streams;
    {
        Mutex::AutoLock lock(list.mutex);
        for (WebStream* stream = list.head; stream; stream = stream->m_Next)
        {
            // Every worker is told to stop before the first join, so they wind down side by side.
            stream->m_QuitRequested.store(true, std::memory_order_seq_cst);
            streams.push_back(stream);
        }
        // A separate pass, because Unlink clears m_Next, which the loop above still follows.
        for (WebStream* stream : streams)
            stream->Unlink();
    }
    // Joined outside the lock: a worker may be waiting for it to create its decoder.
    for (WebStream* stream : streams)
        stream->m_Worker.WaitForExit(true);
}

int GetLiveWebStreamCount()
{
    StreamList& list = Streams();
    Mutex::AutoLock lock(list.mutex);
    // Linked streams only: one whose levels are all complete has left the list, though references
    // may keep it alive.
    return list.count;
}
