#include <gtest/gtest.h>

#include "Runtime/Foundation/Streams/WebStream.h"
#include "Tests/Classes/Norvo/Web/WWWTestSupport.h"
#include "Tests/Support/Http/LoopbackHttpServer.h"

namespace
{
HttpTestReply Reply(const std::string& text)
{
    return HttpTestReply{{text}, 0};
}

TEST_F(WWWRequests, GetNamesTheEngineVersionAndReadsTextHeadersAndProgress)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest&) {
            return Reply(LoopbackHttpServer::Response(200, "OK", "payload", {{"X-A", "1"}}));
        });
    WWWHeaders headers;
    headers["X-Norvo-Version"] = "1.0";
    headers["X-Mine"] = "kept";
    WWW* request = Get(server.Url("/text"), headers);
    ASSERT_NE(request, nullptr);
    EXPECT_FLOAT_EQ(request->GetProgress(), 0.0f);
    ASSERT_TRUE(WaitDone(request));

    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Text(request), "payload");
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(request->GetUploadProgress(), 1.0f);
    EXPECT_NE(request->GetResponseHeaders().find("X-A: 1\n"), std::string::npos) << request->GetResponseHeaders();
    EXPECT_EQ(request->GetType(), WWW::kPlainRequest);
    EXPECT_EQ(request->GetWebStream(), nullptr) << "text is no web archive";
    HttpTestRequest sent = server.Requests().at(0);
    EXPECT_EQ(sent.Header("X-Norvo-Version"), "4.6.3f1") << "the caller's value is replaced";
    EXPECT_EQ(sent.Header("X-Mine"), "kept");
    WWW::Release(request);
}

WWWHeaders s_SeenHeaders;

TEST_F(WWWRequests, OnlyHttpURLsCarryTheVersionHeader)
{
    GetWebRequestServices().createPlatformRequest = [](const char*, const void*, int, const WWWHeaders& headers, bool,
                                                       int, uint32_t) -> WWW*
    {
        s_SeenHeaders = headers;
        return nullptr;
    };
    auto carriesVersion = [](const char* url)
    {
        s_SeenHeaders.clear();
        WWW::Create(url, nullptr, 0, WWWHeaders(), false, 0, 0);
        return s_SeenHeaders.count("X-Norvo-Version") != 0;
    };
    EXPECT_TRUE(carriesVersion("http://a/"));
    EXPECT_TRUE(carriesVersion("https://a/"));
    EXPECT_FALSE(carriesVersion("htt"));
    EXPECT_FALSE(carriesVersion("file:///tmp/x"));
}

TEST_F(WWWRequests, PostSendsTheDataWithItsLengthAndAnEmptyPostIsAGet)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request)
        { return Reply(LoopbackHttpServer::Response(200, "OK", request.method + " " + request.body)); });
    WWWHeaders headers;
    headers["Content-Length"] = "1";
    const char body[] = "a=1&b=2";
    WWW* post = WWW::Create(server.Url("/post").c_str(), body, 7, headers, false, 0, 0);
    WWW* empty = WWW::Create(server.Url("/post").c_str(), body, 0, WWWHeaders(), false, 0, 0);
    ASSERT_TRUE(WaitDone(post));
    ASSERT_TRUE(WaitDone(empty));
    EXPECT_EQ(Text(post), "POST a=1&b=2");
    EXPECT_EQ(Text(empty), "GET ");
    for (const HttpTestRequest& sent : server.Requests())
        if (sent.method == "POST")
        {
            EXPECT_EQ(sent.Header("Content-Length"), "7");
        }
    WWW::Release(post);
    WWW::Release(empty);
}

TEST_F(WWWRequests, AStatusOutsideTwoHundredsEndsWithTheStatusAndItsText)
{
    LoopbackHttpServer server([](const HttpTestRequest&)
                              { return Reply(LoopbackHttpServer::Response(404, "Not Found", "NARC_MISSING")); });
    WWW* request = Get(server.Url("/missing"));
    ASSERT_TRUE(WaitDone(request));
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), "404: not found");
    EXPECT_EQ(request->GetWebStream(), nullptr);
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    // Cancelling a finished request changes nothing.
    request->Cancel();
    EXPECT_STREQ(request->GetError(), "404: not found");
    WWW::Release(request);
}

TEST_F(WWWRequests, ARedirectIsFollowed)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request)
        {
            if (request.target == "/first")
                return Reply(LoopbackHttpServer::Response(301, "Moved", "", {{"Location", "/second"}}));
            return Reply(LoopbackHttpServer::Response(200, "OK", "second"));
        });
    WWW* request = Get(server.Url("/first"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Text(request), "second");
    WWW::Release(request);
}

struct UnannouncedBodyCase
{
    const char* name;
    std::vector<std::string> parts;
};

class WWWUnannouncedBody : public WWWRequests, public ::testing::WithParamInterface<UnannouncedBodyCase>
{
};

TEST_P(WWWUnannouncedBody, ProgressStaysZeroUntilDoneThenOne)
{
    LoopbackHttpServer server([](const HttpTestRequest&) { return HttpTestReply{GetParam().parts, 150}; });
    WWW* request = Get(server.Url("/stream"));
    ASSERT_TRUE(PollUntil([request] { return request->GetSize() > 0 || WWW::IsDone(request); }));
    if (!WWW::IsDone(request))
    {
        EXPECT_FLOAT_EQ(request->GetProgress(), 0.0f);
    }
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Text(request), "first part, second part");
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    WWW::Release(request);
}

