/*
 * Sends requests through URLSendSynchronousRequest to loopback servers whose handlers script each
 * redirect, then checks the outcome from both ends. Send gathers what the caller gets back, while
 * the requests the servers recorded show what went over the wire on each hop. The first test
 * follows one chain across two servers; the second runs a table of redirects that must end in an
 * error.
 */
#include "Platform/URLLoading/URLSynchronousRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Support/Http/LoopbackHttpServer.h"

namespace
{
HttpTestReply Answer(const std::string& bytes)
{
    HttpTestReply reply;
    reply.parts.push_back(bytes);
    return reply;
}

struct Sent
{
    bool answered = false;
    URLResponse response;
    std::string body;
    std::string error;
};

Sent Send(const URLRequest& request)
{
    Sent sent;
    std::vector<uint8_t> data;
    sent.answered = URLSendSynchronousRequest(request, &sent.response, &data, &sent.error);
    sent.body.assign(data.begin(), data.end());
    return sent;
}
} // namespace

// The script's own headers go along while the hops stay on one server and are left behind when one
// leads to another; the method follows the browser rules; only the last response is reported.
TEST(URLSynchronousRequest, RedirectsKeepScriptHeadersOnlyOnTheFirstServer)
{
    LoopbackHttpServer other([](const HttpTestRequest&)
                             { return Answer(LoopbackHttpServer::Response(200, "OK", "arrived")); });
    // The handler holds `other` by reference and builds a Location from its address, so `other` is
    // declared first; destroyed in reverse order, it also outlives this server.
    LoopbackHttpServer server(
        [&other](const HttpTestRequest& request)
        {
            // The 307 makes the client repeat the POST with its body at /second; the 303 given
            // there turns it into a GET on the other server.
            if (request.target == "/first")
                return Answer(LoopbackHttpServer::Response(307, "Temporary Redirect", "", {{"Location", "/second"}}));
            return Answer(LoopbackHttpServer::Response(303, "See Other", "", {{"Location", other.Url("/third")}}));
        });
    URLRequest request;
    request.method = "POST";
    request.url = server.Url("/first");
    request.headers = {{"X-Token", "abc"}};
    request.body = {'h', 'i'};
    request.maxResponseBytes = 1024;
    const Sent sent = Send(request);
    ASSERT_TRUE(sent.answered) << sent.error;
    const auto hops = server.Requests();
    // The two hops are /first and /second. The assertion ends the test before hops[1] is indexed
    // if the chain broke off early.
    ASSERT_EQ(hops.size(), 2u);
    EXPECT_EQ(hops[1].method, "POST");
    EXPECT_EQ(hops[1].body, "hi");
    EXPECT_EQ(hops[1].Header("X-Token"), "abc");
    const auto last = other.Requests();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].method, "GET");
    EXPECT_FALSE(last[0].HasHeader("X-Token"));
    EXPECT_EQ(sent.response.status, 200);
    EXPECT_EQ(sent.response.url, other.Url("/third"));
    EXPECT_EQ(sent.body, "arrived");
}

TEST(URLSynchronousRequest, RefusedRedirectsAndOversizedRedirectBodiesFail)
{
    struct Case
    {
        const char* what;
        std::string location; // "" redirects back to the same path forever
        std::string redirectBody;
        const char* error;
    };
    const Case cases[] = {
        {"endless", "", "", "too many HTTP redirects"},
        {"to a local file", "file:///etc/hostname", "", "unsupported URL"},
        {"with a body past the limit", "/elsewhere", std::string(64, 'x'), "larger than the request allows"},
    };
    for (const Case& c : cases)
    {
        LoopbackHttpServer server(
            [&c](const HttpTestRequest& request)
            {
                if (request.target == "/elsewhere")
                    return Answer(LoopbackHttpServer::Response(200, "OK", "fine"));
                // With an empty location /loop leads to /loop again, so the chain can end only by
                // the loader giving up.
                const std::string location = c.location.empty() ? request.target : c.location;
                return Answer(LoopbackHttpServer::Response(302, "Found", c.redirectBody, {{"Location", location}}));
            });
        URLRequest request;
        request.url = server.Url("/loop");
        // Sixteen bytes leave room for the 4-byte "fine" but not for the 64-byte redirect body. A
        // loader that skipped the limit on redirect bodies would therefore answer, and the case
        // would fail.
        request.maxResponseBytes = 16;
        const Sent sent = Send(request);
        EXPECT_FALSE(sent.answered) << c.what;
        EXPECT_NE(sent.error.find(c.error), std::string::npos) << c.what << ": " << sent.error;
    }
}
