// The work-queue send: the request runs to its end on the queue's thread, which then gets the response,
// the body and the failure's text.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/Norvo/Web/URLConnectionExtended.h"
#include "Runtime/Foundation/Threads/SerialWorker.h"
#include "Tests/Support/Http/LoopbackHttpServer.h"

namespace
{
struct Outcome
{
    URLResponse response;
    std::string body;
    std::string error;
    std::thread::id thread;
};

Outcome Send(const URLRequest& request)
{
    SerialWorker queue;
    Outcome outcome;
    CustomSendAsynchronousRequest(
        request, queue,
        [&outcome](const URLResponse& response, const std::vector<uint8_t>& data, const std::string& error)
        {
            outcome.response = response;
            outcome.body.assign(data.begin(), data.end());
            outcome.error = error;
            outcome.thread = std::this_thread::get_id();
        });
    queue.Drain();
    return outcome;
}

HttpTestReply Reply(const std::string& text)
{
    return HttpTestReply{{text}, 0};
}

TEST(URLConnectionExtended, TheQueueSendsTheRequestAndHandsOverTheResponseAfterRedirects)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request)
        {
            if (request.target == "/start")
                return Reply(LoopbackHttpServer::Response(302, "Found", "", {{"Location", "/end"}}));
            return Reply(LoopbackHttpServer::Response(
                201, "Created", request.method + " " + request.body + " " + request.Header("X-Mine"), {{"X-A", "1"}}));
        });
    URLRequest request;
    request.url = server.Url("/start");
    request.headers.emplace_back("X-Mine", "kept");
    const Outcome got = Send(request);
    EXPECT_EQ(got.error, "");
    EXPECT_NE(got.thread, std::this_thread::get_id()) << "the handler runs on the queue";
    EXPECT_TRUE(got.response.isHTTP);
    EXPECT_EQ(got.response.status, 201);
    EXPECT_EQ(got.response.url, server.Url("/end"));
    EXPECT_EQ(got.body, "GET  kept");
    bool sawHeader = false;
    for (const auto& header : got.response.headers)
        sawHeader = sawHeader || (header.first == "X-A" && header.second == "1");
    EXPECT_TRUE(sawHeader);
    EXPECT_EQ(got.response.expectedContentLength, 9);

    request.url = server.Url("/post");
    request.method = "POST";
    request.body = {'a', '=', '1'};
    EXPECT_EQ(Send(request).body, "POST a=1 kept");
}

TEST(URLConnectionExtended, FailuresReachTheHandlerWithTheirText)
{
    int closedPort = 0;
    {
        LoopbackHttpServer gone([](const HttpTestRequest&) { return Reply(""); });
        closedPort = gone.Port();
    }
    URLRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    Outcome got = Send(request);
    EXPECT_NE(got.error, "");
    EXPECT_EQ(got.response.status, 0);

    LoopbackHttpServer server([](const HttpTestRequest&)
                              { return Reply(LoopbackHttpServer::Response(200, "OK", std::string(64, 'x'))); });
    request.url = server.Url("/big");
    request.maxResponseBytes = 16;
    got = Send(request);
    EXPECT_EQ(got.error, "the response is larger than the request allows");
    EXPECT_EQ(got.body, "");

    request.maxResponseBytes = 1024;
    request.headers.emplace_back("X-Bad", "a\r\nInjected: 1");
    EXPECT_EQ(Send(request).error, "a request header holds a line break");
}
} // namespace
