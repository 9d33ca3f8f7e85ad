// Fields and arrays of the managed classes that are serialized as their native value: AnimationCurve,
// Gradient, RectOffset and GUIStyle. The value is copied between the managed instance's native record
// and a temporary that goes through the native transfer.
#include <type_traits>
#include <vector>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Mono/Serialization/ScriptCommandExecutors.h"
#include "Runtime/Mono/Serialization/ScriptFieldAccess.h"
#include "Runtime/Mono/Serialization/TransferVisitorKinds.h"
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{

// Gives the templates below one name for fetching the native record. The general form has no body,
// so a class without a specialization can't be used by mistake.
template <class N> N* NativeOf(ScriptingObject* instance);
template <> AnimationCurve* NativeOf<AnimationCurve>(ScriptingObject* instance)
{
    return GetNativeAnimationCurve(instance);
}
template <> Gradient* NativeOf<Gradient>(ScriptingObject* instance)
{
    return GetNativeGradient(instance);
}
template <> RectOffset* NativeOf<RectOffset>(ScriptingObject* instance)
{
    return GetNativeRectOffset(instance);
}
template <> GUIStyle* NativeOf<GUIStyle>(ScriptingObject* instance)
{
    return GetNativeGUIStyle(instance);
}

// GUIStyle differs from the other three in two ways: it holds references that a remap must visit,
// and its managed side is told after a new value arrives.
template <class N> constexpr bool kIsStyle = std::is_same<N, GUIStyle>::value;

// Overwrites the native record of an existing instance and leaves the instance itself in place.
// Without a native record the value is dropped.
template <class N> void CopyIn(ScriptingObject* instance, const N& value)
{
    if (N* native = NativeOf<N>(instance))
        *native = value;
    // Must come after the copy, so that the managed code sees the new value.
    if constexpr (kIsStyle<N>)
        InvokeInternalOnAfterDeserialize(instance);
}

// Hides the one exception among the four classes: a curve is read through its own TransferRead,
// which takes no name.
template <class N, class V> void TransferNative(V& transfer, N& value, const char* name)
{
    if constexpr (kIsRead<V> && std::is_same<N, AnimationCurve>::value)
        value.TransferRead(transfer);
    else
        transfer.Transfer(value, name);
}

// Handles a single field. The object's native record is not passed to the transfer directly; a
// local value stands between them in both directions.
template <class V, class N> void TransferBuiltinField(const TransferCommandData& data, CommandExecutionContext& context)
{
    V& transfer = context.Transfer<V>();
    N value;
    if constexpr (kIsTypeTree<V>)
    {
        transfer.Transfer(value, data.name, data.metaFlags);
        return;
    }
    else
    {
        // Never transferred as null: a default instance takes the field first.
        ScriptingObject*& field = ScriptFieldRef<ScriptingObject*>(data, context);
        // `field` is a reference into the object, so the new instance stays there, even when the
        // transfer is a write.
        if (!field)
            field = NewDefaultConstructedObject(data.fieldClass);
        if constexpr (kIsRead<V>)
        {
            // The value is read completely before CopyIn, so the native record receives it in one
            // assignment.
            TransferNative(transfer, value, data.name);
            CopyIn(field, value);
        }
        else
        {
            // An instance without a native record is transferred as a default value.
            if (const N* native = NativeOf<N>(field))
                value = *native;
            if constexpr (kIsWrite<V>)
                transfer.Transfer(value, data.name);
            else if constexpr (kIsStyle<N>)
            {
                // The remap visits the references directly and opens no field, so the field's
                // flags are pushed by hand and popped under the same condition.
                if (data.metaFlags)
                    transfer.PushMetaFlag(data.metaFlags);
                RemapGUIStyleReferences(value, transfer);
                if (data.metaFlags)
                    transfer.PopMetaFlag();
                // Puts the remapped references back into the instance; for a style this also runs
                // the after-deserialize step.
                CopyIn(field, value);
            }
        }
    }
}

// The array form of TransferBuiltinField, working on the slot from TransferArrayField. A new array
// put in the slot here is stored in the field by that caller.
template <class V, class N>
void TransferBuiltinElements(const TransferCommandData& data, CommandExecutionContext& context, ManagedArraySlot& slot)
{
    V& transfer = context.Transfer<V>();
    if constexpr (kIsTypeTree<V>)
    {
        int32_t size = 0;
        transfer.BeginField(data.name, "vector", nullptr, data.metaFlags);
        transfer.BeginArray("Array", "Array", &size, kNoTransferMetaFlags);
        N element;
        transfer.Transfer(element, "data");
        transfer.EndArray();
        transfer.EndField();
        return;
    }
    else
    {
        TempVector<N> values;
        if constexpr (kIsRead<V>)
        {
            values.resize(
                static_cast<size_t>(ReadScriptElementCount(transfer, SerializeTraits<N>::kMinimumStreamBytes)));
            for (N& value : values)
                TransferNative(transfer, value, "data");
            // An array of the right count is kept, so its instances are filled again rather than
            // replaced.
            if (slot.count != static_cast<int>(values.size()) || !slot.array)
            {
                // These classes are held by reference, so an element takes the size of a pointer.
                slot.array = Scripting::CreateArray(data.elementClass, sizeof(void*), values.size());
                slot.count = static_cast<int>(values.size());
            }
        }
        else
        {
            // Null elements stay default values on the way out.
            values.resize(static_cast<size_t>(slot.count));
            for (size_t i = 0; i < values.size(); ++i)
                if (const N* native = NativeOf<N>(Scripting::GetArrayObjectElement(slot.array, i)))
                    values[i] = *native;
            if constexpr (kIsWrite<V>)
            {
                int32_t count = slot.count;
                transfer.TransferBasicData(count);
                for (N& value : values)
                    transfer.Transfer(value, "data");
                // A write ends before the loop that creates instances, so null elements stay null
                // in the managed array. A null single field, by contrast, is filled even on a
                // write.
                return;
            }
            else if constexpr (kIsStyle<N>)
            {
                if (data.metaFlags)
                    transfer.PushMetaFlag(data.metaFlags);
                for (N& value : values)
                    RemapGUIStyleReferences(value, transfer);
                if (data.metaFlags)
                    transfer.PopMetaFlag();
            }
        }
        // Copying in creates the instances of null elements.
        for (size_t i = 0; i < values.size(); ++i)
        {
            // After a resize all elements are null, so this creates every instance; in a kept
            // array it fills just the gaps.
            ScriptingObject* element = Scripting::GetArrayObjectElement(slot.array, i);
            if (!element)
            {
                element = NewDefaultConstructedObject(data.elementClass);
                Scripting::SetArrayObjectElement(slot.array, i, element);
            }
            CopyIn(element, values[i]);
        }
    }
}
} // namespace

