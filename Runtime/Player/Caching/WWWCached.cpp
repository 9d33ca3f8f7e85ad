/*
 * Runs a bundle request as a small state machine that moves only when UpdateState is polled. At
 * most one source is active between polls: a cached load or a download, and UpdateState looks at
 * the download first. The usual path on a cache miss is cached load, download into the cache,
 * second cached load. Errors are copied into m_OwnError because the source that reported them is
 * then released. GetAssetBundle and Cancel both wait by polling, so they block the calling thread.
 */
#include "Runtime/Player/Caching/WWWCached.h"

#include <chrono>
#include <thread>

#include "Platform/URLLoading/URLConnection.h"
#include "Platform/URLLoading/URLParts.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/UrlForLog.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/AssetBundles/AssetBundleFromWWW.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Loading/PreloadManager.h"

namespace
{
const char kDataOnlyThroughBundle[] = "WWWCached data can only be accessed using the assetBundle property!";

// Sets the pace of the waiting loops: at 50 ms a turn, they poll at most 20 times a second.
void WaitAFrame()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Bundles are looked up by ID each time, so one that has been unloaded meanwhile gives null and
// not a stale pointer. ID 0 means no bundle.
AssetBundle* BundleOf(int instanceID)
{
    return instanceID ? dynamic_cast<AssetBundle*>(Object::IDToPointer(instanceID)) : nullptr;
}
} // namespace

WWWCached::WWWCached(const char* url, int version, uint32_t crc)
    : WWW(false, version, crc), m_Url(url ? url : ""), m_Version(version), m_Crc(crc)
{
    // Work starts in the constructor. With caching switched off, the request is a plain download
    // from the start and the cache is not looked at.
    if (GetCachingManager().IsEnabled())
        StartCachedLoad();
    else
        StartDownload(false);
}

WWWCached::~WWWCached()
{
    ReleaseCachedLoad();
    ReleaseDownload();
}

void WWWCached::StartCachedLoad()
{
    // The download stores its archive under the URL it went to, which carries no user info.
    m_CachedLoad = GetCachingManager().LoadCachedBundleAsync(URLWithoutUserInfo(m_Url), m_Version, m_Crc);
}

void WWWCached::ReleaseDownload()
{
    WWW::Release(m_Download);
    m_Download = nullptr;
}

void WWWCached::ReleaseCachedLoad()
{
    if (m_CachedLoad)
        m_CachedLoad->Release();
    m_CachedLoad = nullptr;
}

// Replaces any download in progress. If none can be created, the request ends here with its own
// error.
void WWWCached::StartDownload(bool writeIntoCache)
{
    ReleaseDownload();
    // User and password never reach the log.
    ConsolePrintf("starting www download: %s\n", UrlForLog(m_Url).c_str());
    m_Download = WWW::Create(m_Url.c_str(), nullptr, 0, WWWHeaders(), writeIntoCache, m_Version, m_Crc);
    if (!m_Download)
    {
        m_OwnError = "No web requests can be made on this platform";
        m_Finished = true;
        return;
    }
    // Each new download gets the stored priority again, so a retry runs at the priority the caller
    // chose.
    m_Download->SetThreadPriority(m_OwnThreadPriority);
}

bool WWWCached::CachedLoadHasBundle() const
{
    return m_CachedLoad && m_CachedLoad->IsDone() && m_CachedLoad->GetBundleInstanceID() != 0;
}

