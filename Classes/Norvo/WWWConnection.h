#pragma once
// The shell's bridge between one engine web request (iPhoneWWW) and the URL loading system: the
// delegate keeps the URL without its user info, the credentials taken from it, the received bytes,
// the last response's header text, status and expected length, and passes each event on to the
// request. The engine reaches it only through the functions below; the delegate's class and the request
// builder are chosen by name (WWWConnectionClasses.h). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Player/WWW/WWW.h"

class iPhoneWWW;

class NorvoWWWConnectionDelegate : public URLConnectionDelegate
{
  public:
    // The url text may carry user and password; they are taken out (the query stays).
    NorvoWWWConnectionDelegate(const std::string& url, iPhoneWWW* request);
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
    iPhoneWWW* m_Request; // not owned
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

NorvoWWWConnectionDelegate* NorvoWWWStartGet(iPhoneWWW* request, const WWWHeaders& headers, const char* url);
// "Content-Length" is the body's length whatever the headers say.
NorvoWWWConnectionDelegate* NorvoWWWStartPost(iPhoneWWW* request, const WWWHeaders& headers, const char* url,
                                              const void* data, int length);
void NorvoWWWDestroyConnection(NorvoWWWConnectionDelegate* delegate);
// Null before the first data.
const uint8_t* NorvoWWWGetBytes(NorvoWWWConnectionDelegate* delegate);
int NorvoWWWGetLength(NorvoWWWConnectionDelegate* delegate);
std::string NorvoWWWGetUrl(NorvoWWWConnectionDelegate* delegate);
void NorvoWWWRequestAbort(NorvoWWWConnectionDelegate* delegate);
