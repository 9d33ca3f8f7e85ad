#pragma once
// Native code touches managed values only through these functions. The scripting bridge fills the
// runtime interface at start-up; until then every call answers a safe empty value.
#include <cstdint>
#include <pthread.h>
#include <string>

class Object;
// Opaque managed-runtime types; the bridge casts them to its own.
struct ScriptingObject;
struct ScriptingString;
struct ScriptingClass;
struct ScriptingMethod;
struct ScriptingType;
struct ScriptingThread;

struct ScriptingRuntimeInterface
{
    int (*stringLength)(ScriptingString* string) = nullptr;
    // UTF-8; null gives "".
    std::string (*stringToStdString)(ScriptingString* string) = nullptr;
    int (*methodArgumentCount)(ScriptingMethod* method) = nullptr;
    ScriptingClass* (*objectGetClass)(ScriptingObject* object) = nullptr;
    ScriptingClass* (*classFromReflectionType)(ScriptingObject* type) = nullptr;
    ScriptingType* (*methodParameterType)(ScriptingMethod* method, int index) = nullptr;
    // Attaches the calling thread to the runtime's domain.
    ScriptingThread* (*attachThread)() = nullptr;
    void (*detachThread)(ScriptingThread* thread) = nullptr;
    uint32_t (*newGCHandle)(ScriptingObject* object) = nullptr;
    void (*freeGCHandle)(uint32_t handle) = nullptr;
    // The wrapper's cached native-object pointer.
    void (*setCachedPtr)(ScriptingObject* wrapper, Object* object) = nullptr;
    Object* (*getCachedPtr)(ScriptingObject* wrapper) = nullptr;
    // The instance id stored in the wrapper; 0 for null.
    int (*getInstanceID)(ScriptingObject* wrapper) = nullptr;
    // Gives a new script component its script class.
    void (*setBehaviourClass)(Object* behaviour, ScriptingClass* klass) = nullptr;
};

// Copies the table; pass a default-constructed one to clear it. Set before other threads use it.
void SetScriptingRuntimeInterface(const ScriptingRuntimeInterface& runtime);
const ScriptingRuntimeInterface& GetScriptingRuntimeInterface();

// A cell is a location holding one managed reference.
int ScriptingStringLength(ScriptingString* const* cell);
bool ScriptingStringIsNull(ScriptingString* const* cell);
std::string MonoStringToCppString(ScriptingString* string);
std::string MonoStringToCpp(ScriptingString* string);
inline ScriptingObject* ScriptingCellGet(ScriptingObject* const* cell)
{
    return *cell;
}
inline void ScriptingCellSet(ScriptingObject** cell, ScriptingObject* reference)
{
    *cell = reference;
}

int GetMethodArgumentCount(ScriptingMethod* method);
ScriptingClass* ScriptingObjectGetClass(ScriptingObject* object);
ScriptingClass* GetClassFromReflectionType(ScriptingObject* type);
ScriptingType* GetMethodParameterType(ScriptingMethod* method, int index);

enum ScriptingMethodSearchFlags : int
{
    kSearchStaticOnly = 1,
    kSearchInstanceOnly = 2,
    kSearchWithoutArguments = 4,
};
bool MethodMatchesSearchFlags(int searchFlags, bool isStatic, int argumentCount);

enum : int
{
    kScriptingThreadSlotCount = 4
};
// The calling thread's id, or 0 when four other threads hold every slot. Nested calls of one thread are
// counted and need as many detaches.
pthread_t AttachScriptingThread();
// True when the calling thread had a slot.
bool DetachScriptingThread();
