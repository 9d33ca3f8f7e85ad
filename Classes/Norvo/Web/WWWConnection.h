#pragma once
// The shell's bridge between one engine web request (iPhoneWWW) and the URL loading system: the
// delegate keeps the URL without its user info, the credentials taken from it, the received bytes,
// the last response's header text, status and expected length, and passes each event on to the
// request. A transfer starts through WWWConnectionClasses.h (NorvoWWWStartGet, NorvoWWWStartPost), which
// chooses the delegate's class and the request builder by name; the engine reaches the delegate only
// through those and the functions below. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Player/WWW/WWW.h"

// What the delegate passes each event on to: the platform's web request (iPhoneWWW). The received
// bytes are written between LockPartialData and UnlockPartialData.
class NorvoWWWRequestEvents
{
  public:
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void OnResponse(int expectedLength, const char* headerText) = 0;
    virtual void OnStatusError(int status, const char* statusText) = 0;
    virtual void OnData(int received, int expectedLength) = 0;
    virtual void OnBodySent(unsigned written, unsigned expected) = 0;
    virtual void OnFinished() = 0;
    virtual void OnFailure(const char* errorText) = 0;

  protected:
    ~NorvoWWWRequestEvents() = default;
};

class NorvoWWWConnectionDelegate : public URLConnectionDelegate
{
  public:
    // The url text may carry user and password; they are taken out (the query stays).
    NorvoWWWConnectionDelegate(const std::string& url, NorvoWWWRequestEvents* request);
    ~NorvoWWWConnectionDelegate() override;

    const std::string& GetURL() const { return m_Url; }
    const std::string& GetUser() const { return m_User; }
    const std::string& GetPassword() const { return m_Password; }
    const std::vector<uint8_t>& GetData() const { return m_Data; }
    bool HasData() const { return m_HasData; }
    int GetStatus() const { return m_Status; }
    void SetConnection(URLConnection* connection) { m_Connection = connection; }
    void RequestAbort() { m_ShouldAbort = true; }
    // Cancels the transfer; no callback reaches the request afterwards.
    void Cleanup();

    void ConnectionDidReceiveResponse(URLConnection& connection, const URLResponse& response) override;
    void ConnectionDidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override;
    void ConnectionDidFail(URLConnection& connection, const std::string& description) override;
    void ConnectionDidFinishLoading(URLConnection& connection) override;
    void ConnectionDidSendBodyData(URLConnection& connection, int64_t totalWritten, int64_t totalExpected) override;
    bool ConnectionDidReceiveAuthenticationChallenge(URLConnection& connection,
                                                     const URLAuthenticationChallenge& challenge, std::string& user,
                                                     std::string& password) override;

  protected:
    // The authentication hook of subclasses: true with user and password filled answers the challenge;
    // false leaves it to the URL's own credentials (the first challenge only).
    virtual bool HandleAuthenticationChallenge(const URLAuthenticationChallenge&, std::string& /*user*/,
                                               std::string& /*password*/)
    {
        return false;
    }

  public:
    // The first buffer is sized from the announced length but never beyond this; it grows as bytes come.
    static constexpr uint32_t kMaxFirstBufferBytes = 1024 * 1024;

  private:
    NorvoWWWRequestEvents* m_Request; // not owned
    URLConnection* m_Connection = nullptr;
    std::string m_Url;
    std::string m_User;
    std::string m_Password;
    // Where the credentials may go: the host and port of the URL they came with.
    std::string m_CredentialScheme;
    std::string m_CredentialHost;
    int m_CredentialPort = 0;
    std::string m_ResponseHeader;
    int m_Status = 0;
    uint32_t m_EstimatedLength = 0;
    int m_RetryCount = 0;
    std::vector<uint8_t> m_Data;
    bool m_HasData = false;
    bool m_ShouldAbort = false;
};

void NorvoWWWDestroyConnection(NorvoWWWConnectionDelegate* delegate);
// Null before the first data.
const uint8_t* NorvoWWWGetBytes(NorvoWWWConnectionDelegate* delegate);
int NorvoWWWGetLength(NorvoWWWConnectionDelegate* delegate);
std::string NorvoWWWGetUrl(NorvoWWWConnectionDelegate* delegate);
void NorvoWWWRequestAbort(NorvoWWWConnectionDelegate* delegate);
