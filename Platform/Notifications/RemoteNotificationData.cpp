/*
 * Walks the payload's top-level entries once, turning "aps" into fields and copying the others
 * into the user info. Missing keys leave the defaults of the struct in place.
 */
#include "Platform/Notifications/RemoteNotificationData.h"

RemoteNotificationData RemoteNotificationData::Parse(const PropertyListValue& payload)
{
    RemoteNotificationData data;
    for (const auto& entry : payload.entries)
    {
        if (entry.first != "aps")
        {
            // Created on the first foreign key, so a payload holding only "aps" leaves the pointer
            // null.
            if (!data.userInfo)
                data.userInfo = std::make_shared<PropertyListValue>(PropertyListValue::Dictionary());
            data.userInfo->Set(entry.first, entry.second);
            continue;
        }
        const PropertyListValue& aps = entry.second;
        // An "aps" that is not a dictionary is skipped and does not reach the user info either.
        if (aps.kind != PropertyListValue::kDictionary)
            continue;
        if (const PropertyListValue* alert = aps.Find("alert"))
        {
            if (alert->kind == PropertyListValue::kDictionary)
            {
                if (const PropertyListValue* body = alert->Find("body"))
                    data.alertBody = body->text;
                // Without "show-view" the action stays enabled; a value that converts to 0 turns
                // it off.
                if (const PropertyListValue* showView = alert->Find("show-view"))
                    data.hasAction = showView->BoolValue();
            }
            else
                data.alertBody = alert->text;
        }
        if (const PropertyListValue* badge = aps.Find("badge"))
            data.badgeNumber = badge->IntValue();
        if (const PropertyListValue* sound = aps.Find("sound"))
            data.soundName = sound->text;
    }
    return data;
}
