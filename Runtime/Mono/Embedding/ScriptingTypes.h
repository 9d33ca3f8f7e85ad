#pragma once
// Engine-side names for the runtime's handles; only Runtime/Mono includes the runtime's declarations.
#include <cstdint>
#include <string>

// Opaque: each is the runtime's own handle of that kind (MonoApi.h declares the runtime's interface
// in these types, so no casts are needed). The object model declares the same names.
struct ScriptingObject;
struct ScriptingString;
struct ScriptingArray;
struct ScriptingClass;
struct ScriptingType;
struct ScriptingField;
struct ScriptingMethodHandle;
struct ScriptingImage;
struct ScriptingDomain;
struct ScriptingThread;

// A method together with the has-this bit of its signature. {null, 0} means "not found".
struct ScriptingMethod
{
    ScriptingMethodHandle* method = nullptr;
    uint8_t isInstance = 0;

    bool IsNull() const { return method == nullptr; }
};

struct ScriptingExceptionInfo
{
    std::string message;
    std::string processedStackTrace;
    std::string rawStackTrace;
    int unused = 0; // always 0
    std::string file;
    int line = -1; // -1 when the stack trace names no file
};
