/*
 * Turns a managed class into a flat list of transfer commands that executors later run against its
 * instances. BuildScriptCommandList picks the callback table for the transfer kind, and
 * BuildTransferCommands then walks the class from its base down, filters the fields and has a
 * command made for each one kept. A field of a serializable class or struct recurses: its commands
 * go right behind the parent command, which records how many there are. That order and count are
 * what let the executors find the nested part, so commands can't be moved or inserted singly. A
 * depth limit ends classes that contain each other.
 */
#include "Runtime/Mono/Serialization/ScriptCommandBuilder.h"

#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Objects/Serialize/LabelAllocator.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{
// The bits of the CLI metadata. Field and class flags share values: 0x20 is read-only on a field
// but interface on a class, so each constant must be tested against its own kind of flags.
enum : unsigned
{
    kFieldStatic = 0x10,
    kFieldInitOnly = 0x20,
    kFieldNotSerialized = 0x80,
    kClassInterface = 0x20,
    kClassAbstract = 0x80,
    kClassSerializable = 0x2000,
};

// From this depth on, class, array and list fields are dropped. Structs still pass, because a
// struct can't contain itself without one of those in between.
const int kMaxSerializationDepth = 8;

// What the runtime tells about one field, gathered once and passed through the filter to the
// command generators.
struct ScriptFieldInfo
{
    ScriptingField* field = nullptr;
    ScriptingClass* klass = nullptr;
    ScriptingType* type = nullptr;
    int typeCode = 0;
    unsigned attributes = 0;
    const char* name = nullptr;
    // Filled in by ShouldSerializeScriptField, so the generators must run after it.
    uint32_t metaFlags = 0;
    int depth = 0;
};

// Gives 0 for a null class, so callers can compare the result without a null check.
int TypeCodeOfClass(ScriptingClass* klass)
{
    return klass ? Scripting::GetTypeEnum(mono_class_get_type(klass)) : 0;
}

// For List<int> this is the class int[]. When the first lookup gives no field, or one that isn't
// an array, the field is looked up by name.
ScriptingClass* ListItemsArrayClass(ScriptingClass* listClass)
{
    ScriptingField* items = Scripting::GetListItemsField(listClass);
    if (!items || Scripting::GetTypeEnum(Scripting::GetFieldType(items)) != kFieldTypeSZArray)
        items = Scripting::GetFieldByName(listClass, "_items");
    return items ? Scripting::GetClassFromType(Scripting::GetFieldType(items)) : nullptr;
}

// The element class of an array class or of a list class.
ScriptingClass* ElementClassOf(ScriptingClass* klass)
{
    if (TypeCodeOfClass(klass) == kFieldTypeSZArray)
        return Scripting::GetArrayElementClass(klass);
    ScriptingClass* items = ListItemsArrayClass(klass);
    return items ? Scripting::GetArrayElementClass(items) : nullptr;
}

// A field of one of these types is skipped, even when it is public or carries an attribute.
bool IsRefusedNumberType(int typeCode)
{
    switch (typeCode)
    {
    case kFieldTypeChar:
    case kFieldTypeInt16:
    case kFieldTypeUInt16:
    case kFieldTypeUInt32:
    case kFieldTypeInt64:
    case kFieldTypeUInt64:
        return true;
    default:
        return false;
    }
}

void ReportDepthLimit(ScriptingClass* declaringClass)
{
    const char* nameSpace = Scripting::GetClassNamespace(declaringClass);
    const char* name = Scripting::GetClassName(declaringClass);
    // A class Item in namespace Game is reported as "Game::Item", one without a namespace as
    // "Item".
    std::string qualified = nameSpace && *nameSpace ? Format("%s::%s", nameSpace, name) : std::string(name);
    int context = 0;
    // The script lookup is done on the main thread alone; on other threads the message goes out
    // with context 0.
    if (IsMainThread())
    {
        if (ScriptingAssemblies* assemblies = GetScriptingAssemblies())
            context = assemblies->FindScriptInstanceIDForClass(declaringClass);
    }
    NORVO_ERROR_OBJECT(Format("Serialization depth limit exceeded at '%s'. There may be an object composition cycle in "
                              "one or more of your serialized classes.",
                              qualified.c_str()),
                       context);
}

