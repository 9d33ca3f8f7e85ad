/*
 * Forwards questions about managed strings, classes and methods to a replaceable table of runtime
 * functions, answering zero, null or an empty string while the entry is unset. It also keeps a
 * small table of attached threads under one mutex: attaching claims the caller's slot or raises
 * its count, and the detach that brings the count to zero releases it.
 */
#include "Runtime/Objects/Core/ScriptingShims.h"

#include "Runtime/Foundation/Threads/Mutex.h"

namespace
{
ScriptingRuntimeInterface s_Runtime;

// One attached thread. The count is the number of attaches not yet matched by a detach; the handle
// stays null when no attach function was set.
struct ScriptingThreadSlot
{
    pthread_t thread = 0; // 0 = free
    ScriptingThread* handle = nullptr;
    int32_t count = 0;
};

ScriptingThreadSlot s_ThreadSlots[kScriptingThreadSlotCount];

// The function-local static is built on first use, so the mutex is ready even for a call made
// during static initialisation.
Mutex& ThreadSlotMutex()
{
    static Mutex mutex;
    return mutex;
}
} // namespace

void SetScriptingRuntimeInterface(const ScriptingRuntimeInterface& runtime)
{
    s_Runtime = runtime;
}

const ScriptingRuntimeInterface& GetScriptingRuntimeInterface()
{
    return s_Runtime;
}

// The cell pointer itself must be valid; only the reference stored in it is tested for null.
int ScriptingStringLength(ScriptingString* const* cell)
{
    if (!*cell || !s_Runtime.stringLength)
        return 0;
    return s_Runtime.stringLength(*cell);
}

bool ScriptingStringIsNull(ScriptingString* const* cell)
{
    return *cell == nullptr;
}

std::string MonoStringToCppString(ScriptingString* string)
{
    if (!string || !s_Runtime.stringToStdString)
        return std::string();
    return s_Runtime.stringToStdString(string);
}

std::string MonoStringToCpp(ScriptingString* string)
{
    return MonoStringToCppString(string);
}

int GetMethodArgumentCount(ScriptingMethod* method)
{
    return s_Runtime.methodArgumentCount ? s_Runtime.methodArgumentCount(method) : 0;
}

ScriptingClass* ScriptingObjectGetClass(ScriptingObject* object)
{
    return s_Runtime.objectGetClass ? s_Runtime.objectGetClass(object) : nullptr;
}

ScriptingClass* GetClassFromReflectionType(ScriptingObject* type)
{
    if (!type || !s_Runtime.classFromReflectionType)
        return nullptr;
    return s_Runtime.classFromReflectionType(type);
}

ScriptingType* GetMethodParameterType(ScriptingMethod* method, int index)
{
    return s_Runtime.methodParameterType ? s_Runtime.methodParameterType(method, index) : nullptr;
}

// Each set flag can only rule a method out, so flags 0 accept everything. With flags 5 (static
// only, without arguments), a static method with 0 arguments passes and one with 2 fails.
bool MethodMatchesSearchFlags(int searchFlags, bool isStatic, int argumentCount)
{
    if ((searchFlags & kSearchStaticOnly) && !isStatic)
        return false;
    if ((searchFlags & kSearchInstanceOnly) && isStatic)
        return false;
    if ((searchFlags & kSearchWithoutArguments) && argumentCount > 0)
        return false;
    return true;
}

pthread_t AttachScriptingThread()
{
    pthread_t self = pthread_self();
    Mutex::AutoLock lock(ThreadSlotMutex());
    // The caller's own slot first: a thread whose slot lies behind a freed one must not take a second.
    for (ScriptingThreadSlot& slot : s_ThreadSlots)
        if (slot.thread != 0 && pthread_equal(slot.thread, self))
        {
            ++slot.count;
            return slot.thread;
        }
    for (ScriptingThreadSlot& slot : s_ThreadSlots)
        if (slot.thread == 0)
        {
            slot.thread = self;
            slot.handle = s_Runtime.attachThread ? s_Runtime.attachThread() : nullptr;
            slot.count = 1;
            return slot.thread;
        }
    return 0;
}

bool DetachScriptingThread()
{
    pthread_t self = pthread_self();
    Mutex::AutoLock lock(ThreadSlotMutex());
    for (ScriptingThreadSlot& slot : s_ThreadSlots)
    {
        if (slot.thread == 0 || !pthread_equal(slot.thread, self))
            continue;
        // After two attaches the first detach leaves the count at 1 and keeps the slot; the second
        // reaches 0 and frees it.
        if (--slot.count <= 0)
        {
            if (s_Runtime.detachThread && slot.handle)
                s_Runtime.detachThread(slot.handle);
            slot = ScriptingThreadSlot();
        }
        return true;
    }
    return false;
}
