#pragma once
// The web request for an asset bundle by URL, version and checksum: served from the download cache
// when it is there, else downloaded into the cache and read back from it; when either step fails it
// falls back to a plain download. Its only product is the bundle: the data accessors refuse. Main
// thread; the cached load runs on the loading thread.
#include <string>

#include "Runtime/Player/WWW/WWW.h"

class AssetBundle;
class AsyncCachedNorvoWebStream;

class WWWCached : public WWW
{
  public:
    WWWCached(const char* url, int version, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    int GetSize() override;
    int GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override;
    std::string GetUrl() override { return m_Url; }
    bool IsDataReady() override;
    void BlockUntilDone() override;
    int GetType() override { return kCachedRequest; }
    void SetThreadPriority(int priority) override;
    bool IsDownloadingDone() override { return UpdateState(); }

    // Waits for the request, then the bundle (from the download's stream or the cache), or null.
    AssetBundle* GetAssetBundle();

  protected:
    ~WWWCached() override;

  private:
    bool UpdateState();
    void StartDownload(bool writeIntoCache);
    void StartCachedLoad();
    void ReleaseDownload();
    void ReleaseCachedLoad();
    bool CachedLoadHasBundle() const;

    std::string m_Url;
    int m_Version;
    uint32_t m_Crc;
    int m_OwnThreadPriority = kDefaultThreadPriority;
    std::string m_OwnError;
    bool m_LoadingFromCache = false;
    bool m_Finished = false;
    WWW* m_Download = nullptr;
    AsyncCachedNorvoWebStream* m_CachedLoad = nullptr;
    bool m_BundleTaken = false;
};
