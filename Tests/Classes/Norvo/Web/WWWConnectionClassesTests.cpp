// The web-request delegate and request builder chosen by name: a named subclass and builder take the
// base classes' place, the builder is chosen once, and a name of no such class is reported.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Norvo/Web/WWWConnection.h"
#include "Classes/Norvo/Web/WWWConnectionClasses.h"
#include "Tests/Classes/Norvo/Web/WWWTestSupport.h"
#include "Tests/Support/Http/LoopbackHttpServer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int s_DelegatesMade = 0;
int s_ChallengesAnswered = 0;

// Answers every challenge with its own credentials, whatever the URL carries.
class KeyringDelegate : public NorvoWWWConnectionDelegate
{
  public:
    using NorvoWWWConnectionDelegate::NorvoWWWConnectionDelegate;
    static NorvoWWWConnectionDelegate* Make(const std::string& url, NorvoWWWRequestEvents* request)
    {
        ++s_DelegatesMade;
        return new KeyringDelegate(url, request);
    }

  protected:
    bool HandleAuthenticationChallenge(const URLAuthenticationChallenge&, std::string& user,
                                       std::string& password) override
    {
        ++s_ChallengesAnswered;
        user = "user";
        password = "s3cret";
        return true;
    }
};

// Tags every request and claims a length of its own.
class TaggingProvider : public NorvoWWWRequestProvider
{
  public:
    explicit TaggingProvider(const char* tag) : m_Tag(tag) {}
    URLRequest AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                         const WWWHeaders& headers) const override
    {
        URLRequest request = NorvoWWWRequestDefaultProvider().AllocRequestForHTTPMethod(method, url, headers);
        request.headers.emplace_back("X-Tag", m_Tag);
        request.headers.emplace_back("content-length", "999");
        return request;
    }

  private:
    const char* m_Tag;
};

HttpTestReply Protected(const HttpTestRequest& request)
{
    if (request.Header("Authorization") == "Basic dXNlcjpzM2NyZXQ=")
        return HttpTestReply{{LoopbackHttpServer::Response(200, "OK", "inside " + request.method)}, 0};
    return HttpTestReply{
        {LoopbackHttpServer::Response(401, "Unauthorized", "", {{"WWW-Authenticate", "Basic realm=\"r\""}})}, 0};
}

class WWWConnectionClasses : public WWWRequests
{
  protected:
    void SetUp() override
    {
        WWWRequests::SetUp();
        s_DelegatesMade = 0;
        s_ChallengesAnswered = 0;
    }
};

TEST_F(WWWConnectionClasses, ANamedSubclassIsMadeForEachRequestAndAnswersChallengesItsOwnWay)
{
    LoopbackHttpServer server(&Protected);
    RegisterWWWDelegateClass("KeyringDelegate", &KeyringDelegate::Make);
    WWWDelegateClassName = "KeyringDelegate";
    for (int i = 0; i < 2; ++i)
    {
        WWW* request = Get(server.Url("/private"));
        ASSERT_TRUE(WaitDone(request));
        EXPECT_EQ(request->GetError(), nullptr);
        EXPECT_EQ(Text(request), "inside GET");
        WWW::Release(request);
    }
    EXPECT_EQ(s_DelegatesMade, 2);
    EXPECT_EQ(s_ChallengesAnswered, 2);

    // Read each time: the base delegate has no credentials for a URL without them.
    WWWDelegateClassName = "NorvoWWWConnectionDelegate";
    WWW* plain = Get(server.Url("/private"));
    ASSERT_TRUE(WaitDone(plain));
    EXPECT_STREQ(plain->GetError(), "401: unauthorized");
    WWW::Release(plain);
    EXPECT_EQ(s_DelegatesMade, 2);
}

TEST_F(WWWConnectionClasses, TheBuilderNamedAtTheFirstRequestBuildsEveryRequestAndTheBodySetsTheLength)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest& request) {
            return HttpTestReply{{LoopbackHttpServer::Response(200, "OK", request.body)}, 0};
        });
    TaggingProvider first("first");
    TaggingProvider second("second");
    RegisterWWWRequestProviderClass("First", &first);
    RegisterWWWRequestProviderClass("Second", &second);
    WWWRequestProviderClassName = "First";
    WWW* get = Get(server.Url("/a"));
    ASSERT_TRUE(WaitDone(get));
    WWW::Release(get);

    WWWRequestProviderClassName = "Second";
    const char body[] = "a=1&b=2";
    WWW* post = WWW::Create(server.Url("/b").c_str(), body, 7, WWWHeaders(), false, 0, 0);
    ASSERT_TRUE(WaitDone(post));
    EXPECT_EQ(Text(post), "a=1&b=2");
    WWW::Release(post);

    const std::vector<HttpTestRequest> sent = server.Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Header("X-Tag"), "first");
    EXPECT_EQ(sent[1].Header("X-Tag"), "first") << "the builder is chosen once";
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].Header("Content-Length"), "7") << "the body's length replaces the builder's";
}

TEST_F(WWWConnectionClasses, ANameOfNoSuchClassIsReportedAndTheBaseClassesServe)
{
    LoopbackHttpServer server(
        [](const HttpTestRequest&) {
            return HttpTestReply{{LoopbackHttpServer::Response(200, "OK", "served")}, 0};
        });
    WWWDelegateClassName = "NSObject";
    WWWRequestProviderClassName = "NSString";
    LogCapture log;
    WWW* request = Get(server.Url("/a"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Text(request), "served");
    WWW::Release(request);
    EXPECT_EQ(log.CountContaining("You MUST subclass NorvoWWWConnectionDelegate"), 1u) << log.All();
    EXPECT_EQ(log.CountContaining("You MUST implement NorvoWWWRequestProvider protocol"), 1u) << log.All();

    ResetWWWConnectionClasses();
    EXPECT_EQ(WWWDelegateClassName, "NorvoWWWConnectionDelegate");
    EXPECT_EQ(WWWRequestProviderClassName, "NorvoWWWRequestDefaultProvider");
}
} // namespace
