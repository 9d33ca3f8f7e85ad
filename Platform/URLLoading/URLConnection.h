#pragma once
// One transfer of the URL loading system: started at once, advanced only by URLLoadingPoll on the
// thread that polls (the main thread), which is also where every delegate call arrives. Redirects
// are followed; a 401 with a challenge asks the delegate once per challenge for credentials and,
// when given, repeats the request with Basic authorization.
//
//   URLConnection* connection = URLConnection::Start(request, &delegate);
//   ... URLLoadingPoll() once per frame ...
//   delete connection; // cancels a running transfer; no delegate call follows
//
// The delegate is not owned and must outlive the connection (or the connection's Cancel).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using URLHeaderList = std::vector<std::pair<std::string, std::string>>;

struct URLRequest
{
    std::string method = "GET"; // "GET" or "POST"
    std::string url;            // user info is not read from it; credentials come from the delegate
    URLHeaderList headers;      // a header whose name or value holds CR or LF is refused with an error
    std::vector<uint8_t> body;  // sent with POST; its size is the Content-Length
    // A response body past this many bytes fails the request rather than filling memory.
    int64_t maxResponseBytes = int64_t(512) << 20;
};

struct URLResponse
{
    bool isHTTP = false;
    int status = 0;
    // Repeated names are joined with ", ", in order of first arrival.
    URLHeaderList headers;
    int64_t expectedContentLength = -1; // -1 when the response does not announce a valid length
    std::string url;                    // where the response came from, after redirects
};

struct URLAuthenticationChallenge
{
    std::string scheme; // of the URL that challenged
    std::string host;
    int port = 0;
    int previousFailureCount = 0;
};

class URLConnection;

class URLConnectionDelegate
{
  public:
    virtual ~URLConnectionDelegate() = default;
    virtual void ConnectionDidReceiveResponse(URLConnection& connection, const URLResponse& response) = 0;
    virtual void ConnectionDidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) = 0;
    virtual void ConnectionDidFail(URLConnection& connection, const std::string& description) = 0;
    virtual void ConnectionDidFinishLoading(URLConnection& connection) = 0;
    virtual void ConnectionDidSendBodyData(URLConnection&, int64_t /*totalWritten*/, int64_t /*totalExpected*/) {}
    // True with user and password filled answers the challenge; false cancels it, and the 401
    // response then arrives like any other.
    virtual bool ConnectionDidReceiveAuthenticationChallenge(URLConnection&, const URLAuthenticationChallenge&,
                                                             std::string& /*user*/, std::string& /*password*/)
    {
        return false;
    }
};

struct URLTransfer;

class URLConnection
{
  public:
    static URLConnection* Start(const URLRequest& request, URLConnectionDelegate* delegate);
    // Cancels a running transfer.
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // Stops the transfer; safe inside a delegate call and on a finished transfer. No delegate call
    // follows.
    void Cancel();
    bool IsRunning() const;

  private:
    explicit URLConnection(URLTransfer* transfer) : m_Transfer(transfer) {}
    URLTransfer* m_Transfer;
};

// Advances every running transfer and delivers their events; returns at once when none runs.
void URLLoadingPoll();
int GetRunningURLConnectionCount();
// The platform's text for an HTTP status, such as "not found" for 404.
const char* LocalizedStringForStatusCode(int status);
