// The native side of NorvoEngine.LocalNotification, RemoteNotification and NotificationServices:
// argument conversion, the managed wrappers of native notifications and index checks. The work is
// the platform layer's (NotificationServices).
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/PlatformIOS/Notifications/LocalNotificationHandle.h"
#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"
#include "Runtime/PlatformIOS/Notifications/PropertyListConversion.h"

namespace
{
// Shared by the local and the remote index getter, so scripts see the same message for either
// list.
const char kIndexOutOfBounds[] = "Index out of bounds.";

// The field holds an untyped pointer and the cast checks nothing, so self must be a
// LocalNotification wrapper. The result is null once Destroy has cleared the field, which is why
// callers test it before use.
LocalNotificationHandle* HandleOf(ScriptingObject* self)
{
    return static_cast<LocalNotificationHandle*>(GetManagedPtrField(self));
}

// The same field as in HandleOf, read as the other native type. Passing a LocalNotification
// wrapper here would reinterpret its handle as a record, so each table entry must pair its managed
// class with the matching accessor.
RemoteNotificationData* RecordOf(ScriptingObject* self)
{
    return static_cast<RemoteNotificationData*>(GetManagedPtrField(self));
}

// Null without a handle, so every accessor answers the value of an empty handle.
const LocalNotificationHandle& ReadableHandle(ScriptingObject* self)
{
    // Built on the first call and kept for the life of the process. It is shared by every wrapper
    // without a handle, so it is reachable only as const: a write through it would show up in all
    // of them.
    static const LocalNotificationHandle* const s_Empty = []
    {
        LocalNotificationHandle* empty = LocalNotificationHandle::Create();
        // Release runs before the handle is published, so the shared instance no longer holds the
        // notification that Create gave it. Code that goes through Get() must therefore be ready
        // for null, as the userInfo getter is.
        empty->Release();
        return empty;
    }();
    // The returned reference is borrowed. It stays good only while the wrapper keeps its handle,
    // so callers read from it at once and do not store it.
    const LocalNotificationHandle* handle = HandleOf(self);
    return handle ? *handle : *s_Empty;
}

// Keeps null apart from empty: a null managed string becomes nullopt, while a zero-length one
// becomes a present, empty std::string. The setters rely on this to let a script unset a text.
std::optional<std::string> OptionalText(ScriptingString* text)
{
    if (!text)
        return std::nullopt;
    return Scripting::ManagedStringToStdString(text);
}

// The inverse of OptionalText: nullopt comes back as a null managed string and an empty text as an
// empty one, so a property set to null also reads as null.
ScriptingString* ManagedText(const std::optional<std::string>& text)
{
    return text ? Scripting::StringToManaged(text->c_str()) : nullptr;
}

// Creates a managed object of the named engine class and stores the native pointer in it. On null,
// from an unknown class or a failed creation, the pointer was stored nowhere and still belongs to
// the caller, which must free it.
ScriptingObject* NewWrapper(const char* className, void* native)
{
    ScriptingClass* klass = Scripting::GetEngineClass(className, false);
    ScriptingObject* managed = klass ? Scripting::NewObject(klass) : nullptr;
    if (managed)
        SetManagedPtrField(managed, native);
    return managed;
}

// Takes ownership of the handle whatever happens: on success the wrapper holds it until Destroy,
// on failure it is deleted here. Callers must not touch or free the handle after this call.
ScriptingObject* WrapLocal(LocalNotificationHandle* handle)
{
    ScriptingObject* managed = NewWrapper("LocalNotification", handle);
    if (!managed)
        delete handle;
    return managed;
}

// LocalNotification

void LocalNotification_InitWrapper(ScriptingObject* self)
{
    // Overwrites the field without looking at what it held, so this belongs to a freshly
    // constructed object. Wrappers made by NewWrapper get an existing handle instead.
    SetManagedPtrField(self, LocalNotificationHandle::Create());
}

// Takes void* because FreeRecordOnMainThread accepts one callback type for every kind of record.
// Release has to come first, since it works on the handle that the next line destroys.
void DeleteLocalNotificationHandle(void* handle)
{
    static_cast<LocalNotificationHandle*>(handle)->Release();
    delete static_cast<LocalNotificationHandle*>(handle);
}

// The finaliser's call: the main thread lets go of the notification between frames.
void LocalNotification_Destroy(ScriptingObject* self)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
    {
        // The field is cleared before the handle is given away. From then on getters fall back to
        // the empty handle, setters do nothing and a second Destroy finds null, so the handle
        // cannot be queued for freeing twice.
        SetManagedPtrField(self, nullptr);
        FreeRecordOnMainThread(handle, &DeleteLocalNotificationHandle);
    }
}

