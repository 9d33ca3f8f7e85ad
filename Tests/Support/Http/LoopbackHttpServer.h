#pragma once
// A small HTTP server on 127.0.0.1 for the web-request tests: it accepts on an ephemeral port, reads
// each request (headers and a Content-Length body), asks the handler for the reply and writes it as
// raw bytes, part by part with an optional pause between parts, then closes the connection. The
// bytes are the test's own, so malformed replies (bad status lines, broken chunks, early closes)
// are as easy as good ones. One serving thread; stops and joins in the destructor.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct HttpTestRequest
{
    std::string method;
    std::string target; // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Case-insensitive; empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct HttpTestReply
{
    std::vector<std::string> parts;
    int pauseMilliseconds = 0; // between parts
};

class LoopbackHttpServer
{
  public:
    typedef std::function<HttpTestReply(const HttpTestRequest&)> Handler;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const;
    std::vector<HttpTestRequest> Requests() const;
    // Connections whose reply could not be written to the end (the client went away).
    int AbandonedReplies() const { return m_Abandoned.load(); }

    // A complete reply with "Content-Length" (unless lengthHeader is false) and "Connection: close".
    static std::string Response(int status, const std::string& reason, const std::string& body,
                                const std::vector<std::pair<std::string, std::string>>& headers = {},
                                bool lengthHeader = true);
    // The body in chunked transfer coding, split into chunks of the given size.
    static std::string Chunked(const std::string& body, size_t chunkSize);

  private:
    void Serve();
    void HandleConnection(int socket);

    Handler m_Handler;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Abandoned{0};
    mutable std::mutex m_Mutex;
    std::vector<HttpTestRequest> m_Requests;
    std::thread m_Thread;
};
