#pragma once
// The C functions of the Lumaro ads and marketing plug-in, exported from the program by name for
// managed code that imports them from "__Internal". Texts are 8-bit zero-terminated and may be null;
// the version text is malloc'd (the runtime frees it). Answers go to the object "LumaroManager" through
// the plug-in message queue, delivered in a later frame. Main thread.
#include <cstdint>

#define LUMARO_EXPORT __attribute__((visibility("default"), used))

extern "C"
{
    LUMARO_EXPORT char* _lmGetPluginVersion();
    LUMARO_EXPORT void _lmInit(const char* appToken, const char* appSecret);
    LUMARO_EXPORT void _lmRequestAppOpen();
    LUMARO_EXPORT void _lmSendContentRequest(const char* placement, bool showsOverlayImmediately, bool shouldAnimate,
                                             const char* dimensionsJson);
    LUMARO_EXPORT void _lmSendContentRequestWithContentUnitID(const char* contentUnitID, const char* messageID,
                                                              bool showsOverlayImmediately, bool shouldAnimate,
                                                              const char* dimensionsJson, const char* campaignID);
    LUMARO_EXPORT void _lmPreloadContentRequest(const char* placement, const char* dimensionsJson);
    LUMARO_EXPORT void _lmSendMetadataRequest(const char* placement);
    LUMARO_EXPORT bool _lmGetOptOutStatus();
    LUMARO_EXPORT void _lmSetOptOutStatus(bool optOut);
    LUMARO_EXPORT void _lmTrackInAppPurchase(const char* productIdentifier, int32_t quantity, const char* resolution,
                                             const uint8_t* receipt, int32_t receiptLength);
    LUMARO_EXPORT void _lmReportCustomEvent(const char* propertiesJson);
    LUMARO_EXPORT void _lmUnregisterForPushNotifications();
    LUMARO_EXPORT void _lmSetShouldOpenContentRequestsFromPushNotifications(bool flag);
    LUMARO_EXPORT void _lmSetShouldOpenUrlsFromPushNotifications(bool flag);
}