// Makes at most one transition per call and returns false after it, even when the request has just
// ended; the next call then returns true. For a bundle not yet cached, successive changes are:
// load done with ID 0, download into the cache, download done, second load, load done with an ID,
// true.
bool WWWCached::UpdateState()
{
    if (m_Finished)
        return true;
    if (m_Download)
    {
        if (!WWW::IsDone(m_Download))
            return false;
        const char* error = m_Download->GetError();
        if (m_Download->IsCached())
        {
            if (!error)
            {
                // Marks the next cached load as the read-back. If that one fails too, a plain
                // download follows and not another write into the cache, so the request cannot go
                // round in circles.
                m_LoadingFromCache = true;
                ConsolePrintf("loading from cache: %s\n", UrlForLog(m_Url).c_str());
                StartCachedLoad();
                // Must be gone before the next poll, which would otherwise look at this finished
                // download again and not at the new load.
                ReleaseDownload();
                return false;
            }
            WebStream* stream = m_Download->GetWebStream();
            if (stream && stream->HasError())
            {
                // Writing into the cache failed (no room, for instance): the same URL without the cache.
                StartDownload(false);
                return false;
            }
            // Copied before the release, since the text belongs to the download.
            m_OwnError = error;
            m_Finished = true;
            ReleaseDownload();
            return false;
        }
        // A good plain download is kept, because GetAssetBundle builds the bundle from it.
        if (!error)
            return true;
        m_OwnError = error;
        m_Finished = true;
        ReleaseDownload();
        return false;
    }
    if (m_CachedLoad)
    {
        if (!m_CachedLoad->IsDone())
            return false;
        if (int instanceID = m_CachedLoad->GetBundleInstanceID())
        {
            AssetBundle* bundle = BundleOf(instanceID);
            // The load produced a bundle that no longer exists: the request counts as done and
            // GetAssetBundle returns null.
            if (!bundle)
                return true;
            std::string error;
            if (bundle->CheckCompatibility(URLWithoutUserInfo(m_Url), error))
                return true;
            m_OwnError = error;
            m_Finished = true;
            return false;
        }
        // A name conflict ends the request with the load's error; no download is tried.
        if (m_CachedLoad->HasNameConflict())
        {
            m_OwnError = m_CachedLoad->GetError();
            m_Finished = true;
        }
        else if (m_LoadingFromCache)
            StartDownload(false);
        else
        {
            Cache* cache = GetCachingManager().GetCurrentCache();
            // The cache is written to only once its index is ready. While the folder scan still
            // runs, the download goes without the cache, and the bundle is then taken straight
            // from the download.
            StartDownload(cache && cache->IsIndexReady());
        }
        // Comes last because the name conflict case above still reads the load's error text.
        ReleaseCachedLoad();
        return false;
    }
    return false;
}

const uint8_t* WWWCached::GetData()
{
    NORVO_ERROR(kDataOnlyThroughBundle);
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData()
{
    NORVO_ERROR(kDataOnlyThroughBundle);
    return nullptr;
}

int WWWCached::GetSize()
{
    NORVO_ERROR(kDataOnlyThroughBundle);
    return 0;
}

int WWWCached::GetPartialSize()
{
    NORVO_ERROR(kDataOnlyThroughBundle);
    return 0;
}

double WWWCached::GetETA()
{
    if (m_LoadingFromCache || CachedLoadHasBundle())
        return 0.0;
    return m_Download ? m_Download->GetETA() : 0.0;
}

float WWWCached::GetProgress()
{
    // Gives 0 while the cache is first looked up, then the download's own progress, then 1 once
    // the bundle is being read back from the cache.
    if (m_LoadingFromCache || CachedLoadHasBundle())
        return 1.0f;
    return m_Download ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError()
{
    // The request's own error comes first, since the download it came from is usually released by
    // then.
    if (!m_OwnError.empty())
        return m_OwnError.c_str();
    return m_Download ? m_Download->GetError() : nullptr;
}

bool WWWCached::IsDataReady()
{
    if (const char* error = GetError())
    {
        NORVO_ERROR(std::string("You are trying to load data from a www stream which had the following error when "
                                "downloading.\n") +
                    error);
        return false;
    }
    return m_Download ? m_Download->IsDataReady() : true;
}

void WWWCached::SetThreadPriority(int priority)
{
    m_OwnThreadPriority = priority;
    if (m_Download)
        m_Download->SetThreadPriority(priority);
}

void WWWCached::BlockUntilDone()
{
    while (!WWW::IsDone(this))
    {
        // The transfer moves only while someone polls; a stream is waited for once all bytes are in.
        URLLoadingPoll();
        if (m_Download && m_Download->IsDownloadingDone())
            m_Download->BlockUntilDone();
        // The cached load was queued with the preload manager, which has to be driven from here
        // while this thread is held.
        if (m_CachedLoad)
            GetPreloadManager().UpdateFrame();
        WaitAFrame();
    }
}

AssetBundle* WWWCached::GetAssetBundle()
{
    BlockUntilDone();
    if (m_Download && !m_Download->IsCached())
        return GetAssetBundleFromWWW(m_Download);
    if (m_CachedLoad)
    {
        // From here on the bundle belongs to the caller, and Cancel leaves it alone.
        m_BundleTaken = true;
        return BundleOf(m_CachedLoad->GetBundleInstanceID());
    }
    return nullptr;
}

void WWWCached::Cancel()
{
    if (m_Download)
        m_Download->Cancel();
    // A cached load is not dropped midway: it is waited for, and a bundle that nobody has taken is
    // unloaded so that it does not stay behind. Taking it through GetAssetBundle also sets
    // m_BundleTaken, so a second Cancel skips this step.
    if (m_CachedLoad && !m_BundleTaken)
    {
        while (!m_CachedLoad->IsDone())
        {
            GetPreloadManager().UpdateFrame();
            WaitAFrame();
        }
        if (m_CachedLoad->GetBundleInstanceID())
            if (AssetBundle* bundle = GetAssetBundle())
                UnloadAssetBundle(bundle, true);
    }
    m_Finished = true;
}
