#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "Platform/URLLoading/URLConnection.h"
#include "Tests/Support/Http/LoopbackHttpServer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<std::pair<std::string, std::string>> Headers;

// Records every delegate call; optionally answers challenges and cancels after the first data.
class RecordingDelegate : public URLConnectionDelegate
{
  public:
    void ConnectionDidReceiveResponse(URLConnection&, const URLResponse& response) override
    {
        responses.push_back(response);
    }
    void ConnectionDidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override
    {
        data.append(reinterpret_cast<const char*>(bytes), length);
        ++dataCalls;
        if (cancelOnData)
            connection.Cancel();
    }
    void ConnectionDidFail(URLConnection&, const std::string& description) override
    {
        failure = description;
        ended = true;
    }
    void ConnectionDidFinishLoading(URLConnection&) override
    {
        finished = true;
        ended = true;
    }
    void ConnectionDidSendBodyData(URLConnection&, int64_t written, int64_t expected) override
    {
        uploadWritten = written;
        uploadExpected = expected;
    }
    bool ConnectionDidReceiveAuthenticationChallenge(URLConnection&, const URLAuthenticationChallenge& challenge,
                                                     std::string& user, std::string& password) override
    {
        challenges.push_back(challenge);
        user = "user";
        password = "secret";
        return answerChallenges;
    }

    std::vector<URLResponse> responses;
    std::vector<URLAuthenticationChallenge> challenges;
    std::string data;
    std::string failure;
    int dataCalls = 0;
    int64_t uploadWritten = 0, uploadExpected = 0;
    bool finished = false, ended = false, cancelOnData = false, answerChallenges = true;
};

// Polls until the condition holds; a generous deadline keeps a slow machine green.
bool PollUntil(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        URLLoadingPoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::unique_ptr<URLConnection> Get(const std::string& url, RecordingDelegate& delegate, const Headers& headers = {})
{
    URLRequest request;
    request.url = url;
    request.headers = headers;
    return std::unique_ptr<URLConnection>(URLConnection::Start(request, &delegate));
}

HttpTestReply Reply(const std::string& text)
{
    return HttpTestReply{{text}, 0};
}

TEST(URLConnection, GetDeliversTheResponseItsHeadersAndBody)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest&) {
            return Reply(LoopbackHttpServer::Response(200, "OK", "hello world", {{"X-Twice", "a"}, {"X-Twice", "b"}}));
        });
    RecordingDelegate delegate;
    LogCapture log;
    auto connection = Get(server.Url("/hello?x=1"), delegate, {{"X-Asked", "yes"}, {"X-Bad", "a\r\nInjected: 1"}});
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));

    EXPECT_TRUE(delegate.finished) << delegate.failure;
    ASSERT_EQ(delegate.responses.size(), 1u);
    const URLResponse& response = delegate.responses[0];
    EXPECT_TRUE(response.isHTTP);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.expectedContentLength, 11);
    EXPECT_EQ(delegate.data, "hello world");
    std::string joined;
    for (const auto& header : response.headers)
        if (header.first == "X-Twice")
            joined = header.second;
    EXPECT_EQ(joined, "a, b");

    ASSERT_EQ(server.Requests().size(), 1u);
    HttpTestRequest sent = server.Requests()[0];
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, "/hello?x=1");
    EXPECT_EQ(sent.Header("X-Asked"), "yes");
    EXPECT_FALSE(sent.HasHeader("Injected")) << "a header value with a line break is refused, not sent";
    EXPECT_FALSE(sent.HasHeader("X-Bad"));
    EXPECT_TRUE(log.Contains("Refusing request header 'X-Bad'")) << log.All();
    EXPECT_FALSE(connection->IsRunning());
}

TEST(URLConnection, PostSendsTheBodyWithItsOwnLengthAndReportsTheUpload)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request)
        { return Reply(LoopbackHttpServer::Response(200, "OK", "got " + std::to_string(request.body.size()))); });
    RecordingDelegate delegate;
    URLRequest request;
    request.method = "POST";
    request.url = server.Url("/form");
    request.headers = {{"Content-Length", "3"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    std::string body(5000, 'b');
    request.body.assign(body.begin(), body.end());
    std::unique_ptr<URLConnection> connection(URLConnection::Start(request, &delegate));
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));

    EXPECT_EQ(delegate.data, "got 5000");
    HttpTestRequest sent = server.Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Header("Content-Length"), "5000") << "the caller's length could only contradict the body";
    EXPECT_EQ(sent.body, body);
    EXPECT_EQ(delegate.uploadWritten, 5000);
    EXPECT_EQ(delegate.uploadExpected, 5000);
}

