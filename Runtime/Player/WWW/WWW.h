#pragma once
// The engine's web request: a URL, optional POST data and headers, and what comes back (bytes,
// response headers, progress, error text). The platform's request (made by WWW::Create through the
// shell) derives from it; WWWCached wraps one for the download cache. Downloaded bytes that start
// with a web archive are fed to a WebStream from byte 0 on, which then decides when the request is
// done.
//
// Reference counted: Create hands out one reference; Retain/Release from any thread (the last
// release destroys it). Everything else runs on the main thread, except the partial-data reads of
// other threads, which bracket each read with LockPartialData/UnlockPartialData.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

class Object;
class WebStream;

typedef std::map<std::string, std::string> WWWHeaders;

class WWW
{
  public:
    enum Type : int
    {
        kPlainRequest = 1,
        kCachedRequest = 2,
    };
    enum : int
    {
        kSecurityPolicyAllowed = 1,
        kDefaultThreadPriority = 2,
    };

    // postLength <= 0 (or no data) sends a GET. URLs that begin with "http" carry "X-Norvo-Version".
    static WWW* Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                       bool cacheDownload, int version, uint32_t crc);
    // The version text every http request names in "X-Norvo-Version".
    static const char* GetEngineVersion();

    static bool IsDone(WWW* request);
    static void Retain(WWW* request);
    // Null does nothing.
    static void Release(WWW* request);

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual int GetSize() = 0;
    virtual int GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null while there is no error; a web stream's error is kept with the URL after it.
    virtual const char* GetError();
    virtual void SetError(const std::string& error) { m_Error = error; }
    virtual std::string GetUrl() = 0;
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    virtual bool IsDataReady() = 0;
    bool HasDownloadedData() { return IsDataReady(); }
    virtual void BlockUntilDone() = 0;
    virtual int GetSecurityPolicy() { return kSecurityPolicyAllowed; }
    virtual int GetType() = 0;
    virtual WebStream* GetWebStream() { return m_WebStream; }
    virtual bool IsCached();
    virtual void SetThreadPriority(int priority);
    virtual ~WWW();
    virtual bool IsDownloadingDone() = 0;

    int GetThreadPriority() const { return m_ThreadPriority; }
    // Hands the bytes that arrived since the last call to the web stream, creating the stream once the
    // bytes hold a complete archive header.
    void FeedWebStream(bool done);
    // The total size the stream's archive header declares; 0 before it is read.
    int GetWebStreamSize();

    // Seconds still to go at the average rate so far; elapsed time counts as at least 0.1 s.
    static double CalculateEta(int downloaded, int total, double startTime);

    typedef void (*Continuation)(Object* object, void* userData);
    typedef void (*Cleanup)(void* userData);
    // Calls continuation(object, userData) in the first frame after the request is done (checked
    // once per frame from the next frame on); cleanup(userData) runs when the wait ends either way.
    static void CallWhenDone(WWW* request, Continuation continuation, Object* object, void* userData, Cleanup cleanup);
    // The once-per-frame check of CallWhenDone, for cancelling a behaviour's waits.
    static void WaitForWWW(Object* object, void* record);

  protected:
    WWW(bool cacheDownload, int version, uint32_t crc);

    std::string m_ResponseHeaders;

  private:
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    WebStream* m_WebStream = nullptr;
    bool m_StreamDecided = false;
    int m_BytesFed = 0;
    std::string m_Error;
    bool m_CacheDownload;
    int m_Version;
    uint32_t m_Crc;
    int m_ThreadPriority = kDefaultThreadPriority;
    std::atomic<int> m_RefCount{1};
};

// The platform makes the requests behind WWW::Create; the shell fills this at the assembly point.
// Without it Create answers null.
struct WebRequestServices
{
    WWW* (*createPlatformRequest)(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                                  bool cacheDownload, int version, uint32_t crc) = nullptr;
};
WebRequestServices& GetWebRequestServices();