// Decides whether a field gets a command. The refusals come first, so no access level or attribute
// can bring back a field that one of them drops.
bool ShouldSerializeScriptField(TransferCommandList& list, ScriptingClass* declaringClass, ScriptFieldInfo& info,
                                const WellKnownScriptingClasses& known)
{
    info.metaFlags = kSimpleEditorMask;
    if (info.attributes & (kFieldStatic | kFieldInitOnly | kFieldNotSerialized))
        return false;
    if (IsRefusedNumberType(info.typeCode))
        return false;
    // An array is judged by its element type, so long[] is refused just as long is.
    if (info.typeCode == kFieldTypeSZArray && IsRefusedNumberType(TypeCodeOfClass(ElementClassOf(info.klass))))
        return false;
    if (info.typeCode == kFieldTypeClass)
    {
        if (known.System_MulticastDelegate && Scripting::IsSubclassOf(info.klass, known.System_MulticastDelegate))
            return false;
        // A class Node with a field of type Node would recurse until the depth limit. Classes
        // derived from the known Object class are exempt, since a field of that type is a
        // reference to another object.
        if (info.klass == declaringClass && !(known.Object && Scripting::IsSubclassOf(declaringClass, known.Object)))
            return false;
    }
    if (info.depth >= kMaxSerializationDepth && (info.typeCode == kFieldTypeClass || IsArrayOrList(info.klass)))
    {
        // The flag lives in the list, so several fields past the limit give one message.
        if (!list.depthReported)
        {
            ReportDepthLimit(declaringClass);
            list.depthReported = true;
        }
        return false;
    }
    if (std::strchr(info.name, '.'))
        return false;
    // A public field needs nothing more. Any other needs the attribute on its declaring class,
    // which covers all its fields, or on the field itself.
    if (Scripting::IsPublicAccess(info.attributes))
        return true;
    if (known.SerializePrivateVariables &&
        Scripting::ClassHasAttribute(declaringClass, known.SerializePrivateVariables))
        return true;
    return known.SerializeField && Scripting::FieldHasAttribute(declaringClass, info.field, known.SerializeField);
}

void FillFieldCommandData(TransferCommandData& data, const ScriptFieldInfo& info)
{
    data.field = info.field;
    data.name = info.name;
    data.typeName = info.klass ? Scripting::GetClassName(info.klass) : "";
    data.fieldClass = info.klass;
    data.typeCode = info.typeCode;
    data.offset = Scripting::GetFieldOffset(info.field);
}

void ReportUnsupportedEnum(ScriptingField* field)
{
    std::string message;
    Scripting::FormatUnsupportedEnumMessage(message, field);
    ReportLogMessage(message.c_str(), 0, "", 190, kLogModeError);
}

// Adds the call made before serialization or after deserialization, if the class implements the
// callback interface.
void AddSerializationCallbackCommand(const CommandBuildContext& context, TransferCommandList& list, bool before)
{
    const WellKnownScriptingClasses& known = *context.known;
    if (!known.ISerializationCallbackReceiver ||
        !Scripting::IsSubclassOf(context.klass, known.ISerializationCallbackReceiver))
        return;
    const ScriptingMethod& declared = before ? known.ISerializationCallbackReceiver_OnBeforeSerialize
                                             : known.ISerializationCallbackReceiver_OnAfterDeserialize;
    if (declared.IsNull())
        return;
    // The interface method has to be resolved to the class's own implementation, and that lookup
    // works on an instance, so one is made just for it.
    ScriptingObject* probe = Scripting::NewObject(context.klass);
    ScriptingMethod resolved = probe ? Scripting::GetVirtualMethod(probe, declared.method) : ScriptingMethod();
    if (resolved.IsNull())
        return;
    TransferCommand command;
    command.callback = context.callbacks->serializationCallback;
    command.data.method = resolved.method;
    command.data.methodIsInstance = resolved.isInstance;
    command.data.isBeforeCallback = before ? 1 : 0;
    command.data.isAfterCallback = before ? 0 : 1;
    // A transfer kind whose table has no such callback gets no command.
    if (command.callback)
        list.Append(command);
}