TEST(URLConnection, FollowsRedirectsAndReportsOnlyTheFinalResponse)
{
    LoopbackHttpServer* self = nullptr;
    LoopbackHttpServer server(
        [&self](const HttpTestRequest& request)
        {
            if (request.target == "/old")
                return Reply(LoopbackHttpServer::Response(302, "Found", "moved", {{"Location", "/new?kept=1"}}));
            return Reply(LoopbackHttpServer::Response(200, "OK", "arrived at " + request.target));
        });
    self = &server;
    RecordingDelegate delegate;
    auto connection = Get(server.Url("/old"), delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    ASSERT_EQ(delegate.responses.size(), 1u);
    EXPECT_EQ(delegate.responses[0].status, 200);
    EXPECT_EQ(delegate.responses[0].url, server.Url("/new?kept=1"));
    EXPECT_EQ(delegate.data, "arrived at /new?kept=1");
}

// A script's own headers go along while the redirects stay on one server and are left behind when
// one leads to another; the method follows the browser rules.
TEST(URLConnection, RedirectsKeepScriptHeadersOnlyOnTheSameServer)
{
    LoopbackHttpServer other([](const HttpTestRequest&)
                             { return Reply(LoopbackHttpServer::Response(200, "OK", "x")); });
    LoopbackHttpServer server(
        [&other](const HttpTestRequest& request)
        {
            if (request.target == "/first")
                return Reply(LoopbackHttpServer::Response(307, "Temporary Redirect", "", {{"Location", "/second"}}));
            return Reply(LoopbackHttpServer::Response(303, "See Other", "", {{"Location", other.Url("/third")}}));
        });
    RecordingDelegate delegate;
    URLRequest request;
    request.method = "POST";
    request.url = server.Url("/first");
    request.headers = {{"X-Token", "abc"}};
    request.body = {'h', 'i'};
    std::unique_ptr<URLConnection> connection(URLConnection::Start(request, &delegate));
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_TRUE(delegate.finished) << delegate.failure;
    auto hops = server.Requests();
    ASSERT_EQ(hops.size(), 2u);
    EXPECT_EQ(hops[1].method, "POST");
    EXPECT_EQ(hops[1].body, "hi");
    EXPECT_EQ(hops[1].Header("X-Token"), "abc");
    auto last = other.Requests();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].method, "GET");
    EXPECT_FALSE(last[0].HasHeader("X-Token"));
    EXPECT_EQ(delegate.responses.at(0).url, other.Url("/third"));
}

struct RefusedRedirectCase
{
    const char* name;
    std::string location; // "" redirects back to the same path forever
    const char* failure;
};

void PrintTo(const RefusedRedirectCase& c, std::ostream* out)
{
    *out << c.name;
}

class URLConnectionRefusedRedirect : public ::testing::TestWithParam<RefusedRedirectCase>
{
};

