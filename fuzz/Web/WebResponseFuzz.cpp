// A web request over arbitrary reply bytes: status lines, headers, lengths and chunks as the input
// has them, then an early close. The first byte picks what is fed: 0 a whole reply to a GET, 1 the
// same after a POST body, 2 the bytes as a URL to take apart. A loopback server thread answers every
// connection with the input and closes it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "Classes/Norvo/Web/iPhoneWWW.h"
#include "Platform/URLLoading/URLConnection.h"
#include "Platform/URLLoading/URLParts.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Player/WWW/WWW.h"

namespace
{
// Two threads meet here: the fuzzing thread stores the input in `reply`, and the thread running
// Serve() copies it out once per connection. `mutex` guards `reply` alone; `listener` and `port`
// are set in Start() before the thread exists.
struct ReplyServer
{
    int listener = -1;
    int port = 0;
    std::mutex mutex;
    std::string reply;

    void Start()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        // sin_port stays 0, so the kernel picks a free port and several fuzzing processes can run
        // side by side. getsockname() below reads the choice back for the URLs.
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 64) != 0)
            std::abort();
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Detached because Serve() never returns, so a join would wait forever.
        std::thread([this] { Serve(); }).detach();
    }

    void Serve()
    {
        for (;;)
        {
            int connection = accept(listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            // Read the request head (and whatever body follows at once), then answer.
            char buffer[8192];
            pollfd descriptor = {connection, POLLIN, 0};
            std::string request;
            // Stops at the blank line that ends the head, at a closed connection, or after 200 ms
            // of silence, so a silent client cannot hold up the only serving thread.
            while (request.find("\r\n\r\n") == std::string::npos && poll(&descriptor, 1, 200) > 0)
            {
                ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(got));
            }
            std::string answer;
            {
                // Copied under the lock and sent without it, so a slow client does not keep the
                // next input from being stored.
                std::lock_guard<std::mutex> lock(mutex);
                answer = reply;
            }
            size_t sent = 0;
            while (sent < answer.size())
            {
                // MSG_NOSIGNAL turns a write to a client that has already hung up into an error
                // return; a SIGPIPE would end the whole fuzzing process. A short write only moves
                // `sent` on.
                ssize_t wrote = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0)
                    break;
                sent += static_cast<size_t>(wrote);
            }
            close(connection);
        }
    }
};

ReplyServer& Server()
{
    static ReplyServer server;
    return server;
}

void CheckRequest(WWW* request)
{
    // What a finished request reports must be consistent with itself.
    int size = request->GetSize();
    const uint8_t* data = request->GetData();
    // A null pointer is accepted only with size 0.
    if (size < 0 || (size > 0 && !data))
        std::abort();
    float progress = request->GetProgress();
    // Written as a negated range so that NaN, for which both comparisons are false, aborts too.
    if (!(progress >= 0.0f && progress <= 1.0f))
        std::abort();
    request->GetResponseHeaders();
    request->GetError();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager::StaticInitialize();
    GetWebRequestServices().createPlatformRequest = &CreatePlatformWebRequest;
    Server().Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One byte is the least that holds a mode; 65536 bytes in all are still accepted.
    if (size < 1 || size > (1u << 16))
        return 0;
    // For example, a first byte of 4 gives mode 1, the POST.
    const uint8_t mode = data[0] % 3;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode == 2)
    {
        URLParts parts;
        if (ParseURL(bytes, parts))
        {
            // A URL that does not parse is a valid outcome. One that does must parse again without
            // its user info and keep host, path and query.
            std::string stripped = URLWithoutUserInfo(bytes);
            URLParts again;
            if (!ParseURL(stripped, again) || again.hasUserInfo || again.host != parts.host ||
                again.query != parts.query || again.path != parts.path)
                std::abort();
        }
        return 0;
    }
    {
        // The block releases the lock before the request starts, since Serve() needs the same
        // mutex to answer it.
        std::lock_guard<std::mutex> lock(Server().mutex);
        Server().reply = bytes;
    }
    std::string url = "http://127.0.0.1:" + std::to_string(Server().port) + "/fuzz";
    // Sent as 11 bytes, without the terminating zero.
    const char body[] = "field=value";
    WWW* request = mode == 1 ? WWW::Create(url.c_str(), body, sizeof(body) - 1, WWWHeaders(), false, 0, 0)
                             : WWW::Create(url.c_str(), nullptr, 0, WWWHeaders(), false, 0, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!WWW::IsDone(request) && std::chrono::steady_clock::now() < deadline)
    {
        URLLoadingPoll();
        // With no connection running, further polling has nothing to drive, so the loop need not
        // use up its 5 seconds.
        if (GetRunningURLConnectionCount() == 0)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    CheckRequest(request);
    if (request->GetWebStream())
        request->BlockUntilDone();
    WWW::Release(request);
    return 0;
}