// Makes one command with two callbacks: `callback` handles the field as a whole, and
// `elementCallback` handles what is inside the array.
void GenerateArrayCommand(const CommandBuildContext& context, TransferCommandList& list, const ScriptFieldInfo& info)
{
    ScriptingClass* elementClass = ElementClassOf(info.klass);
    if (!elementClass)
        return;
    int elementCode = TypeCodeOfClass(elementClass);
    TransferCommand command;
    FillFieldCommandData(command.data, info);
    command.data.metaFlags = info.metaFlags;
    command.data.elementClass = elementClass;
    command.data.elementTypeCode = elementCode;
    command.callback = context.callbacks->array;
    // The executor reaches a list's array and size by adding these offsets to the list's address.
    // If either field is missing the whole field is skipped.
    if (Scripting::IsListOfT(info.klass))
    {
        ScriptingField* items = Scripting::GetListItemsField(info.klass);
        if (!items || Scripting::GetTypeEnum(Scripting::GetFieldType(items)) != kFieldTypeSZArray)
            items = Scripting::GetFieldByName(info.klass, "_items");
        ScriptingField* size = Scripting::GetFieldByName(info.klass, "_size");
        if (!items || !size)
            return;
        command.data.listItemsOffset = Scripting::GetFieldOffset(items);
        command.data.listSizeOffset = Scripting::GetFieldOffset(size);
    }

    ScriptFieldKindInfo kind = SelectScriptFieldKind(elementClass, elementCode, *context.known);
    if (kind.unsupportedEnum)
    {
        ReportUnsupportedEnum(info.field);
        return;
    }
    if (kind.kind != kFieldKindNone)
    {
        ArrayElementCallback element = context.callbacks->elements[kind.kind];
        // A null entry means this transfer has nothing to do for the kind. A references-only list
        // also drops kinds that can't hold a reference.
        if (!element || (context.key.referencesOnly && !kind.holdsReferences))
            return;
        if (kind.isBoolean)
            command.data.metaFlags |= kScriptBooleanMetaFlag;
        command.data.elementCallback = element;
        list.Append(command);
        return;
    }
    if ((elementCode == kFieldTypeValueType || elementCode == kFieldTypeClass) &&
        IsSerializableScriptClass(elementClass))
    {
        // Each such array field starts with a clear depth flag, so it may report the limit once more.
        TransferCommandList elements(kMemTempAlloc);
        // The copy carries over the callbacks, key and known classes; just the class and the depth
        // change.
        CommandBuildContext nested = context;
        nested.klass = elementClass;
        nested.startClass = elementClass;
        nested.depth = info.depth + 1;
        // Passed as not a base class, so the element class gets its own serialization callbacks.
        BuildTransferCommands(nested, elements, false);
        // An element class with nothing to visit would cost a useless walk over the array in a
        // references-only run.
        if (context.key.referencesOnly && elements.Empty())
            return;
        command.data.elementClassName = Scripting::GetClassName(elementClass);
        command.data.elementCallback = context.callbacks->arrayOfClasses;
        // Counts the whole flattened block, deeper levels included: an int beside a nested class
        // of two ints gives 1 + 1 + 2 = 4.
        command.data.subCommandCount = static_cast<int>(elements.Size());
        // The array command must stand first, with its sub-commands right behind it.
        list.Append(command);
        list.Append(elements.Data(), elements.Size());
    }
}

// Handles a single field in the order array or list, known kind, serializable class. A field that
// fits none of these gets no command and no message.
void GenerateFieldCommand(const CommandBuildContext& context, TransferCommandList& list, ScriptFieldInfo& info)
{
    if (IsArrayOrList(info.klass))
    {
        GenerateArrayCommand(context, list, info);
        return;
    }
    TransferCommand command;
    FillFieldCommandData(command.data, info);
    command.data.metaFlags = info.metaFlags;
    // A single field has no elements, so these two repeat the field's own class and type code.
    command.data.elementClass = info.klass;
    command.data.elementTypeCode = info.typeCode;

    ScriptFieldKindInfo kind = SelectScriptFieldKind(info.klass, info.typeCode, *context.known);
    if (kind.unsupportedEnum)
    {
        ReportUnsupportedEnum(info.field);
        return;
    }
    if (kind.kind != kFieldKindNone)
    {
        command.callback = context.callbacks->kinds[kind.kind];
        if (!command.callback || (context.key.referencesOnly && !kind.holdsReferences))
            return;
        if (kind.isBoolean)
            command.data.metaFlags |= kScriptBooleanMetaFlag;
        list.Append(command);
        return;
    }
    if ((info.typeCode == kFieldTypeValueType || info.typeCode == kFieldTypeClass) &&
        IsSerializableScriptClass(info.klass))
    {
        // Built in a list of its own, because the parent command goes first and needs the final
        // count.
        TransferCommandList nestedList(kMemTempAlloc);
        // The flag is handed in and taken back below, so the depth message isn't repeated for
        // later fields at this level.
        nestedList.depthReported = list.depthReported;
        CommandBuildContext nested = context;
        nested.klass = info.klass;
        nested.startClass = info.klass;
        nested.depth = info.depth + 1;
        BuildTransferCommands(nested, nestedList, false);
        list.depthReported = nestedList.depthReported;
        // A nested class without references is left out altogether, its parent command included.
        if (context.key.referencesOnly && nestedList.Empty())
            return;
        command.callback = context.callbacks->nestedClass;
        command.data.subCommandCount = static_cast<int>(nestedList.Size());
        list.Append(command);
        list.Append(nestedList.Data(), nestedList.Size());
    }
}

