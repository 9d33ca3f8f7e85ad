#pragma once
// One received remote notification, parsed from its payload: "aps" gives the alert (a text, or a
// dictionary with "body" and "show-view"), "badge" and "sound"; every other top-level key goes into
// the user info, which stays absent when there is none.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Notifications/PropertyListValue.h"

struct RemoteNotificationData
{
    std::string alertBody;
    bool hasAction = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    std::shared_ptr<PropertyListValue> userInfo; // a dictionary, or null

    static RemoteNotificationData Parse(const PropertyListValue& payload);
};