// The number of seconds passes through unconverted in both directions, so the managed side and the
// handle have to agree on the starting point they are counted from.
double LocalNotification_GetFireDate(ScriptingObject* self)
{
    return ReadableHandle(self).GetFireDate();
}

// Like the other setters of this class, it ignores a wrapper that has no handle and raises
// nothing. The write must not go through ReadableHandle, whose fallback is shared.
void LocalNotification_SetFireDate(ScriptingObject* self, double seconds)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetFireDate(seconds);
}

ScriptingString* LocalNotification_get_timeZone(ScriptingObject* self)
{
    return ManagedText(ReadableHandle(self).GetTimeZone());
}

// A null zone reaches the handle as nullopt, which is a different request from a zone with an
// empty name.
void LocalNotification_set_timeZone(ScriptingObject* self, ScriptingString* zone)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetTimeZone(OptionalText(zone));
}

int LocalNotification_get_repeatInterval(ScriptingObject* self)
{
    return ReadableHandle(self).GetRepeatInterval();
}

// The unit is handed on as a plain number with no range check here, so an unknown value reaches
// the handle as the script gave it.
void LocalNotification_set_repeatInterval(ScriptingObject* self, int unit)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetRepeatInterval(unit);
}

int LocalNotification_get_repeatCalendar(ScriptingObject* self)
{
    return ReadableHandle(self).GetRepeatCalendar();
}

void LocalNotification_set_repeatCalendar(ScriptingObject* self, int number)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetRepeatCalendar(number);
}

// One body for all the text properties: the template argument picks the text at compile time,
// giving each property its own function with the plain signature the table needs. A new text needs
// a Text value and two table entries, not new functions.
template <LocalNotificationHandle::Text which> ScriptingString* LocalNotification_GetText(ScriptingObject* self)
{
    return ManagedText(ReadableHandle(self).GetText(which));
}

// Must be instantiated with the same Text value as the getter of that property. A mismatch in the
// table would still compile and would make a property read back another one's text.
template <LocalNotificationHandle::Text which>
void LocalNotification_SetText(ScriptingObject* self, ScriptingString* text)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetText(which, OptionalText(text));
}

MonoBoolean LocalNotification_get_hasAction(ScriptingObject* self)
{
    return ReadableHandle(self).GetHasAction();
}

void LocalNotification_set_hasAction(ScriptingObject* self, MonoBoolean hasAction)
{
    // MonoBoolean is an integer type, so the comparison turns it into a real bool: 0 gives false,
    // and any other value, such as 1 or 2, gives true.
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetHasAction(hasAction != 0);
}

int LocalNotification_get_applicationIconBadgeNumber(ScriptingObject* self)
{
    return ReadableHandle(self).GetApplicationIconBadgeNumber();
}

void LocalNotification_set_applicationIconBadgeNumber(ScriptingObject* self, int number)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        handle->SetApplicationIconBadgeNumber(number);
}

// Takes no self because the property is static: the name is one constant, the same for every
// notification.
ScriptingString* LocalNotification_get_defaultSoundName()
{
    return Scripting::StringToManaged(kDefaultNotificationSoundName);
}

