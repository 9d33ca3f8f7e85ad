/*
 * Carries an in-memory archive from header check to bundle in three steps: the constructor feeds
 * the bytes to a stream, Perform waits for the decoding, and IntegrateMainThread builds the bundle
 * from the decoded stream. The steps must run in that order, and m_Stream stays null when the
 * header was refused.
 */
#include "Runtime/Player/AssetBundles/AssetBundleCreateRequest.h"

#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Player/AssetBundles/AssetBundleLoading.h"

AssetBundleCreateRequest::AssetBundleCreateRequest(const void* bytes, uint32_t length)
{
    WebArchiveHeader header;
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    // Null bytes count as an incomplete archive and are refused with that message.
    const int result = bytes ? WebStream::ParseHeader(header, begin, begin + length) : kWebArchiveHeaderNeedsMoreData;
    if (result != kWebArchiveHeaderComplete)
    {
        NORVO_ERROR(result == kWebArchiveHeaderNeedsMoreData ? "Asset bundle is incomplete"
                                                             : "Error parsing asset bundle");
        m_Progress.store(1.0f, std::memory_order_release);
        Finish(0);
        return;
    }
    m_Stream = new WebStream(std::string(), 0, 0);
    m_Stream->Retain();
    m_Stream->FeedDownloadedData(bytes, length, WebStream::kFeedLast);
}

AssetBundleCreateRequest::~AssetBundleCreateRequest()
{
    if (m_Stream)
        m_Stream->Release();
}

void AssetBundleCreateRequest::Perform()
{
    if (m_Stream)
        m_Stream->FinishDecoding();
}

void AssetBundleCreateRequest::IntegrateMainThread()
{
    AssetBundle* bundle = CreateAssetBundleFromStream(m_Stream, "<unknown>", m_EnableCompatibilityChecks.load());
    // A failed load finishes too, with ID 0, so whoever waits for IsDone is released.
    Finish(bundle ? bundle->GetInstanceID() : 0);
}

void AssetBundleCreateRequest::Finish(int bundleID)
{
    // The ID goes first: a thread that sees the flag through IsDone's acquire load then also sees
    // the ID.
    m_AssetBundle.store(bundleID, std::memory_order_release);
    m_Done.store(true, std::memory_order_seq_cst);
}

float AssetBundleCreateRequest::GetProgress()
{
    if (!m_Stream)
        return 1.0f;
    m_Stream->UpdateLoadedFiles();
    const float progress = m_Stream->GetProgress();
    m_Progress.store(progress);
    return progress;
}

AssetBundle* AssetBundleCreateRequest::GetAssetBundle() const
{
    return PPtr<AssetBundle>::FromInstanceID(m_AssetBundle.load(std::memory_order_acquire)).Get();
}
