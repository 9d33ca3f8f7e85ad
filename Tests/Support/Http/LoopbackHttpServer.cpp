/*
 * Serves one connection at a time on its own thread: read the head, parse it, read the body, store
 * the request, ask the handler, write the parts. The constructor has the port ready before it
 * returns, so Url works at once. The handler runs on the serving thread, not the test's. The
 * request list is shared under a mutex, while the stop flag and the abandoned count are atomics.
 */
#include "Tests/Support/Http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Applies to each wait for data, not to a whole request; the time starts again after every
// successful read.
const int kReadTimeoutMilliseconds = 5000;

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 can become.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Appends what arrives within the time-out; false on close, error or time-out.
bool ReadMore(int socket, std::string& buffer)
{
    pollfd descriptor = {socket, POLLIN, 0};
    // Polling first gives the read its time limit; recv alone would block for as long as the
    // client stays silent.
    if (poll(&descriptor, 1, kReadTimeoutMilliseconds) <= 0)
        return false;
    char chunk[4096];
    ssize_t got = recv(socket, chunk, sizeof(chunk), 0);
    if (got <= 0)
        return false;
    buffer.append(chunk, static_cast<size_t>(got));
    return true;
}

bool WriteAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error result instead of a SIGPIPE that would end the test process.
        ssize_t wrote = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return false;
        sent += static_cast<size_t>(wrote);
    }
    return true;
}
} // namespace

std::string HttpTestRequest::Header(const std::string& name) const
{
    for (const auto& header : headers)
        if (SameName(header.first, name))
            return header.second;
    return std::string();
}

bool HttpTestRequest::HasHeader(const std::string& name) const
{
    for (const auto& header : headers)
        if (SameName(header.first, name))
            return true;
    return false;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_Handler(std::move(handler))
{
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_Listener, 16) != 0)
    {
        std::perror("loopback server");
        std::abort();
    }
    socklen_t length = sizeof(address);
    getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    // Started last, because Serve uses the listening socket at once.
    m_Thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The order matters: set the flag so the loop ends, wait for the thread, and only then close
    // the socket it polls.
    m_Stop = true;
    m_Thread.join();
    close(m_Listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<HttpTestRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::string LoopbackHttpServer::Response(int status, const std::string& reason, const std::string& body,
                                         const std::vector<std::pair<std::string, std::string>>& headers,
                                         bool lengthHeader)
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    for (const auto& header : headers)
        text += header.first + ": " + header.second + "\r\n";
    // Without the length a client can tell the end of the body only from the closing connection.
    if (lengthHeader)
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n" + body;
    return text;
}

std::string LoopbackHttpServer::Chunked(const std::string& body, size_t chunkSize)
{
    std::string text;
    // "hello" with chunkSize 2 gives chunks of 2, 2 and 1 bytes, then the zero chunk that ends the
    // body. chunkSize must be at least 1, since it is the loop's step.
    for (size_t at = 0; at < body.size(); at += chunkSize)
    {
        std::string piece = body.substr(at, chunkSize);
        char size[32];
        std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
        text += size + piece + "\r\n";
    }
    return text + "0\r\n\r\n";
}

void LoopbackHttpServer::Serve()
{
    while (!m_Stop)
    {
        pollfd descriptor = {m_Listener, POLLIN, 0};
        // The short time-out brings the loop back to look at m_Stop; a blocking accept would not
        // return for it.
        if (poll(&descriptor, 1, 20) <= 0)
            continue;
        int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        HandleConnection(connection);
        close(connection);
    }
}

void LoopbackHttpServer::HandleConnection(int socket)
{
    std::string buffer;
    size_t headerEnd;
    // The blank line may arrive split over two reads, so the whole buffer is searched again. If
    // the client stops before it, no request is recorded and the handler is not asked.
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!ReadMore(socket, buffer))
            return;
    HttpTestRequest request;
    std::string head = buffer.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t firstSpace = requestLine.find(' ');
    size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4.
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size())
    {
        size_t end = head.find("\r\n", at);
        if (end == std::string::npos)
            end = head.size();
        std::string line = head.substr(at, end - at);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            size_t valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers.emplace_back(line.substr(0, colon),
                                         valueStart == std::string::npos ? "" : line.substr(valueStart));
        }
        at = end + 2;
    }
    // An absent header reads as an empty string, which strtoul turns into 0: no body is awaited.
    size_t bodyLength = static_cast<size_t>(std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10));
    // The last read may have brought part of the body along; the 4 skips the blank line's
    // characters.
    std::string rest = buffer.substr(headerEnd + 4);
    while (rest.size() < bodyLength)
        if (!ReadMore(socket, rest))
            break;
    request.body = rest.substr(0, bodyLength);
    {
        // The inner scope releases the lock before the handler runs, so a handler may call
        // Requests without a deadlock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
    }
    HttpTestReply reply = m_Handler(request);
    for (size_t i = 0; i < reply.parts.size(); ++i)
    {
        if (i > 0 && reply.pauseMilliseconds > 0)
        {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.pauseMilliseconds);
            // Sleeps in small steps so that the destructor need not wait out a long pause.
            while (!m_Stop && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A reply cut short by stopping the server counts as abandoned too.
        if (m_Stop || !WriteAll(socket, reply.parts[i]))
        {
            m_Abandoned += 1;
            return;
        }
    }
}