ScriptingObject* LocalNotification_get_userInfo(ScriptingObject* self)
{
    // Two things can be missing: the wrapper's handle, covered by the empty one, and the
    // notification inside a handle, for which Get() returns null. Both end in a null dictionary
    // for the script.
    const PlatformLocalNotification* notification = ReadableHandle(self).Get();
    return notification ? ConvertUserInfoToManaged(notification->userInfo.get()) : nullptr;
}

void LocalNotification_set_userInfo(ScriptingObject* self, ScriptingObject* dictionary)
{
    LocalNotificationHandle* handle = HandleOf(self);
    // Checked before the conversion, so a destroyed wrapper costs no work and raises no conversion
    // error for a value that would be dropped anyway.
    if (!handle || !handle->Get())
        return;
    // A conversion that raised leaves the notification as it was.
    std::shared_ptr<PropertyListValue> converted = ConvertUserInfoToNative(dictionary);
    // Null from the conversion is ambiguous, and the dictionary settles it. If the script passed
    // null, the assignment goes ahead and can clear the old data; if it passed a dictionary and
    // got null back, the conversion failed and the old data stays.
    if (converted || !dictionary)
        handle->Get()->userInfo = converted;
}

// RemoteNotification

ScriptingString* RemoteNotification_get_alertBody(ScriptingObject* self)
{
    // Remote records are read only from scripts, so there is no shared empty record as for local
    // notifications. Each getter tests for null itself and answers null, false or 0 for a
    // destroyed wrapper.
    const RemoteNotificationData* record = RecordOf(self);
    return record ? Scripting::StringToManaged(record->alertBody.c_str()) : nullptr;
}

MonoBoolean RemoteNotification_get_hasAction(ScriptingObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    // The null test must stay on the left: && stops there for a destroyed wrapper and the record
    // is not read.
    return record && record->hasAction;
}

int RemoteNotification_get_applicationIconBadgeNumber(ScriptingObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    return record ? record->badgeNumber : 0;
}

ScriptingString* RemoteNotification_get_soundName(ScriptingObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    // The record keeps a plain string rather than an optional one. A null result therefore means
    // that the wrapper has no record, and a notification without a sound name reads as an empty
    // string.
    return record ? Scripting::StringToManaged(record->soundName.c_str()) : nullptr;
}

ScriptingObject* RemoteNotification_get_userInfo(ScriptingObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    return record ? ConvertUserInfoToManaged(record->userInfo.get()) : nullptr;
}

// The callback for FreeRecordOnMainThread. The cast back to the true type is needed for the
// destructor to run, as deleting through void* would not free the record's strings and user info.
void DeleteRemoteNotification(void* record)
{
    delete static_cast<RemoteNotificationData*>(record);
}

// The finaliser's call: the main thread frees the record between frames.
void RemoteNotification_Destroy(ScriptingObject* self)
{
    if (RemoteNotificationData* record = RecordOf(self))
    {
        // Cleared first for the same reason as in LocalNotification_Destroy: the record may be
        // freed at any later moment, and the wrapper must not be able to reach it by then.
        SetManagedPtrField(self, nullptr);
        FreeRecordOnMainThread(record, &DeleteRemoteNotification);
    }
}

// NotificationServices

int NotificationServices_get_localNotificationCount()
{
    return NotificationServices::GetLocalNotificationCount();
}

ScriptingObject* NotificationServices_GetLocalNotification(int index)
{
    // The result is a copy that this function owns, so the wrapper lives on independently of the
    // list, for example after ClearLocalNotifications. Null is the platform layer's answer to a
    // bad index, so the range test is not repeated here.
    LocalNotificationHandle* handle = NotificationServices::CopyLocalNotification(index);
    if (!handle)
    {
        // The message goes in as an argument of "%s", so its text is not read as a format. The
        // return that follows is needed because the raise hands control back to this function.
        Scripting::RaiseNorvoException("%s", kIndexOutOfBounds);
        return nullptr;
    }
    return WrapLocal(handle);
}

int NotificationServices_get_remoteNotificationCount()
{
    return NotificationServices::GetRemoteNotificationCount();
}