// `kinds` serves single fields and `elements` serves arrays and lists. Both need an entry, or one
// of the two forms would be dropped when commands are built.
template <class V> void FillScriptBuiltinCallbacks(CommandCallbackTable& table)
{
    table.kinds[kFieldKindGUIStyle] = &TransferBuiltinField<V, GUIStyle>;
    table.elements[kFieldKindGUIStyle] = &TransferBuiltinElements<V, GUIStyle>;
    // The other three have no remap step in the templates above, so a remap gets no entry for them
    // here.
    if constexpr (!kIsRemap<V>)
    {
        table.kinds[kFieldKindAnimationCurve] = &TransferBuiltinField<V, AnimationCurve>;
        table.kinds[kFieldKindGradient] = &TransferBuiltinField<V, Gradient>;
        table.kinds[kFieldKindRectOffset] = &TransferBuiltinField<V, RectOffset>;
        table.elements[kFieldKindAnimationCurve] = &TransferBuiltinElements<V, AnimationCurve>;
        table.elements[kFieldKindGradient] = &TransferBuiltinElements<V, Gradient>;
        table.elements[kFieldKindRectOffset] = &TransferBuiltinElements<V, RectOffset>;
    }
}

template void FillScriptBuiltinCallbacks<StreamedBinaryRead>(CommandCallbackTable&);
template void FillScriptBuiltinCallbacks<StreamedBinaryWrite>(CommandCallbackTable&);
template void FillScriptBuiltinCallbacks<TypeTreeTransfer>(CommandCallbackTable&);
template void FillScriptBuiltinCallbacks<RemapPPtrTransfer>(CommandCallbackTable&);
