#include "Classes/Norvo/EntryPoints/ObjectNatives.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// Objects are made on the main thread and released on either it or the finaliser thread.
std::mutex& LiveLock()
{
    static std::mutex mutex;
    return mutex;
}
std::unordered_set<const void*>& LiveObjects()
{
    static auto* objects = new std::unordered_set<const void*>();
    return *objects;
}

// Null reads as nothing without a word; any other handle must be a live object.
PlatformObject* Checked(void* handle, const char* native)
{
    if (!handle)
        return nullptr;
    if (!PlatformObject::IsAlive(handle))
    {
        NORVO_ERROR(std::string(native) + ": the handle is not a live platform object");
        return nullptr;
    }
    return static_cast<PlatformObject*>(handle);
}

// The managed side names the kind by the function it calls; a handle of another kind reads as empty.
const PlatformError* AsError(void* object, const char* native)
{
    return dynamic_cast<const PlatformError*>(Checked(object, native));
}

const char* TextOf(void* handle, const std::string* text)
{
    if (!handle)
        return "";
    return PlatformObject::IsAlive(handle) ? (text ? text->c_str() : "") : nullptr;
}
} // namespace

PlatformObject::PlatformObject()
{
    std::lock_guard<std::mutex> lock(LiveLock());
    LiveObjects().insert(this);
}

PlatformObject::~PlatformObject()
{
    std::lock_guard<std::mutex> lock(LiveLock());
    LiveObjects().erase(this);
}

bool PlatformObject::IsAlive(const void* handle)
{
    std::lock_guard<std::mutex> lock(LiveLock());
    return LiveObjects().count(handle) != 0;
}

void* NorvoNSObject_RetainObject(void* object)
{
    PlatformObject* platformObject = Checked(object, "NorvoNSObject_RetainObject");
    if (platformObject)
        platformObject->references.fetch_add(1, std::memory_order_relaxed);
    return platformObject;
}

void NorvoNSObject_ReleaseObject(void* object)
{
    PlatformObject* platformObject = Checked(object, "NorvoNSObject_ReleaseObject");
    if (platformObject && platformObject->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete platformObject;
}

int32_t NorvoNSError_Code(void* error)
{
    const PlatformError* e = AsError(error, "NorvoNSError_Code");
    return e ? e->code : 0;
}

const char* NorvoNSError_Description(void* error)
{
    const PlatformError* e = AsError(error, "NorvoNSError_Description");
    return TextOf(error, e ? &e->localizedDescription : nullptr);
}

const char* NorvoNSError_Reason(void* error)
{
    const PlatformError* e = AsError(error, "NorvoNSError_Reason");
    return TextOf(error, e ? &e->localizedFailureReason : nullptr);
}

const char* NorvoNSNotification_Name(void* notification)
{
    const PlatformNotification* n =
        dynamic_cast<const PlatformNotification*>(Checked(notification, "NorvoNSNotification_Name"));
    return TextOf(notification, n ? &n->name : nullptr);
}
