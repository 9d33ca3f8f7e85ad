#include "Runtime/Mono/Serialization/ScriptFieldAccess.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"

ScriptingObject* ScriptingWrapperForInstanceID(int instanceID, ScriptingClass*, uint32_t transferFlags)
{
    if (instanceID == 0)
        return nullptr;
    Object* object;
    if (transferFlags & kThreadedSerialization)
    {
        object = Object::IDToPointerThreadSafe(instanceID);
        if (!object)
        {
            const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
            object = hooks.readObjectThreaded ? hooks.readObjectThreaded(instanceID) : nullptr;
        }
    }
    else
        object = PPtrDereference(instanceID);
    return object ? Scripting::GetOrCreateManagedWrapper(object) : nullptr;
}

ScriptingObject* ScriptingWrapperForField(int instanceID, const TransferCommandData& data, uint32_t transferFlags)
{
    ScriptingObject* wrapper = ScriptingWrapperForInstanceID(instanceID, data.elementClass, transferFlags);
    if (!wrapper || !data.elementClass)
        return wrapper;
    ScriptingClass* actual = Scripting::GetObjectClass(wrapper);
    if (actual == data.elementClass || Scripting::IsSubclassOf(actual, data.elementClass))
        return wrapper;
    NORVO_WARNING(Format("The object of class '%s' referenced by the field '%s' is not a '%s'; the field is set to "
                         "null.",
                         Scripting::GetClassName(actual), data.name, Scripting::GetClassName(data.elementClass)));
    return nullptr;
}

ScriptingObject* NewDefaultConstructedObject(ScriptingClass* klass)
{
    ScriptingObject* object = Scripting::NewObject(klass);
    if (!object)
        return nullptr;
    if (Scripting::IsCurrentThreadAttached())
        Scripting::RunDefaultConstructorLogged(object);
    else
        Scripting::ReportThreadNotAttached();
    return object;
}

ScriptingObject* LoadOrCreateFieldObject(void* fieldAddress, ScriptingClass* klass, bool store)
{
    ScriptingObject** slot = static_cast<ScriptingObject**>(fieldAddress);
    if (ScriptingObject* existing = *slot)
        return existing;
    ScriptingObject* created = NewDefaultConstructedObject(klass);
    if (store)
        *slot = created;
    return created;
}

CommandCursor TakeSubCommands(const TransferCommandData& data, CommandExecutionContext& context)
{
    CommandCursor& outer = *context.cursor;
    CommandCursor sub;
    sub.first = outer.current;
    sub.current = outer.current;
    sub.end = outer.current + data.subCommandCount;
    sub.remaining = static_cast<size_t>(data.subCommandCount);
    outer.current = sub.end;
    outer.remaining = static_cast<size_t>(outer.end - outer.current);
    return sub;
}

void RunSubCommands(const TransferCommandData& data, CommandExecutionContext& context, uint8_t baseIsObject, void* base,
                    ScriptingClass* klass)
{
    CommandCursor sub = TakeSubCommands(data, context);
    RunNestedCommands(sub, context.transfer, baseIsObject, base, klass);
}

int32_t ReadScriptElementCount(StreamedBinaryRead& transfer, size_t minimumElementBytes)
{
    int32_t count = 0;
    transfer.TransferBasicData(count);
    if (count == 0)
        return 0;
    CachedReader& cache = transfer.GetCachedReader();
    uint64_t needed =
        static_cast<uint64_t>(static_cast<uint32_t>(count)) * (minimumElementBytes ? minimumElementBytes : 1);
    // Elements that take no bytes cannot run past the data; only the memory they need bounds them.
    const int32_t kMaxBytelessElements = 1 << 20;
    if (count > 0 &&
        (needed <= cache.GetBytesLeftInRange() || (minimumElementBytes == 0 && count <= kMaxBytelessElements)))
        return count;
    cache.CheckReadRange(cache.GetPosition(), needed);
    return 0;
}