INSTANTIATE_TEST_SUITE_P(
    Framings, WWWUnannouncedBody,
    ::testing::Values(UnannouncedBodyCase{"UntilClose",
                                          {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nfirst part, ", "second part"}},
                      UnannouncedBodyCase{"Chunked",
                                          {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nc\r\nfirst part, \r\n",
                                           "b\r\nsecond part\r\n0\r\n\r\n"}}),
    [](const ::testing::TestParamInfo<UnannouncedBodyCase>& info) { return std::string(info.param.name); });

HttpTestReply Protected(const HttpTestRequest& request)
{
    if (request.Header("Authorization") == "Basic dXNlcjpzM2NyZXQ=")
        return Reply(LoopbackHttpServer::Response(200, "OK", "inside " + request.target));
    return Reply(LoopbackHttpServer::Response(401, "Unauthorized", "", {{"WWW-Authenticate", "Basic realm=\"r\""}}));
}

TEST_F(WWWRequests, CredentialsFromTheURLAnswerTheFirstChallengeOnly)
{
    LoopbackHttpServer server(&Protected);
    std::string authority = "127.0.0.1:" + std::to_string(server.Port());
    WWW* good = Get("http://user:s3cret@" + authority + "/private?page=2");
    ASSERT_TRUE(WaitDone(good));
    EXPECT_EQ(good->GetError(), nullptr);
    EXPECT_EQ(Text(good), "inside /private?page=2") << "the query is kept when the user info is taken out";
    EXPECT_EQ(good->GetUrl(), "http://" + authority + "/private?page=2");
    WWW::Release(good);
    EXPECT_EQ(server.Requests().size(), 2u);

    WWW* wrong = Get("http://user:wrong@" + authority + "/private");
    ASSERT_TRUE(WaitDone(wrong));
    ASSERT_NE(wrong->GetError(), nullptr);
    EXPECT_STREQ(wrong->GetError(), "401: unauthorized");
    WWW::Release(wrong);
    EXPECT_EQ(server.Requests().size(), 4u) << "one answer, then the second challenge is cancelled";

    WWW* noPassword = Get("http://user@" + authority + "/private");
    ASSERT_TRUE(WaitDone(noPassword));
    EXPECT_STREQ(noPassword->GetError(), "401: unauthorized");
    WWW::Release(noPassword);
    EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(WWWRequests, CredentialsNeverFollowARedirectToAnotherHostOrPort)
{
    LoopbackHttpServer other(&Protected);
    std::string target = other.Url("/elsewhere");
    LoopbackHttpServer first(
        [target](const HttpTestRequest&) {
            return Reply(LoopbackHttpServer::Response(302, "Found", "", {{"Location", target}}));
        });
    WWW* request = Get("http://user:s3cret@127.0.0.1:" + std::to_string(first.Port()) + "/start");
    ASSERT_TRUE(WaitDone(request));
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), "401: unauthorized");
    for (const HttpTestRequest& sent : other.Requests())
        EXPECT_FALSE(sent.HasHeader("Authorization"));
    WWW::Release(request);
}

TEST_F(WWWRequests, ACancelStopsTheTransferAtTheNextArrival)
{
    std::vector<std::string> parts = {"HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n\r\n" + std::string(10000, 'a')};
    for (int i = 0; i < 3; ++i)
        parts.push_back(std::string(10000, 'b'));
    LoopbackHttpServer server([&parts](const HttpTestRequest&) { return HttpTestReply{parts, 100}; });
    WWW* request = Get(server.Url("/big"));
    ASSERT_TRUE(PollUntil([request] { return request->GetSize() > 0; }));
    EXPECT_GT(request->GetProgress(), 0.0f);
    EXPECT_LT(request->GetProgress(), 1.0f);
    request->Cancel();
    ASSERT_TRUE(PollUntil([] { return GetRunningURLConnectionCount() == 0; }));
    int sizeAfterCancel = request->GetSize();
    EXPECT_LE(sizeAfterCancel, 20000) << "at most the arrival that saw the cancel was kept";
    EXPECT_FALSE(WWW::IsDone(request)) << "a cancelled transfer sends no further callback";
    WWW::Release(request);
}

TEST_F(WWWRequests, ReleasingARunningRequestCancelsItsTransfer)
{
    std::vector<std::string> parts = {"HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n" + std::string(1000, 'a'),
                                      std::string(1000, 'b'), std::string(1000, 'c')};
    LoopbackHttpServer server([&parts](const HttpTestRequest&) { return HttpTestReply{parts, 50}; });
    WWW* request = Get(server.Url("/big"));
    ASSERT_TRUE(PollUntil([request] { return request->GetSize() > 0; }));
    WWW::Release(request);
    EXPECT_EQ(GetRunningURLConnectionCount(), 0);
    // Later arrivals find no request (AddressSanitizer would see any use of the freed one).
    for (int i = 0; i < 40; ++i)
    {
        URLLoadingPoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(WWWRequests, AFailedTransferReportsThePlatformText)
{
    int port;
    {
        LoopbackHttpServer gone([](const HttpTestRequest&) { return HttpTestReply(); });
        port = gone.Port();
    }
    WWW* request = Get("http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(WaitDone(request));
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), "Could not connect to the server.");
    WWW::Release(request);
}
} // namespace
