#pragma once
// Platform objects that managed code holds by handle (NorvoEngine.iPhone.NSError and NSNotification),
// and the C functions it reaches them through, exported from the program by name for managed code
// that imports them from "__Internal". An object counts its references: it is made with one, owned by
// its maker; each managed wrapper takes one more and gives it back when finalised, on the runtime's
// finalizer thread, so the count is atomic. The texts handed out belong to the object.
#include <atomic>
#include <cstdint>
#include <string>

#define NORVO_OBJECT_NATIVE __attribute__((visibility("default"), used))

// Every live object is listed, so a handle can be checked before it is followed: a stale or made-up
// handle is reported and answered with a null or 0 value.
struct PlatformObject
{
    PlatformObject();
    PlatformObject(const PlatformObject&) = delete;
    PlatformObject& operator=(const PlatformObject&) = delete;
    virtual ~PlatformObject();
    static bool IsAlive(const void* handle);
    std::atomic<int> references{1};
};

struct PlatformError : PlatformObject
{
    int32_t code = 0;
    std::string localizedDescription;
    std::string localizedFailureReason;
};

struct PlatformNotification : PlatformObject
{
    std::string name;
};

extern "C"
{
    // Null handles are ignored and read as 0 or ""; a handle of no live object is reported and read as
    // 0 or null.
    NORVO_OBJECT_NATIVE void* NorvoNSObject_RetainObject(void* object);
    // The last reference destroys the object.
    NORVO_OBJECT_NATIVE void NorvoNSObject_ReleaseObject(void* object);
    NORVO_OBJECT_NATIVE int32_t NorvoNSError_Code(void* error);
    NORVO_OBJECT_NATIVE const char* NorvoNSError_Description(void* error);
    NORVO_OBJECT_NATIVE const char* NorvoNSError_Reason(void* error);
    NORVO_OBJECT_NATIVE const char* NorvoNSNotification_Name(void* notification);
}
