#pragma once
// The local ads and marketing service behind the "_lm" plug-in functions. It records every call (the
// application token and secret are never kept nor logged), keeps the opt-out flag, and answers a call
// with the responses scripted for that call's name, in script order; each answer is a message name
// and its payload, which the plug-in posts to the receiver object. Main thread.
//
//     AdsMarketingService& service = GetAdsMarketingService();
//     service.ScriptResponse("_lmRequestAppOpen", "openRequestSucceeded", "{}");
#include <map>
#include <string>
#include <vector>

struct AdsMarketingCall
{
    std::string name;                   // the plug-in function, "_lmInit" …
    std::vector<std::string> arguments; // as texts; null texts as "<null>", secrets left out
};

struct AdsMarketingMessage
{
    std::string method;  // the receiver's method, "openRequestSucceeded" …
    std::string payload; // JSON or plain text
};

class AdsMarketingService
{
  public:
    // Records the call and returns the responses scripted for its name (which stay scripted).
    std::vector<AdsMarketingMessage> Call(const std::string& name, std::vector<std::string> arguments);

    bool OptOut() const { return m_OptOut; }
    void SetOptOut(bool optOut) { m_OptOut = optOut; }

    // Test hooks.
    void ScriptResponse(const std::string& callName, const std::string& method, const std::string& payload);
    const std::vector<AdsMarketingCall>& Calls() const { return m_Calls; }

  private:
    std::vector<AdsMarketingCall> m_Calls;
    std::map<std::string, std::vector<AdsMarketingMessage>> m_Responses;
    bool m_OptOut = false;
};

// Made on first use; ResetAdsMarketingService drops it with its records, script and flag.
AdsMarketingService& GetAdsMarketingService();
void ResetAdsMarketingService();