TEST_P(URLConnectionRefusedRedirect, FailsWithoutReportingAResponse)
{
    const RefusedRedirectCase& c = GetParam();
    LoopbackHttpServer server(
        [&c](const HttpTestRequest& request)
        {
            std::string location = c.location.empty() ? request.target : c.location;
            return Reply(LoopbackHttpServer::Response(302, "Found", "", {{"Location", location}}));
        });
    RecordingDelegate delegate;
    auto connection = Get(server.Url("/loop"), delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_FALSE(delegate.finished);
    EXPECT_EQ(delegate.failure, c.failure);
    EXPECT_TRUE(delegate.responses.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, URLConnectionRefusedRedirect,
                         ::testing::Values(RefusedRedirectCase{"Endless", "", "too many HTTP redirects"},
                                           RefusedRedirectCase{"ToALocalFile", "file:///etc/hostname",
                                                               "unsupported URL"}),
                         [](const ::testing::TestParamInfo<RefusedRedirectCase>& info) { return info.param.name; });

// A body past the request's limit ends the transfer with a failure that names the limit; the bytes up
// to it have been handed on.
TEST(URLConnection, ABodyOverTheLimitFailsTheRequest)
{
    LoopbackHttpServer server([](const HttpTestRequest&)
                              { return Reply(LoopbackHttpServer::Response(200, "OK", std::string(4000, 'x'))); });
    RecordingDelegate delegate;
    URLRequest request;
    request.url = server.Url("/big");
    request.maxResponseBytes = 100;
    std::unique_ptr<URLConnection> connection(URLConnection::Start(request, &delegate));
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_FALSE(delegate.finished);
    EXPECT_EQ(delegate.failure, "The response is larger than the limit of 100 bytes.");
    EXPECT_LE(delegate.data.size(), 100u);

    RecordingDelegate within;
    request.maxResponseBytes = 4000;
    connection.reset(URLConnection::Start(request, &within));
    ASSERT_TRUE(PollUntil([&] { return within.ended; }));
    EXPECT_TRUE(within.finished) << within.failure;
    EXPECT_EQ(within.data.size(), 4000u);
}

// The body of a redirect is not handed on, yet counts against the limit: an endless one ends the
// transfer instead of holding it.
TEST(URLConnection, ARedirectsBodyIsBoundedLikeAnyBody)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request)
        {
            if (request.target == "/elsewhere")
                return Reply(LoopbackHttpServer::Response(200, "OK", "fine"));
            return Reply(
                LoopbackHttpServer::Response(302, "Found", std::string(4000, 'x'), {{"Location", "/elsewhere"}}));
        });
    RecordingDelegate delegate;
    URLRequest request;
    request.url = server.Url("/moved");
    request.maxResponseBytes = 100;
    std::unique_ptr<URLConnection> connection(URLConnection::Start(request, &delegate));
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_FALSE(delegate.finished);
    EXPECT_EQ(delegate.failure, "The response is larger than the limit of 100 bytes.");
    EXPECT_TRUE(delegate.data.empty());
}

struct BodyFramingCase
{
    const char* name;
    std::vector<std::string> parts;
    const char* body;
    int64_t expectedLength;
};

class URLConnectionBodyFraming : public ::testing::TestWithParam<BodyFramingCase>
{
};

