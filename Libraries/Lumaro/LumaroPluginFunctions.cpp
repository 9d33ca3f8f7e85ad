#include "Libraries/Lumaro/LumaroPluginFunctions.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/AdsMarketing/AdsMarketingService.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"

namespace
{
const char kReceiver[] = "LumaroManager";
const char kPluginVersion[] = "1.0-local";

std::string Text(const char* text)
{
    return text ? std::string(text) : std::string("<null>");
}

std::string Flag(bool flag)
{
    return flag ? "true" : "false";
}

void Record(const char* name, std::vector<std::string> arguments = {})
{
    for (const AdsMarketingMessage& answer : GetAdsMarketingService().Call(name, std::move(arguments)))
        SendPluginMessage(kReceiver, answer.method.c_str(), answer.payload.c_str());
}
} // namespace

char* _lmGetPluginVersion()
{
    Record("_lmGetPluginVersion");
    return strdup(kPluginVersion);
}

// Only whether the credentials are there is kept; their texts go nowhere.
void _lmInit(const char* appToken, const char* appSecret)
{
    bool present = appToken && *appToken && appSecret && *appSecret;
    // The credentials are the build's own and stay out of the repository; the local service needs none,
    // so a build without them is a designed set-up, told as a debug line.
    if (!present)
        NORVO_LOG("Lumaro: init without an application token and secret; set them in the build settings");
    Record("_lmInit", {present ? "credentials" : "no credentials"});
}

void _lmRequestAppOpen()
{
    Record("_lmRequestAppOpen");
}

void _lmSendContentRequest(const char* placement, bool showsOverlayImmediately, bool shouldAnimate,
                           const char* dimensionsJson)
{
    Record("_lmSendContentRequest",
           {Text(placement), Flag(showsOverlayImmediately), Flag(shouldAnimate), Text(dimensionsJson)});
}

void _lmSendContentRequestWithContentUnitID(const char* contentUnitID, const char* messageID,
                                            bool showsOverlayImmediately, bool shouldAnimate,
                                            const char* dimensionsJson, const char* campaignID)
{
    Record("_lmSendContentRequestWithContentUnitID",
           {Text(contentUnitID), Text(messageID), Flag(showsOverlayImmediately), Flag(shouldAnimate),
            Text(dimensionsJson), Text(campaignID)});
}

void _lmPreloadContentRequest(const char* placement, const char* dimensionsJson)
{
    Record("_lmPreloadContentRequest", {Text(placement), Text(dimensionsJson)});
}

void _lmSendMetadataRequest(const char* placement)
{
    Record("_lmSendMetadataRequest", {Text(placement)});
}

bool _lmGetOptOutStatus()
{
    Record("_lmGetOptOutStatus");
    return GetAdsMarketingService().OptOut();
}

void _lmSetOptOutStatus(bool optOut)
{
    GetAdsMarketingService().SetOptOut(optOut);
    Record("_lmSetOptOutStatus", {Flag(optOut)});
}

void _lmTrackInAppPurchase(const char* productIdentifier, int32_t quantity, const char* resolution,
                           const uint8_t* receipt, int32_t receiptLength)
{
    if (receiptLength < 0 || (receiptLength > 0 && !receipt))
    {
        NORVO_ERROR("Lumaro: a purchase receipt of length " + std::to_string(receiptLength) +
                    " without its bytes; tracked without a receipt");
        receiptLength = 0;
    }
    Record("_lmTrackInAppPurchase",
           {Text(productIdentifier), std::to_string(quantity), Text(resolution), std::to_string(receiptLength)});
}

void _lmReportCustomEvent(const char* propertiesJson)
{
    Record("_lmReportCustomEvent", {Text(propertiesJson)});
}

void _lmUnregisterForPushNotifications()
{
    Record("_lmUnregisterForPushNotifications");
}

void _lmSetShouldOpenContentRequestsFromPushNotifications(bool flag)
{
    Record("_lmSetShouldOpenContentRequestsFromPushNotifications", {Flag(flag)});
}

void _lmSetShouldOpenUrlsFromPushNotifications(bool flag)
{
    Record("_lmSetShouldOpenUrlsFromPushNotifications", {Flag(flag)});
}