// An unknown kind gives null, which makes BuildScriptCommandList return without adding anything.
const CommandCallbackTable* CallbacksForKey(TransferCommandKey key)
{
    switch (key.kind)
    {
    case kTransferKindRead:
        return &GetScriptCommandCallbacks<StreamedBinaryRead>();
    case kTransferKindWrite:
        return &GetScriptCommandCallbacks<StreamedBinaryWrite>();
    case kTransferKindTypeTree:
        return &GetScriptCommandCallbacks<TypeTreeTransfer>();
    case kTransferKindRemap:
        return &GetScriptCommandCallbacks<RemapPPtrTransfer>();
    default:
        return nullptr;
    }
}
} // namespace

bool IsArrayOrList(ScriptingClass* klass)
{
    // This type code covers one-dimensional arrays, so a field of type int[,] doesn't count as an
    // array here.
    return klass && (TypeCodeOfClass(klass) == kFieldTypeSZArray || Scripting::IsListOfT(klass));
}

// Tells whether a class or struct may be written field by field inside its owner. It must be
// marked serializable, and be neither abstract nor an interface, as its instances have to be
// created.
bool IsSerializableScriptClass(ScriptingClass* klass)
{
    if (!klass)
        return false;
    unsigned flags = Scripting::GetClassFlags(klass);
    if (!(flags & kClassSerializable) || (flags & (kClassAbstract | kClassInterface)))
        return false;
    int code = TypeCodeOfClass(klass);
    // An open type parameter such as T has no fields of its own to walk.
    if (code == kFieldTypeGenericParameter || code == kFieldTypeMethodGenericParameter)
        return false;
    ScriptingImage* image = Scripting::GetClassImage(klass);
    if (image == Scripting::GetCorlibImage())
        return false;
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    if (!assemblies)
        return false;
    int index = assemblies->GetAssemblyIndexFromImage(image);
    // Only assemblies listed after the engine's qualify, so an engine class is refused here even
    // when it is marked serializable.
    return index > ScriptingAssemblies::kEngineAssemblyIndex;
}

// Appends the commands of one class. For a class B derived from A, derived from MonoBehaviour, the
// order is: before-callback, fields of A, fields of B, after-callback.
void BuildTransferCommands(const CommandBuildContext& context, TransferCommandList& list, bool isBaseClass)
{
    const WellKnownScriptingClasses& known = *context.known;
    // Base classes are skipped here and at the end, so an inherited interface is called once per
    // object rather than once per level.
    if (!isBaseClass)
        AddSerializationCallbackCommand(context, list, true);

    ScriptingClass* parent = Scripting::GetParentClass(context.klass);
    // The walk up stops below the engine's script base classes and the root object class, so their
    // fields get no commands.
    if (parent && parent != known.MonoBehaviour && parent != known.ScriptableObject && parent != known.System_Object)
    {
        // startClass keeps the class the walk began with, while klass moves up to the parent.
        CommandBuildContext base = context;
        base.klass = parent;
        BuildTransferCommands(base, list, true);
    }

    // The inner block frees the ordinary vector before the loop, so during recursion each level
    // holds just its copy under the temporary label.
    std::vector<ScriptingField*, LabelAllocator<ScriptingField*, kMemTempAlloc>> fields;
    {
        std::vector<ScriptingField*> all;
        Scripting::GetFields(context.klass, all);
        fields.assign(all.begin(), all.end());
    }
    for (ScriptingField* field : fields)
    {
        ScriptFieldInfo info;
        info.field = field;
        info.type = Scripting::GetFieldType(field);
        info.klass = Scripting::GetClassFromType(info.type);
        info.typeCode = Scripting::GetTypeEnum(info.type);
        info.attributes = mono_field_get_flags(field);
        info.name = Scripting::GetFieldName(field);
        info.depth = context.depth;
        // The filter gets the class being walked, not the starting one, since attributes and the
        // self-reference test depend on where the field is declared.
        if (ShouldSerializeScriptField(list, context.klass, info, known))
            GenerateFieldCommand(context, list, info);
    }

    if (!isBaseClass)
        AddSerializationCallbackCommand(context, list, false);
}

// Entry point for a whole class. If the class, the assemblies or the callbacks are missing, the
// list stays as it was, and the caller can't tell this from a class that has nothing to serialize.
void BuildScriptCommandList(ScriptingClass* klass, TransferCommandKey key, TransferCommandList& list)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    const CommandCallbackTable* callbacks = CallbacksForKey(key);
    if (!klass || !assemblies || !callbacks)
        return;
    CommandBuildContext context;
    context.klass = klass;
    context.startClass = klass;
    context.known = &assemblies->GetWellKnown();
    context.callbacks = callbacks;
    context.key = key;
    BuildTransferCommands(context, list, false);
}