ScriptingObject* NotificationServices_GetRemoteNotification(int index)
{
    RemoteNotificationData* record = NotificationServices::CopyRemoteNotification(index);
    if (!record)
    {
        Scripting::RaiseNorvoException("%s", kIndexOutOfBounds);
        return nullptr;
    }
    // The same ownership rule as in WrapLocal, written out because RemoteNotificationData is
    // another type: the wrapper takes the record, or it is deleted here.
    ScriptingObject* managed = NewWrapper("RemoteNotification", record);
    if (!managed)
        delete record;
    return managed;
}

// Null raises NullReferenceException "(null)"; a destroyed wrapper does nothing.
template <void (*operation)(LocalNotificationHandle&)> void WithNotification(ScriptingObject* notification)
{
    // The operation is a template argument, so scheduling, presenting and cancelling each become a
    // separate plain function that fits in the table. The early return matters because HandleOf
    // must not read the field of a null object.
    if (!Scripting::ThrowIfNull(notification))
        return;
    if (LocalNotificationHandle* handle = HandleOf(notification))
        operation(*handle);
}

void NotificationServices_CancelAllLocalNotifications()
{
    NotificationServices::CancelAllLocalNotifications();
}

// The vector holds raw handles that this function owns, and each must end up either in a wrapper
// or deleted. The result is null when the class or the array cannot be had, and a zero-length
// array when nothing is scheduled.
ScriptingArray* NotificationServices_get_scheduledLocalNotifications()
{
    std::vector<LocalNotificationHandle*> handles = NotificationServices::GetScheduledLocalNotifications();
    ScriptingClass* klass = Scripting::GetEngineClass("LocalNotification", false);
    // The elements are references to managed objects, so the element size is that of a pointer,
    // not that of the wrapper.
    ScriptingArray* array = klass ? Scripting::CreateArray(klass, sizeof(void*), handles.size()) : nullptr;
    for (size_t index = 0; index < handles.size(); ++index)
    {
        // With three handles and an array, WrapLocal takes all three. If wrapping the second
        // fails, it has already been deleted there and slot 1 is left unset, while slots 0 and 2
        // are filled.
        ScriptingObject* managed = array ? WrapLocal(handles[index]) : nullptr;
        if (managed)
            Scripting::SetArrayObjectElement(array, index, managed);
        else if (!array)
            delete handles[index];
    }
    return array;
}

void NotificationServices_ClearLocalNotifications()
{
    NotificationServices::ClearLocalNotifications();
}

void NotificationServices_ClearRemoteNotifications()
{
    NotificationServices::ClearRemoteNotifications();
}

void NotificationServices_RegisterForLocalNotificationTypes(int types)
{
    NotificationServices::RegisterForLocalNotificationTypes(types);
}

void NotificationServices_RegisterForRemoteNotificationTypes(int types)
{
    NotificationServices::RegisterForRemoteNotificationTypes(types);
}

void NotificationServices_UnregisterForRemoteNotifications()
{
    NotificationServices::UnregisterForRemoteNotifications();
}

int NotificationServices_get_enabledRemoteNotificationTypes()
{
    return NotificationServices::GetEnabledRemoteNotificationTypes();
}

ScriptingArray* NotificationServices_get_deviceToken()
{
    std::vector<uint8_t> token;
    // Null tells scripts that there is no token, which differs from a zero-length array.
    if (!NotificationServices::GetDeviceToken(token))
        return nullptr;
    ScriptingArray* array =
        Scripting::CreateArray(mono_class_from_name(mono_get_corlib(), "System", "Byte"), 1, token.size());
    // A token of 32 bytes gives an array of 32 one-byte elements, filled by a single copy. An
    // empty token skips the copy, because element 0 of an empty array does not exist.
    if (array && !token.empty())
        std::memcpy(Scripting::GetArrayElementPtr(array, 0, 1), token.data(), token.size());
    return array;
}

ScriptingString* NotificationServices_get_registrationError()
{
    const std::string& error = NotificationServices::GetRegistrationError();
    // The store reports "no error" as an empty string, which becomes null here so that scripts can
    // test for an error with a null check.
    return error.empty() ? nullptr : Scripting::StringToManaged(error.c_str());
}