TEST_P(URLConnectionBodyFraming, ReassemblesTheBody)
{
    const BodyFramingCase& c = GetParam();
    LoopbackHttpServer server([&c](const HttpTestRequest&) { return HttpTestReply{c.parts, 5}; });
    RecordingDelegate delegate;
    auto connection = Get(server.Url("/body"), delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_TRUE(delegate.finished) << delegate.failure;
    EXPECT_EQ(delegate.data, c.body);
    ASSERT_EQ(delegate.responses.size(), 1u);
    EXPECT_EQ(delegate.responses[0].expectedContentLength, c.expectedLength);
}

INSTANTIATE_TEST_SUITE_P(
    Framings, URLConnectionBodyFraming,
    ::testing::Values(BodyFramingCase{"UntilClose",
                                      {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nfirst ", "second"},
                                      "first second",
                                      -1},
                      BodyFramingCase{"Chunked",
                                      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n",
                                       LoopbackHttpServer::Chunked("a chunked body of several pieces", 7)},
                                      "a chunked body of several pieces",
                                      -1},
                      // A length past 64 bits is no length: the body runs to the close.
                      BodyFramingCase{"OverflowingLength",
                                      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", "abc"},
                                      "abc",
                                      -1}),
    [](const ::testing::TestParamInfo<BodyFramingCase>& info) { return std::string(info.param.name); });

struct BrokenReplyCase
{
    const char* name;
    std::string reply;
};

class URLConnectionBrokenReply : public ::testing::TestWithParam<BrokenReplyCase>
{
};

TEST_P(URLConnectionBrokenReply, EndsInAFailureNotAFinish)
{
    const BrokenReplyCase& c = GetParam();
    LoopbackHttpServer server([&c](const HttpTestRequest&) { return Reply(c.reply); });
    RecordingDelegate delegate;
    auto connection = Get(server.Url("/broken"), delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_FALSE(delegate.finished);
    EXPECT_FALSE(delegate.failure.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, URLConnectionBrokenReply,
    ::testing::Values(BrokenReplyCase{"EarlyClose", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a few"},
                      BrokenReplyCase{"BadStatusLine", "SMTP ready\r\n\r\n"},
                      BrokenReplyCase{"BadChunk",
                                      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nbroken\r\n"},
                      BrokenReplyCase{"NothingAtAll", ""},
                      BrokenReplyCase{"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabc"}),
    [](const ::testing::TestParamInfo<BrokenReplyCase>& info) { return std::string(info.param.name); });

TEST(URLConnection, ARefusedConnectionFailsWithThePlatformText)
{
    int port;
    {
        LoopbackHttpServer closed([](const HttpTestRequest&) { return HttpTestReply(); });
        port = closed.Port();
    }
    RecordingDelegate delegate;
    auto connection = Get("http://127.0.0.1:" + std::to_string(port) + "/", delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    EXPECT_EQ(delegate.failure, "Could not connect to the server.");
}

TEST(URLConnection, AnAnsweredChallengeRepeatsTheRequestWithBasicAuthorization)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request)
        {
            if (request.Header("Authorization") == "Basic dXNlcjpzZWNyZXQ=")
                return Reply(LoopbackHttpServer::Response(200, "OK", "welcome"));
            return Reply(
                LoopbackHttpServer::Response(401, "Unauthorized", "no", {{"WWW-Authenticate", "Basic realm=\"t\""}}));
        });
    RecordingDelegate delegate;
    auto connection = Get(server.Url("/private"), delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.ended; }));
    ASSERT_EQ(delegate.challenges.size(), 1u);
    EXPECT_EQ(delegate.challenges[0].host, "127.0.0.1");
    EXPECT_EQ(delegate.challenges[0].port, server.Port());
    EXPECT_EQ(delegate.challenges[0].scheme, "http");
    ASSERT_EQ(delegate.responses.size(), 1u) << "the challenged response is not reported";
    EXPECT_EQ(delegate.responses[0].status, 200);
    EXPECT_EQ(delegate.data, "welcome");
    EXPECT_FALSE(server.Requests().at(0).HasHeader("Authorization")) << "no credentials before the challenge";
}

TEST(URLConnection, ACancelledChallengeDeliversThe401AndRejectedCredentialsChallengeAgain)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest&) {
            return Reply(LoopbackHttpServer::Response(401, "Unauthorized", "denied", {{"WWW-Authenticate", "Basic"}}));
        });
    RecordingDelegate answered;
    auto first = Get(server.Url("/"), answered);
    // Answered once, challenged again; the test delegate keeps answering, so stop it at the second.
    ASSERT_TRUE(PollUntil(
        [&]
        {
            if (answered.challenges.size() >= 2)
                answered.answerChallenges = false;
            return answered.ended;
        }));
    ASSERT_GE(answered.challenges.size(), 2u);
    EXPECT_EQ(answered.challenges[1].previousFailureCount, 1);

    RecordingDelegate refused;
    refused.answerChallenges = false;
    auto second = Get(server.Url("/"), refused);
    ASSERT_TRUE(PollUntil([&] { return refused.ended; }));
    ASSERT_EQ(refused.responses.size(), 1u);
    EXPECT_EQ(refused.responses[0].status, 401);
    EXPECT_EQ(refused.data, "denied");
    EXPECT_TRUE(refused.finished);
}

TEST(URLConnection, ACancelInsideTheDataCallbackEndsTheTransferWithoutFurtherCalls)
{
    std::vector<std::string> parts = {"HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n" + std::string(1000, 'x')};
    for (int i = 0; i < 3; ++i)
        parts.push_back(std::string(1000, 'y'));
    LoopbackHttpServer server([&parts](const HttpTestRequest&) { return HttpTestReply{parts, 100}; });
    RecordingDelegate delegate;
    delegate.cancelOnData = true;
    auto connection = Get(server.Url("/slow"), delegate);
    ASSERT_TRUE(PollUntil([&] { return delegate.dataCalls > 0; }));
    EXPECT_FALSE(connection->IsRunning());
    for (int i = 0; i < 50; ++i)
    {
        URLLoadingPoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    EXPECT_EQ(delegate.dataCalls, 1);
    EXPECT_FALSE(delegate.ended);
    EXPECT_EQ(GetRunningURLConnectionCount(), 0);
}

TEST(URLConnection, StatusTextsAreThePlatformsLowerCaseWording)
{
    EXPECT_STREQ(LocalizedStringForStatusCode(404), "not found");
    EXPECT_STREQ(LocalizedStringForStatusCode(401), "unauthorized");
    EXPECT_STREQ(LocalizedStringForStatusCode(499), "client error");
    EXPECT_STREQ(LocalizedStringForStatusCode(599), "server error");
}
} // namespace
