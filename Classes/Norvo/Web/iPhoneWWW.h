#pragma once
// The platform's web request: runs its transfer through the connection delegate and answers the
// WWW operations from what the delegate received. Made by WWW::Create (the shell installs the
// factory); main thread, except the partial-data lock that other threads' readers take.
#include <string>

#include "Classes/Norvo/Web/WWWConnection.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Player/WWW/WWW.h"

class iPhoneWWW : public WWW, public NorvoWWWRequestEvents
{
  public:
    iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cacheDownload,
              int version, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override { return GetData(); }
    int GetSize() override;
    int GetPartialSize() override { return GetSize(); }
    double GetETA() override { return m_Done ? 0.0 : m_Eta; }
    void LockPartialData() override { m_DataLock.Lock(); }
    void UnlockPartialData() override { m_DataLock.Unlock(); }
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override { return m_HeadersReceived ? 1.0f : static_cast<float>(m_UploadProgress); }
    const char* GetError() override { return m_Error.empty() ? nullptr : m_Error.c_str(); }
    std::string GetUrl() override;
    std::string GetResponseHeaders() override { return m_HeaderText; }
    bool IsDataReady() override { return m_Done; }
    void BlockUntilDone() override;
    int GetType() override { return kPlainRequest; }
    bool IsDownloadingDone() override { return m_Done; }
    void Feed(bool done) { FeedWebStream(done); }
    int GetExpectedLength();

    // From the connection delegate.
    void OnResponse(int expectedLength, const char* headerText) override;
    void OnStatusError(int status, const char* statusText) override;
    void OnData(int received, int expectedLength) override;
    void OnBodySent(unsigned written, unsigned expected) override;
    void OnFinished() override;
    void OnFailure(const char* errorText) override;

  protected:
    // Destroys the connection first, so no callback reaches a request being destroyed.
    ~iPhoneWWW() override;

  private:
    NorvoWWWConnectionDelegate* m_Connection = nullptr;
    std::string m_HeaderText;
    std::string m_Error;
    double m_StartTime = 0.0;
    double m_Eta = 0.0;
    double m_UploadProgress = 0.0;
    int m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_HeadersReceived = false;
    Mutex m_DataLock;
};

// The factory behind WWW::Create.
WWW* CreatePlatformWebRequest(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                              bool cacheDownload, int version, uint32_t crc);
