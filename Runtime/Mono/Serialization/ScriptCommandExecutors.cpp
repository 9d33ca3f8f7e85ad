#include "Runtime/Mono/Serialization/ScriptCommandExecutors.h"

#include <cstring>
#include <type_traits>

#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/ScriptFieldAccess.h"
#include "Runtime/Mono/Serialization/ScriptValueLayouts.h"
#include "Runtime/Mono/Serialization/TransferVisitorKinds.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{
// Values whose managed memory is the native value: moved in place; the type tree uses a temporary.
template <class V, class T, bool kAlign>
void TransferValueField(const TransferCommandData& data, CommandExecutionContext& context)
{
    V& transfer = context.Transfer<V>();
    if constexpr (kIsTypeTree<V>)
    {
        T temporary{};
        transfer.Transfer(temporary, data.name, data.metaFlags);
    }
    else
        transfer.Transfer(ScriptFieldRef<T>(data, context), data.name, data.metaFlags);
    if (kAlign)
        transfer.Align();
}

template <class V> void TransferStringField(const TransferCommandData& data, CommandExecutionContext& context)
{
    V& transfer = context.Transfer<V>();
    ScriptTempString text;
    if constexpr (kIsRead<V>)
    {
        transfer.Transfer(text, data.name);
        ScriptFieldRef<ScriptingString*>(data, context) = Scripting::StringToManaged(text.c_str());
    }
    else if constexpr (kIsWrite<V>)
    {
        std::string managed = Scripting::ManagedStringToStdString(ScriptFieldRef<ScriptingString*>(data, context));
        text.assign(managed.c_str()); // up to the first NUL
        transfer.Transfer(text, data.name);
    }
    else
        transfer.Transfer(text, data.name, data.metaFlags);
}

template <class V> void TransferReferenceField(const TransferCommandData& data, CommandExecutionContext& context)
{
    V& transfer = context.Transfer<V>();
    if constexpr (kIsTypeTree<V>)
    {
        std::string typeName;
        MakeScriptPPtrTypeName(typeName, data.fieldClass);
        int32_t instanceID = 0;
        transfer.BeginField(data.name, typeName.c_str(), nullptr, data.metaFlags);
        transfer.TransferReferenceID(instanceID);
        transfer.EndField();
    }
    else
    {
        ScriptingObject*& field = ScriptFieldRef<ScriptingObject*>(data, context);
        int32_t instanceID = 0;
        if constexpr (!kIsRead<V>)
            instanceID = field ? Scripting::GetManagedInstanceID(field) : 0;
        if constexpr (kIsRemap<V>)
        {
            if (data.metaFlags)
                transfer.PushMetaFlag(data.metaFlags);
            transfer.TransferReferenceID(instanceID);
            if (data.metaFlags)
                transfer.PopMetaFlag();
        }
        else
            transfer.TransferReferenceID(instanceID);
        if constexpr (!kIsWrite<V>)
            field = ScriptingWrapperForField(instanceID, data, transfer.GetFlags());
    }
}

template <class V> void TransferNestedField(const TransferCommandData& data, CommandExecutionContext& context)
{
    V& transfer = context.Transfer<V>();
    uint8_t isObject = 1;
    void* base = nullptr;
    if (data.typeCode == kFieldTypeValueType)
    {
        isObject = 0;
        base = ScriptFieldAddress(data, context);
    }
    else if (context.base)
        base = LoadOrCreateFieldObject(ScriptFieldAddress(data, context), data.fieldClass, true);
    else
        base = Scripting::NewObject(data.fieldClass);

    if constexpr (kIsTypeTree<V>)
        transfer.BeginField(data.name, data.typeName, nullptr, data.metaFlags);
    if constexpr (kIsRemap<V>)
    {
        if (data.metaFlags)
            transfer.PushMetaFlag(data.metaFlags);
    }
    RunSubCommands(data, context, isObject, base, data.fieldClass);
    if constexpr (kIsRemap<V>)
    {
        if (data.metaFlags)
            transfer.PopMetaFlag();
    }
    if constexpr (kIsTypeTree<V>)
        transfer.EndField();
}

