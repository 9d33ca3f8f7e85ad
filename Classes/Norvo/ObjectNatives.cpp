#include "Classes/Norvo/ObjectNatives.h"

namespace
{
// The managed side names the kind by the function it calls; a handle of another kind reads as empty.
const PlatformError* AsError(void* object)
{
    return dynamic_cast<const PlatformError*>(static_cast<PlatformObject*>(object));
}
} // namespace

void* NorvoNSObject_RetainObject(void* object)
{
    if (object)
        static_cast<PlatformObject*>(object)->references.fetch_add(1, std::memory_order_relaxed);
    return object;
}

void NorvoNSObject_ReleaseObject(void* object)
{
    PlatformObject* platformObject = static_cast<PlatformObject*>(object);
    if (platformObject && platformObject->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete platformObject;
}

int32_t NorvoNSError_Code(void* error)
{
    const PlatformError* e = AsError(error);
    return e ? e->code : 0;
}

const char* NorvoNSError_Description(void* error)
{
    const PlatformError* e = AsError(error);
    return e ? e->localizedDescription.c_str() : "";
}

const char* NorvoNSError_Reason(void* error)
{
    const PlatformError* e = AsError(error);
    return e ? e->localizedFailureReason.c_str() : "";
}

const char* NorvoNSNotification_Name(void* notification)
{
    const PlatformNotification* n =
        notification ? dynamic_cast<const PlatformNotification*>(static_cast<PlatformObject*>(notification)) : nullptr;
    return n ? n->name.c_str() : "";
}
