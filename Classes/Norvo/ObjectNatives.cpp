/*
 * Lets managed code hold platform objects by address without a stale address being followed.
 * Constructors and destructors keep a set of live addresses, and each native looks its handle up
 * there through Live or LiveAs before touching the object. A failed lookup logs an error and
 * yields null or 0.
 */
#include "Classes/Norvo/ObjectNatives.h"

#include <unordered_set>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// Being a local static, the set is built on first use, so an object created during static
// initialisation still finds it.
std::unordered_set<const void*>& LiveObjects()
{
    static std::unordered_set<const void*> live;
    return live;
}

PlatformObject* Live(void* handle, const char* native)
{
    if (PlatformObject::IsAlive(handle))
        return static_cast<PlatformObject*>(handle);
    NORVO_ERROR(std::string(native) + ": the handle is not a live platform object");
    return nullptr;
}

template <class T> T* LiveAs(void* handle, const char* native, const char* kind)
{
    PlatformObject* object = Live(handle, native);
    // dynamic_cast of null gives null, so a dead handle is reported once, by Live, and the second
    // message is left for live objects of another kind.
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed)
        NORVO_ERROR(std::string(native) + ": the object is not " + kind);
    return typed;
}
} // namespace

// The stored address is that of the PlatformObject base. A handle must be this same pointer, since
// the cast from void* in Live adjusts nothing.
PlatformObject::PlatformObject()
{
    LiveObjects().insert(this);
}

PlatformObject::~PlatformObject()
{
    LiveObjects().erase(this);
}

void PlatformObject::Retain()
{
    ++m_References;
}

// Creation leaves the count at 1; after one Retain it is 2, and the second Release brings it to 0
// and deletes the object. The caller must not use the object after its own Release.
void PlatformObject::Release()
{
    if (--m_References == 0)
        delete this;
}

bool PlatformObject::IsAlive(const void* handle)
{
    return handle && LiveObjects().count(handle) != 0;
}

void* NorvoNSObject_RetainObject(void* object)
{
    PlatformObject* live = Live(object, "NorvoNSObject_RetainObject");
    if (live)
        live->Retain();
    return live;
}

void NorvoNSObject_ReleaseObject(void* object)
{
    if (PlatformObject* live = Live(object, "NorvoNSObject_ReleaseObject"))
        live->Release();
}

int32_t NorvoNSError_Code(void* error)
{
    const PlatformError* live = LiveAs<PlatformError>(error, "NorvoNSError_Code", "an error");
    // A live error may itself carry code 0, so 0 alone does not show that the handle was bad.
    return live ? live->code() : 0;
}

const char* NorvoNSError_Description(void* error)
{
    const PlatformError* live = LiveAs<PlatformError>(error, "NorvoNSError_Description", "an error");
    return live ? live->localizedDescription().c_str() : nullptr;
}

const char* NorvoNSError_Reason(void* error)
{
    const PlatformError* live = LiveAs<PlatformError>(error, "NorvoNSError_Reason", "an error");
    return live && !live->localizedFailureReason().empty() ? live->localizedFailureReason().c_str() : nullptr;
}

const char* NorvoNSNotification_Name(void* notification)
{
    const PlatformNotification* live =
        LiveAs<PlatformNotification>(notification, "NorvoNSNotification_Name", "a notification");
    return live ? live->name().c_str() : nullptr;
}