// Each name must match the namespace, class and method of the managed declaration letter for
// letter, and the function's parameters must match that declaration too. Instance methods receive
// self first, static ones do not. When a managed method is renamed or its parameters change, its
// entry and function have to change with it.
const InternalCall kNotificationCalls[] = {
    {"NorvoEngine.LocalNotification::GetFireDate", NORVO_BINDING(LocalNotification_GetFireDate)},
    {"NorvoEngine.LocalNotification::SetFireDate", NORVO_BINDING(LocalNotification_SetFireDate)},
    {"NorvoEngine.LocalNotification::get_timeZone", NORVO_BINDING(LocalNotification_get_timeZone)},
    {"NorvoEngine.LocalNotification::set_timeZone", NORVO_BINDING(LocalNotification_set_timeZone)},
    {"NorvoEngine.LocalNotification::get_repeatInterval", NORVO_BINDING(LocalNotification_get_repeatInterval)},
    {"NorvoEngine.LocalNotification::set_repeatInterval", NORVO_BINDING(LocalNotification_set_repeatInterval)},
    {"NorvoEngine.LocalNotification::get_repeatCalendar", NORVO_BINDING(LocalNotification_get_repeatCalendar)},
    {"NorvoEngine.LocalNotification::set_repeatCalendar", NORVO_BINDING(LocalNotification_set_repeatCalendar)},
    {"NorvoEngine.LocalNotification::get_alertBody",
     NORVO_BINDING(LocalNotification_GetText<LocalNotificationHandle::kAlertBody>)},
    {"NorvoEngine.LocalNotification::set_alertBody",
     NORVO_BINDING(LocalNotification_SetText<LocalNotificationHandle::kAlertBody>)},
    {"NorvoEngine.LocalNotification::get_alertAction",
     NORVO_BINDING(LocalNotification_GetText<LocalNotificationHandle::kAlertAction>)},
    {"NorvoEngine.LocalNotification::set_alertAction",
     NORVO_BINDING(LocalNotification_SetText<LocalNotificationHandle::kAlertAction>)},
    {"NorvoEngine.LocalNotification::get_hasAction", NORVO_BINDING(LocalNotification_get_hasAction)},
    {"NorvoEngine.LocalNotification::set_hasAction", NORVO_BINDING(LocalNotification_set_hasAction)},
    {"NorvoEngine.LocalNotification::get_alertLaunchImage",
     NORVO_BINDING(LocalNotification_GetText<LocalNotificationHandle::kAlertLaunchImage>)},
    {"NorvoEngine.LocalNotification::set_alertLaunchImage",
     NORVO_BINDING(LocalNotification_SetText<LocalNotificationHandle::kAlertLaunchImage>)},
    {"NorvoEngine.LocalNotification::get_applicationIconBadgeNumber",
     NORVO_BINDING(LocalNotification_get_applicationIconBadgeNumber)},
    {"NorvoEngine.LocalNotification::set_applicationIconBadgeNumber",
     NORVO_BINDING(LocalNotification_set_applicationIconBadgeNumber)},
    {"NorvoEngine.LocalNotification::get_soundName",
     NORVO_BINDING(LocalNotification_GetText<LocalNotificationHandle::kSoundName>)},
    {"NorvoEngine.LocalNotification::set_soundName",
     NORVO_BINDING(LocalNotification_SetText<LocalNotificationHandle::kSoundName>)},
    {"NorvoEngine.LocalNotification::get_defaultSoundName", NORVO_BINDING(LocalNotification_get_defaultSoundName)},
    {"NorvoEngine.LocalNotification::get_userInfo", NORVO_BINDING(LocalNotification_get_userInfo)},
    {"NorvoEngine.LocalNotification::set_userInfo", NORVO_BINDING(LocalNotification_set_userInfo)},
    {"NorvoEngine.LocalNotification::Destroy", NORVO_BINDING(LocalNotification_Destroy)},
    {"NorvoEngine.LocalNotification::InitWrapper", NORVO_BINDING(LocalNotification_InitWrapper)},
    {"NorvoEngine.RemoteNotification::get_alertBody", NORVO_BINDING(RemoteNotification_get_alertBody)},
    {"NorvoEngine.RemoteNotification::get_hasAction", NORVO_BINDING(RemoteNotification_get_hasAction)},
    {"NorvoEngine.RemoteNotification::get_applicationIconBadgeNumber",
     NORVO_BINDING(RemoteNotification_get_applicationIconBadgeNumber)},
    {"NorvoEngine.RemoteNotification::get_soundName", NORVO_BINDING(RemoteNotification_get_soundName)},
    {"NorvoEngine.RemoteNotification::get_userInfo", NORVO_BINDING(RemoteNotification_get_userInfo)},
    {"NorvoEngine.RemoteNotification::Destroy", NORVO_BINDING(RemoteNotification_Destroy)},
    {"NorvoEngine.NotificationServices::get_localNotificationCount",
     NORVO_BINDING(NotificationServices_get_localNotificationCount)},
    {"NorvoEngine.NotificationServices::GetLocalNotification",
     NORVO_BINDING(NotificationServices_GetLocalNotification)},
    {"NorvoEngine.NotificationServices::ScheduleLocalNotification",
     NORVO_BINDING(WithNotification<NotificationServices::ScheduleLocalNotification>)},
    {"NorvoEngine.NotificationServices::PresentLocalNotificationNow",
     NORVO_BINDING(WithNotification<NotificationServices::PresentLocalNotificationNow>)},
    {"NorvoEngine.NotificationServices::CancelLocalNotification",
     NORVO_BINDING(WithNotification<NotificationServices::CancelLocalNotification>)},
    {"NorvoEngine.NotificationServices::CancelAllLocalNotifications",
     NORVO_BINDING(NotificationServices_CancelAllLocalNotifications)},
    {"NorvoEngine.NotificationServices::get_scheduledLocalNotifications",
     NORVO_BINDING(NotificationServices_get_scheduledLocalNotifications)},
    {"NorvoEngine.NotificationServices::get_remoteNotificationCount",
     NORVO_BINDING(NotificationServices_get_remoteNotificationCount)},
    {"NorvoEngine.NotificationServices::GetRemoteNotification",
     NORVO_BINDING(NotificationServices_GetRemoteNotification)},
    {"NorvoEngine.NotificationServices::ClearLocalNotifications",
     NORVO_BINDING(NotificationServices_ClearLocalNotifications)},
    {"NorvoEngine.NotificationServices::ClearRemoteNotifications",
     NORVO_BINDING(NotificationServices_ClearRemoteNotifications)},
    {"NorvoEngine.NotificationServices::RegisterForLocalNotificationTypes",
     NORVO_BINDING(NotificationServices_RegisterForLocalNotificationTypes)},
    {"NorvoEngine.NotificationServices::RegisterForRemoteNotificationTypes",
     NORVO_BINDING(NotificationServices_RegisterForRemoteNotificationTypes)},
    {"NorvoEngine.NotificationServices::UnregisterForRemoteNotifications",
     NORVO_BINDING(NotificationServices_UnregisterForRemoteNotifications)},
    {"NorvoEngine.NotificationServices::get_enabledRemoteNotificationTypes",
     NORVO_BINDING(NotificationServices_get_enabledRemoteNotificationTypes)},
    {"NorvoEngine.NotificationServices::get_deviceToken", NORVO_BINDING(NotificationServices_get_deviceToken)},
    {"NorvoEngine.NotificationServices::get_registrationError",
     NORVO_BINDING(NotificationServices_get_registrationError)},
};
} // namespace

// Stands outside the unnamed namespace so that start-up code can call it. The table's methods are
// bound to the functions above only once this has run.
void RegisterNotificationBindings()
{
    RegisterInternalCalls(kNotificationCalls);
}
