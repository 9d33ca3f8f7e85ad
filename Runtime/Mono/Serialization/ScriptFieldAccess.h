#pragma once
// Helpers shared by the executors of script field commands (private to the serialization folder).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Mono/Serialization/ScriptFieldKind.h"
#include "Runtime/Mono/Serialization/TransferCommand.h"
#include "Runtime/Objects/Serialize/LabelAllocator.h"

class StreamedBinaryRead;

typedef std::basic_string<char, std::char_traits<char>, LabelAllocator<char, kMemTempAlloc>> ScriptTempString;

// The field's memory: base + offset, less the object header when the base is raw value data; null
// when there is no base.
inline void* ScriptFieldAddress(const TransferCommandData& data, const CommandExecutionContext& context)
{
    if (!context.base)
        return nullptr;
    return static_cast<uint8_t*>(context.base) + data.offset - (context.baseIsObject ? 0 : kScriptObjectHeaderSize);
}

template <class T> T& ScriptFieldRef(const TransferCommandData& data, const CommandExecutionContext& context)
{
    return *static_cast<T*>(ScriptFieldAddress(data, context));
}

// The managed wrapper of the engine object with the id, loading it when needed; null for 0 or a missing
// object. With kThreadedSerialization the look-up takes the object-map lock and loads for this thread.
ScriptingObject* ScriptingWrapperForInstanceID(int instanceID, ScriptingClass* klass, uint32_t transferFlags);
// The same, but null with a warning when the object's managed class does not fit the field's class.
ScriptingObject* ScriptingWrapperForField(int instanceID, const TransferCommandData& data, uint32_t transferFlags);

// A new object of the class with its parameterless constructor run (an exception is logged).
ScriptingObject* NewDefaultConstructedObject(ScriptingClass* klass);
// The object referenced by a class-typed field, created (and stored when asked) when it is null.
ScriptingObject* LoadOrCreateFieldObject(void* fieldAddress, ScriptingClass* klass, bool store);

// Moves the context's cursor past the command's sub-commands and runs them with the new base.
void RunSubCommands(const TransferCommandData& data, CommandExecutionContext& context, uint8_t baseIsObject, void* base,
                    ScriptingClass* klass);
// Takes a sub-cursor over the command's sub-commands and moves the context's cursor past them.
CommandCursor TakeSubCommands(const TransferCommandData& data, CommandExecutionContext& context);

// Reads an element count. A negative count or one whose elements cannot fit in the bytes left is
// reported as corrupt data and read as 0. `minimumElementBytes` 0: the elements take no bytes (classes
// without serialized fields), so counts up to a fixed limit pass whatever is left.
int32_t ReadScriptElementCount(StreamedBinaryRead& transfer, size_t minimumElementBytes);
