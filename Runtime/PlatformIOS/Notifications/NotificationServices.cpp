#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"

#include "Platform/Notifications/LocalNotificationCenter.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/PlatformIOS/Notifications/LocalNotificationHandle.h"

namespace
{
const int32_t kNoTypes = -1;
// A warning record that carries no stack trace.
const int kRegistrationWarningMode = 0x40000 | kLogModeWarning;
const char kDifferentTypesWarning[] =
    "Warning: NotificationServices.RegisterForLocalNotificationTypes() and "
    "NotificationServices.RegisterForRemoteNotificationTypes() were requested with different notification "
    "types. Registered types used in the last call will be used for both local and remote notifications.";

struct NotificationState
{
    std::vector<PlatformLocalNotificationRef> receivedLocal;
    std::vector<RemoteNotificationData> receivedRemote;
    int32_t localTypes = kNoTypes;
    int32_t remoteTypes = kNoTypes;
    bool hasDeviceToken = false;
    std::vector<uint8_t> deviceToken;
    std::string registrationError;
};

NotificationState& State()
{
    static NotificationState s_State;
    return s_State;
}

bool ValidIndex(int32_t index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

void WarnWhenOtherKindDiffers(int32_t otherTypes, int32_t types)
{
    if (otherTypes != kNoTypes && otherTypes != types)
        ReportLogMessage(kDifferentTypesWarning, 0, "", __LINE__, kRegistrationWarningMode);
}

void ClearRemoteRegistration()
{
    NotificationState& state = State();
    state.hasDeviceToken = false;
    state.deviceToken.clear();
    state.registrationError.clear();
}

void OnDelivered(const PlatformLocalNotification& notification, void*)
{
    NotificationServices::DidReceiveLocalNotification(notification);
}

// The center with its deliveries going into the received list.
LocalNotificationCenter& DeliveringCenter()
{
    LocalNotificationCenter& center = GetLocalNotificationCenter();
    center.SetDeliveryCallback(&OnDelivered, nullptr);
    return center;
}
} // namespace

namespace NotificationServices
{
int32_t GetLocalNotificationCount()
{
    return static_cast<int32_t>(State().receivedLocal.size());
}

LocalNotificationHandle* CopyLocalNotification(int32_t index)
{
    const std::vector<PlatformLocalNotificationRef>& received = State().receivedLocal;
    if (!ValidIndex(index, received.size()))
        return nullptr;
    return LocalNotificationHandle::Wrap(::CopyLocalNotification(*received[index]));
}

void ClearLocalNotifications()
{
    State().receivedLocal.clear();
}

int32_t GetRemoteNotificationCount()
{
    return static_cast<int32_t>(State().receivedRemote.size());
}

RemoteNotificationData* CopyRemoteNotification(int32_t index)
{
    const std::vector<RemoteNotificationData>& received = State().receivedRemote;
    if (!ValidIndex(index, received.size()))
        return nullptr;
    RemoteNotificationData* copy = new RemoteNotificationData(received[index]);
    if (copy->userInfo)
        copy->userInfo = std::make_shared<PropertyListValue>(*copy->userInfo);
    return copy;
}

void ClearRemoteNotifications()
{
    State().receivedRemote.clear();
}

void ScheduleLocalNotification(LocalNotificationHandle& handle)
{
    if (const PlatformLocalNotification* notification = handle.Get())
        GetLocalNotificationCenter().Schedule(*notification);
}

void PresentLocalNotificationNow(LocalNotificationHandle& handle)
{
    if (const PlatformLocalNotification* notification = handle.Get())
        DeliveringCenter().PresentNow(*notification);
}

void CancelLocalNotification(LocalNotificationHandle& handle)
{
    if (const PlatformLocalNotification* notification = handle.Get())
        GetLocalNotificationCenter().Cancel(*notification);
}

void CancelAllLocalNotifications()
{
    GetLocalNotificationCenter().CancelAll();
}

std::vector<LocalNotificationHandle*> GetScheduledLocalNotifications()
{
    std::vector<LocalNotificationHandle*> handles;
    for (PlatformLocalNotificationRef& notification : GetLocalNotificationCenter().Scheduled())
        handles.push_back(LocalNotificationHandle::Wrap(std::move(notification)));
    return handles;
}

void RegisterForLocalNotificationTypes(int32_t types)
{
    NotificationState& state = State();
    WarnWhenOtherKindDiffers(state.remoteTypes, types);
    GetLocalNotificationCenter().RegisterUserNotificationSettings(types);
    state.localTypes = types;
}

void RegisterForRemoteNotificationTypes(int32_t types)
{
    NotificationState& state = State();
    ClearRemoteRegistration();
    WarnWhenOtherKindDiffers(state.localTypes, types);
    LocalNotificationCenter& center = GetLocalNotificationCenter();
    center.RegisterUserNotificationSettings(types);
    state.remoteTypes = types;
    center.RegisterForRemoteNotifications();
}

void UnregisterForRemoteNotifications()
{
    ClearRemoteRegistration();
    GetLocalNotificationCenter().UnregisterForRemoteNotifications();
    State().remoteTypes = kNoTypes;
}

int32_t GetEnabledRemoteNotificationTypes()
{
    const LocalNotificationCenter& center = GetLocalNotificationCenter();
    return center.IsRegisteredForRemoteNotifications() ? center.CurrentSettingsTypes() : 0;
}

bool GetDeviceToken(std::vector<uint8_t>& token)
{
    const NotificationState& state = State();
    if (!state.hasDeviceToken)
        return false;
    token = state.deviceToken;
    return true;
}

const std::string& GetRegistrationError()
{
    return State().registrationError;
}

void DidReceiveLocalNotification(const PlatformLocalNotification& notification)
{
    State().receivedLocal.push_back(::CopyLocalNotification(notification));
}

void DidReceiveRemoteNotification(const PropertyListValue& payload)
{
    State().receivedRemote.push_back(RemoteNotificationData::Parse(payload));
}

void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken)
{
    NotificationState& state = State();
    state.hasDeviceToken = true;
    state.deviceToken = deviceToken;
}

void DidFailToRegisterForRemoteNotifications(const std::string& localizedDescription)
{
    State().registrationError = localizedDescription.empty() ? "unknown error" : localizedDescription;
}

void DeliverDueLocalNotifications()
{
    DeliveringCenter().DeliverDue(CurrentReferenceDateSeconds());
}

void Reset()
{
    State() = NotificationState();
    GetLocalNotificationCenter().Reset();
}
} // namespace NotificationServices