template <class V> void RunSerializationCallback(const TransferCommandData& data, CommandExecutionContext& context)
{
    bool invoke = false;
    if constexpr (kIsRead<V>)
        invoke = data.isAfterCallback;
    else if constexpr (kIsWrite<V>)
        invoke = data.isBeforeCallback;
    else if constexpr (kIsRemap<V>)
        invoke = data.isBeforeCallback || (data.isAfterCallback && context.Transfer<V>().StoresReferences());
    // Only objects: a structure's callbacks would need the value boxed and copied back.
    if (!invoke || !context.base || !context.baseIsObject)
        return;
    ScriptingInvocationNoArgs invocation(data.method, data.methodIsInstance != 0);
    invocation.object = static_cast<ScriptingObject*>(context.base);
    ScriptingObject* exception = nullptr; // logged by the invocation
    invocation.Invoke(&exception);
}

template <class V> CommandCallbackTable MakeCallbackTable()
{
    CommandCallbackTable table{};
    if constexpr (!kIsRemap<V>)
    {
        table.kinds[kFieldKindUInt8] = &TransferValueField<V, uint8_t, true>;
        table.kinds[kFieldKindSInt8] = &TransferValueField<V, int8_t, true>;
        table.kinds[kFieldKindUInt16] = &TransferValueField<V, uint16_t, true>;
        table.kinds[kFieldKindSInt16] = &TransferValueField<V, int16_t, true>;
        table.kinds[kFieldKindInt] = &TransferValueField<V, int32_t, false>;
        table.kinds[kFieldKindUnsignedInt] = &TransferValueField<V, uint32_t, false>;
        table.kinds[kFieldKindSInt64] = &TransferValueField<V, int64_t, false>;
        table.kinds[kFieldKindUInt64] = &TransferValueField<V, uint64_t, false>;
        table.kinds[kFieldKindFloat] = &TransferValueField<V, float, false>;
        table.kinds[kFieldKindDouble] = &TransferValueField<V, double, false>;
        table.kinds[kFieldKindString] = &TransferStringField<V>;
        table.kinds[kFieldKindVector2] = &TransferValueField<V, Vector2f, false>;
        table.kinds[kFieldKindVector3] = &TransferValueField<V, Vector3f, false>;
        table.kinds[kFieldKindVector4] = &TransferValueField<V, Vector4f, false>;
        table.kinds[kFieldKindQuaternion] = &TransferValueField<V, Quaternionf, false>;
        table.kinds[kFieldKindRect] = &TransferValueField<V, ScriptRect, false>;
        table.kinds[kFieldKindMatrix4x4] = &TransferValueField<V, Matrix4x4f, false>;
        table.kinds[kFieldKindBounds] = &TransferValueField<V, ScriptAABB, false>;
        table.kinds[kFieldKindColor] = &TransferValueField<V, ColorRGBAf, false>;
        table.kinds[kFieldKindColor32] = &TransferValueField<V, ScriptColor32, false>;
        table.kinds[kFieldKindLayerMask] = &TransferValueField<V, ScriptBitField, false>;
    }
    table.kinds[kFieldKindObjectReference] = &TransferReferenceField<V>;
    table.nestedClass = &TransferNestedField<V>;
    table.serializationCallback = &RunSerializationCallback<V>;
    FillScriptArrayCallbacks<V>(table);
    FillScriptBuiltinCallbacks<V>(table);
    return table;
}
} // namespace

template <class Visitor> const CommandCallbackTable& GetScriptCommandCallbacks()
{
    static const CommandCallbackTable table = MakeCallbackTable<Visitor>();
    return table;
}

template const CommandCallbackTable& GetScriptCommandCallbacks<StreamedBinaryRead>();
template const CommandCallbackTable& GetScriptCommandCallbacks<StreamedBinaryWrite>();
template const CommandCallbackTable& GetScriptCommandCallbacks<TypeTreeTransfer>();
template const CommandCallbackTable& GetScriptCommandCallbacks<RemapPPtrTransfer>();
