#pragma once
// The engine's notification layer: the notifications received while the game ran, scheduling
// through the platform's notification center, the registration for notification types and the
// outcome of the remote registration. The shell's delegate feeds what the platform delivers
// (Did… below). Process-wide; main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Notifications/PropertyListValue.h"
#include "Platform/Notifications/RemoteNotificationData.h"

class LocalNotificationHandle;
struct PlatformLocalNotification;

namespace NotificationServices
{
int32_t GetLocalNotificationCount();
// A new handle holding a copy of the received notification; null for an index outside the list.
LocalNotificationHandle* CopyLocalNotification(int32_t index);
void ClearLocalNotifications();

int32_t GetRemoteNotificationCount();
// A copy of the received record (its user info copied too); null for an index outside the list.
RemoteNotificationData* CopyRemoteNotification(int32_t index);
void ClearRemoteNotifications();

// Nothing for a handle without a notification.
void ScheduleLocalNotification(LocalNotificationHandle& handle);
void PresentLocalNotificationNow(LocalNotificationHandle& handle);
void CancelLocalNotification(LocalNotificationHandle& handle);
void CancelAllLocalNotifications();
// New handles, one per scheduled notification, each holding a copy; the caller owns them.
std::vector<LocalNotificationHandle*> GetScheduledLocalNotifications();

void RegisterForLocalNotificationTypes(int32_t types);
void RegisterForRemoteNotificationTypes(int32_t types);
void UnregisterForRemoteNotifications();
int32_t GetEnabledRemoteNotificationTypes();
// False when no token was received.
bool GetDeviceToken(std::vector<uint8_t>& token);
// Empty when there is none.
const std::string& GetRegistrationError();

// Feeding from the shell's delegate.
void DidReceiveLocalNotification(const PlatformLocalNotification& notification);
void DidReceiveRemoteNotification(const PropertyListValue& payload);
void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken);
// An empty description is stored as "unknown error".
void DidFailToRegisterForRemoteNotifications(const std::string& localizedDescription);

// Due scheduled notifications reach the received list; the shell calls it once per frame.
void DeliverDueLocalNotifications();

// Empties the lists and the registration state, and stops delivery; the engine-wide reset calls it.
void Reset();
} // namespace NotificationServices
