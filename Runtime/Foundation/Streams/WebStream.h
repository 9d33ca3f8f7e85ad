#pragma once
// A web archive arriving piece by piece (a download, or all at once from memory) decoded on a
// worker thread of its own. The feeding thread copies bytes into 128 KB blocks (at most
// kMaxBlocksInFlight per stream); the worker parses the header, creates the decoder and feeds it
// whole blocks; the main thread's per-frame update counts complete levels and registers newly
// complete files with the persistent manager (through WebStreamFileRegistry).
//
// Shared by reference count: created with count 0, Retain/Release from any thread; the release
// that reaches 0 destroys the stream (joining its worker), so it must not come from the worker.
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "Runtime/Foundation/Streams/WebArchiveHeader.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Threads/Thread.h"

class FileStream;

class WebStream
{
  public:
    enum : int
    {
        kMaxBlocksInFlight = 9,
    };
    enum FeedStatus : int
    {
        kFeedMore = 0,
        kFeedLast = 1,
    };

    // cacheUrl empty: decode in memory. Starts the worker and links the stream into the live list.
    WebStream(const std::string& cacheUrl, int cacheVersion, uint32_t expectedCrc);

    void Retain();
    void Release();

    // Feeding thread. Blocks while the stream holds kMaxBlocksInFlight blocks; gives up (dropping
    // the rest) once the stream has an error. kFeedLast marks the download complete.
    int FeedDownloadedData(const void* bytes, uint32_t length, int status);

    static int ParseHeader(WebArchiveHeader& header, const uint8_t* begin, const uint8_t* end)
    {
        return ParseWebArchiveHeader(header, begin, end);
    }

    // Main thread (or whoever drives the stream; calls are serialised by the stream list's mutex).
    void UpdateLoadedFiles();
    // Waits for the worker to end, then updates once more. The last piece must have been fed.
    void FinishDecoding();

    bool IsReady() const;
    float GetProgress() const;
    float GetProgressForLevel(int index) const;

    // Empty unless HasError().
    std::string GetError() const;
    bool HasError() const { return m_HasError.load(std::memory_order_acquire); }
    bool IsDecodingFinished() const { return m_DecodingFinished.load(std::memory_order_acquire); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    bool IsReadyForStreaming() const { return m_ReadyForStreaming.load(std::memory_order_acquire); }
    int GetCompleteLevelCount() const { return m_CompleteLevelCount.load(std::memory_order_acquire); }
    int GetBytesFed() const { return m_BytesFed.load(std::memory_order_acquire); }
    int GetBlocksInFlight() const { return m_BlocksInFlight.load(std::memory_order_acquire); }
    // Valid once IsHeaderParsed().
    const WebArchiveHeader& GetHeader() const { return m_Header; }

    // The decoder, null until the header is complete. Its file list is read under its mutex; the
    // pointer itself is stable once decoding has finished.
    FileStream* GetDecoder() const { return m_Decoder.load(std::memory_order_acquire); }

    void SetRegisterFiles(bool registerFiles) { m_RegisterFiles.store(registerFiles, std::memory_order_release); }
    void SetAssetBundleInstanceID(int instanceID) { m_AssetBundleInstanceID = instanceID; }
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetWorkerPriority(ThreadPriority priority) { m_Worker.SetPriority(priority); }
    // The web request kept alive by the stream; release(request) runs when the stream is destroyed.
    void SetHeldRequest(void* request, void (*release)(void*));

  private:
    friend void UpdateAllWebStreams();
    friend void QuitAllWebStreams();
    struct QueuedBlock
    {
        uint32_t fill;
        uint8_t* data;
    };

    ~WebStream();
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    static void* WorkerEntry(void* stream);
    void WorkerLoop();
    bool ProcessBlock(const uint8_t* data, uint32_t fill);
    void CreateDecoder();
    void DestroyDecoder();
    void EndOfStream();
    void Fail(const std::string& error);
    uint8_t* AcquireBlock();
    void ReleaseBlock(uint8_t* block);
    void Unlink();

    // Live list, guarded by the stream list's mutex.
    WebStream* m_Previous = nullptr;
    WebStream* m_Next = nullptr;
    bool m_Linked = false;

    std::atomic<int32_t> m_BlocksInFlight{0};
    std::string m_CacheUrl; // worker only after construction
    int m_CacheVersion;
    std::atomic<int> m_CompleteLevelCount{0};
    int m_RefCount = 0; // guarded by the stream list's mutex
    std::atomic<int> m_BytesFed{0};
    int m_AssetBundleInstanceID = 0;
    uint32_t m_ExpectedCrc;

    std::atomic<bool> m_RegisterFiles{false};
    std::atomic<bool> m_ReadyForStreaming{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_QuitRequested{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_DecodingFinished{false};
    std::atomic<bool> m_HasError{false};

    std::string m_Error;       // written by the worker before m_HasError is set
    WebArchiveHeader m_Header; // written by the worker before m_HeaderParsed is set
    Thread m_Worker;
    std::atomic<FileStream*> m_Decoder{nullptr};
    std::deque<QueuedBlock> m_Queue;
    Mutex m_QueueMutex;

    void* m_HeldRequest = nullptr;
    void (*m_ReleaseHeldRequest)(void*) = nullptr;
};

// Once per frame from the player loop: UpdateLoadedFiles on every live stream.
void UpdateAllWebStreams();
// Shutdown: asks every live stream's worker to stop, joins it and empties the live list.
void QuitAllWebStreams();
// Number of streams in the live list.
int GetLiveWebStreamCount();
