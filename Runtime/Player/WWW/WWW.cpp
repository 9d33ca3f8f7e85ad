/*
 * Runs the platform-independent part of a web request: creation through a registered factory,
 * reference counting, error text, progress estimates and completion callbacks. As data arrives,
 * FeedWebStream decides once whether it is a web archive and, if so, passes new bytes to a
 * WebStream. From then on IsDone and GetError consult that stream as well as the request.
 * CallWhenDone polls through a delayed call, whose record holds a reference to the request until
 * it is released.
 */
#include "Runtime/Player/WWW/WWW.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Streams/UrlForLog.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// State of one pending CallWhenDone. It owns a reference to the request, if there is one, and the
// duty to run cleanup on userData.
struct DoneWaitRecord
{
    WWW* request;
    WWW::Continuation continuation;
    Object* object;
    void* userData;
    WWW::Cleanup cleanup;
};

void ReleaseDoneWaitRecord(void* user)
{
    auto* record = static_cast<DoneWaitRecord*>(user);
    WWW::Release(record->request);
    if (record->cleanup)
        record->cleanup(record->userData);
    delete record;
}

// Matches by record address, so cancelling one wait leaves other waits on the same object in
// place.
bool IsThisRecord(void* callUserData, void* matchData)
{
    return callUserData == matchData;
}
} // namespace

WebRequestServices& GetWebRequestServices()
{
    // One shared instance, built on first use; until its createPlatformRequest is set, Create
    // returns null.
    static WebRequestServices services;
    return services;
}

const char* WWW::GetEngineVersion()
{
    return "4.6.3f1";
}

WWW* WWW::Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cacheDownload,
                 int version, uint32_t crc)
{
    if (!GetWebRequestServices().createPlatformRequest || !url)
        return nullptr;
    // The caller's headers are const, so the version header goes into a copy, replacing any entry
    // of that name. The case-sensitive prefix test also covers https, while a file: URL gets no
    // such header.
    WWWHeaders copy = headers;
    if (std::strlen(url) >= 4 && std::strncmp(url, "http", 4) == 0)
        copy["X-Norvo-Version"] = GetEngineVersion();
    return GetWebRequestServices().createPlatformRequest(url, postData, postLength, copy, cacheDownload, version, crc);
}

WWW::WWW(bool cacheDownload, int version, uint32_t crc) : m_CacheDownload(cacheDownload), m_Version(version), m_Crc(crc)
{
}

WWW::~WWW()
{
    if (m_WebStream)
        m_WebStream->Release();
}

bool WWW::IsDone(WWW* request)
{
    // With a stream, a finished download is not enough: decoding must have finished or failed.
    if (WebStream* stream = request->GetWebStream())
        return stream->IsDecodingFinished() || stream->HasError();
    return request->IsDownloadingDone();
}

void WWW::Retain(WWW* request)
{
    request->m_RefCount.fetch_add(1, std::memory_order_acq_rel);
}

void WWW::Release(WWW* request)
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (request && request->m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete request;
}

const char* WWW::GetError()
{
    // An error already stored wins over the stream's. Keeping the text in m_Error also keeps the
    // returned pointer valid after the call, until m_Error changes.
    if (!m_Error.empty())
        return m_Error.c_str();
    WebStream* stream = GetWebStream();
    if (stream && stream->HasError())
    {
        // Scripts show and log this text: the URL goes as the log has it, without credentials, query
        // or fragment (a signed or keyed request would otherwise spill its secret).
        m_Error = stream->GetError() + " URL: " + UrlForLog(GetUrl());
        return m_Error.c_str();
    }
    return nullptr;
}

bool WWW::IsCached()
{
    // A stream made for a cached download carries the URL as its cache key.
    if (m_WebStream)
        return m_CacheDownload && !GetUrl().empty();
    return m_CacheDownload;
}

