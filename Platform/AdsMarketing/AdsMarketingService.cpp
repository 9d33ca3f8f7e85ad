/*
 * Keeps one lazily made service that logs calls and looks up scripted answers by call name. A
 * reset destroys it, so references obtained earlier must not be used afterwards.
 */
#include "Platform/AdsMarketing/AdsMarketingService.h"

#include <memory>
#include <utility>

namespace
{
std::unique_ptr<AdsMarketingService> gService;
}

std::vector<AdsMarketingMessage> AdsMarketingService::Call(const std::string& name, std::vector<std::string> arguments)
{
    m_Calls.push_back(AdsMarketingCall{name, std::move(arguments)});
    auto found = m_Responses.find(name);
    // Answers are returned as a copy; a name without a script gives an empty list.
    return found == m_Responses.end() ? std::vector<AdsMarketingMessage>() : found->second;
}

void AdsMarketingService::ScriptResponse(const std::string& callName, const std::string& method,
                                         const std::string& payload)
{
    m_Responses[callName].push_back(AdsMarketingMessage{method, payload});
}

AdsMarketingService& GetAdsMarketingService()
{
    if (!gService)
        gService.reset(new AdsMarketingService());
    return *gService;
}

void ResetAdsMarketingService()
{
    gService.reset();
}
