#pragma once
// The platform objects managed code holds by handle (errors, notifications), and the natives through
// which it retains, releases and reads them. A handle is the object's address; the natives accept only
// handles of objects that are alive, so a stale or made-up handle is reported and answered with a
// safe value instead of being followed. The texts returned belong to the object and stay valid while
// it lives; callers copy them at once. Main thread.
#include <cstdint>
#include <string>

#define NORVO_OBJECT_NATIVE __attribute__((visibility("default"), used))

// A reference-counted platform object, created with one reference held by its creator.
class PlatformObject
{
  public:
    PlatformObject();
    PlatformObject(const PlatformObject&) = delete;
    PlatformObject& operator=(const PlatformObject&) = delete;

    void Retain();
    // Destroys the object when the last reference goes.
    void Release();
    int GetRetainCount() const { return m_References; }
    // True while `handle` is a live platform object.
    static bool IsAlive(const void* handle);

  protected:
    virtual ~PlatformObject();

  private:
    int m_References = 1;
};

class PlatformError : public PlatformObject
{
  public:
    PlatformError(int code, std::string description, std::string reason = std::string())
        : m_Code(code), m_Description(std::move(description)), m_Reason(std::move(reason))
    {
    }
    int code() const { return m_Code; }
    const std::string& localizedDescription() const { return m_Description; }
    // Empty when the error gives no reason.
    const std::string& localizedFailureReason() const { return m_Reason; }

  private:
    int m_Code;
    std::string m_Description;
    std::string m_Reason;
};

class PlatformNotification : public PlatformObject
{
  public:
    explicit PlatformNotification(std::string name) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }

  private:
    std::string m_Name;
};

extern "C"
{
    NORVO_OBJECT_NATIVE void* NorvoNSObject_RetainObject(void* object);
    NORVO_OBJECT_NATIVE void NorvoNSObject_ReleaseObject(void* object);
    NORVO_OBJECT_NATIVE int32_t NorvoNSError_Code(void* error);
    NORVO_OBJECT_NATIVE const char* NorvoNSError_Description(void* error);
    // Null when the error gives no failure reason.
    NORVO_OBJECT_NATIVE const char* NorvoNSError_Reason(void* error);
    NORVO_OBJECT_NATIVE const char* NorvoNSNotification_Name(void* notification);
}