void WWW::SetThreadPriority(int priority)
{
    // Remembered even without a stream, because FeedWebStream applies it to one created later.
    m_ThreadPriority = priority;
    if (m_WebStream)
        m_WebStream->SetWorkerPriority(static_cast<ThreadPriority>(priority));
}

void WWW::FeedWebStream(bool done)
{
    if (!m_StreamDecided)
    {
        LockPartialData();
        const uint8_t* bytes = GetPartialData();
        int size = GetPartialSize();
        WebArchiveHeader header;
        // 0 means the header is complete, 1 that more bytes are needed and 2 that this is no
        // archive. With no data yet it stays 1, which becomes a final no only when the download is
        // done.
        int result = 1;
        if (bytes && size > 0)
            result = CouldBeWebArchive(bytes, bytes + size) ? WebStream::ParseHeader(header, bytes, bytes + size) : 2;
        UnlockPartialData();
        if (result == 2 || (result == 1 && done))
            m_StreamDecided = true;
        else if (result == 0)
        {
            m_WebStream =
                new WebStream(m_CacheDownload ? GetUrl() : std::string(), m_CacheDownload ? m_Version : 0, m_Crc);
            m_WebStream->SetWorkerPriority(static_cast<ThreadPriority>(m_ThreadPriority));
            // This is the reference that the destructor gives back.
            m_WebStream->Retain();
            m_StreamDecided = true;
        }
    }
    if (!m_WebStream)
        return;
    // Held while the stream copies: readers on other threads never see the buffer while it grows.
    LockPartialData();
    const uint8_t* bytes = GetPartialData();
    int size = GetPartialSize();
    // If 100 bytes were fed and 160 are present, the 60 from offset 100 are passed on. When done,
    // the call is made even without new bytes, so that the stream learns of the end.
    if (size > m_BytesFed || done)
        m_WebStream->FeedDownloadedData(bytes ? bytes + m_BytesFed : nullptr, static_cast<uint32_t>(size - m_BytesFed),
                                        done ? WebStream::kFeedLast : WebStream::kFeedMore);
    m_BytesFed = size;
    UnlockPartialData();
}

int WWW::GetWebStreamSize()
{
    if (m_WebStream && m_WebStream->IsHeaderParsed())
        return static_cast<int>(m_WebStream->GetHeader().completeFileSize);
    return 0;
}

double WWW::CalculateEta(int downloaded, int total, double startTime)
{
    // The 0.1 second floor prevents a division by zero and wild early rates. 300 of 900 bytes
    // after 2 seconds give a rate of 150 and an estimate of 4 seconds. Zero is also the answer
    // while nothing has been downloaded.
    double elapsed = std::max(GetTimeSinceStartup() - startTime, 0.1);
    double rate = downloaded / elapsed;
    double remaining = std::max(total - downloaded, 0);
    return rate > 0.0 ? remaining / rate : 0.0;
}

void WWW::WaitForWWW(Object* object, void* user)
{
    auto* record = static_cast<DoneWaitRecord*>(user);
    // A null request counts as done, so its continuation runs on the first poll.
    if (record->request && !IsDone(record->request))
        return;
    // Runs before the cancel, which may free the record through ReleaseDoneWaitRecord; the record
    // must not be used after that.
    record->continuation(object, record->userData);
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCalls(object ? object->GetInstanceID() : 0, &WWW::WaitForWWW, &IsThisRecord, record);
}

void WWW::CallWhenDone(WWW* request, Continuation continuation, Object* object, void* userData, Cleanup cleanup)
{
    auto* record = new DoneWaitRecord{request, continuation, object, userData, cleanup};
    if (request)
        Retain(request);
    // WaitForWWW cancels under the same ID, 0 when there is no object, so the two must stay in
    // agreement.
    CallDelayed(&WWW::WaitForWWW, object ? object->GetInstanceID() : 0, 0.0f, record, -1.0f, &ReleaseDoneWaitRecord,
                kRunDynamicFrameRate | kWaitForNextFrame);
}
