#pragma once
// Turns the fields of a script class into transfer commands (field acceptance, kind selection, nested
// classes, arrays and lists, serialization callbacks). Each visitor supplies its callbacks in a table.
#include "Runtime/Mono/Serialization/ScriptFieldKind.h"
#include "Runtime/Mono/Serialization/TransferCommand.h"

struct WellKnownScriptingClasses;

struct CommandCallbackTable
{
    TransferCommandCallback kinds[kFieldKindCount]; // single fields; null where the visitor has none
    ArrayElementCallback elements[kFieldKindCount]; // array and list elements
    TransferCommandCallback nestedClass;            // a serializable class or structure field
    TransferCommandCallback array;                  // every array and list field
    ArrayElementCallback arrayOfClasses;            // elements that are serializable classes
    TransferCommandCallback serializationCallback;
};

template <class Visitor> const CommandCallbackTable& GetScriptCommandCallbacks();

struct CommandBuildContext
{
    ScriptingClass* klass = nullptr;
    ScriptingClass* startClass = nullptr;
    const WellKnownScriptingClasses* known = nullptr;
    const CommandCallbackTable* callbacks = nullptr;
    int depth = 0;
    TransferCommandKey key;
};

// Appends the commands of the class (base classes first) to the list.
void BuildTransferCommands(const CommandBuildContext& context, TransferCommandList& list, bool isBaseClass);
// Builds the list of the key for a class; depth 0.
void BuildScriptCommandList(ScriptingClass* klass, TransferCommandKey key, TransferCommandList& list);

bool IsArrayOrList(ScriptingClass* klass);
bool IsSerializableScriptClass(ScriptingClass* klass);
