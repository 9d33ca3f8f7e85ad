/*
 * Moves array and list fields of managed objects through the read, write, type tree and remap
 * transfers. TransferArrayField is the command for the whole field: it finds the array, passes it
 * as a slot (array and count) to the command's element callback, and stores the slot back when the
 * transfer calls for it. The element callbacks work on the slot alone and may put a new array in
 * it, so the field does not see a resized array until that last step. For a type tree there is no
 * object, and the callbacks describe one element instead. FillScriptArrayCallbacks enters these
 * functions in the table from which the command builder picks.
 */
#include <cstring>
#include <type_traits>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/ScriptCommandBuilder.h"
#include "Runtime/Mono/Serialization/ScriptCommandExecutors.h"
#include "Runtime/Mono/Serialization/ScriptFieldAccess.h"
#include "Runtime/Mono/Serialization/ScriptValueLayouts.h"
#include "Runtime/Mono/Serialization/TransferVisitorKinds.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{

// Where the element array of an array or list field lives, found each time the command runs.
class ScriptArrayAccessor
{
  public:
    // Resolves the addresses that Get and Set use. When the field or its list can't be reached,
    // m_ArrayField stays null, which makes Get return an unset slot and Set do nothing.
    void Init(const TransferCommandData& data, const CommandExecutionContext& context)
    {
        void* field = ScriptFieldAddress(data, context);
        if (!field)
            return;
        // An array field holds the array reference itself. m_ListSize stays null here, and that is
        // how Get and Set tell an array from a list.
        if (data.typeCode == kFieldTypeSZArray)
        {
            m_ArrayField = static_cast<ScriptingArray**>(field);
            return;
        }
        m_ListField = static_cast<ScriptingObject**>(field);
        // The list object is kept in m_List, and Set writes it to the field together with the new
        // array and size.
        m_List = LoadOrCreateFieldObject(field, data.fieldClass, false);
        if (!m_List)
            return;
        // The offsets of the list's items and size fields were found when the command was built,
        // so no lookup by name is needed here.
        uint8_t* list = reinterpret_cast<uint8_t*>(m_List);
        m_ArrayField = reinterpret_cast<ScriptingArray**>(list + data.listItemsOffset);
        m_ListSize = reinterpret_cast<int32_t*>(list + data.listSizeOffset);
    }

    // A missing array gives a default slot, whose count TransferArrayField tests as -1, so that
    // missing and empty stay distinct.
    ManagedArraySlot Get() const
    {
        ManagedArraySlot slot;
        if (!m_ArrayField || !*m_ArrayField)
            return slot;
        slot.array = *m_ArrayField;
        // A list's count is its size field, not the length of its array: a list of 3 items over an
        // array of 4 gives 3.
        slot.count = m_ListSize ? *m_ListSize : static_cast<int>(Scripting::GetArrayLength(slot.array));
        return slot;
    }

    // Stores the slot's array where Get found the old one.
    void Set(const ManagedArraySlot& slot) const
    {
        if (!m_ArrayField)
            return;
        *m_ArrayField = slot.array;
        // For a list the size must change along with the array, or the list would report elements
        // that its array doesn't have.
        if (m_ListSize)
        {
            *m_ListSize = slot.count;
            *m_ListField = m_List;
        }
    }

  private:
    // Address of the array reference: the field itself, or the items field inside the list.
    ScriptingArray** m_ArrayField = nullptr;
    ScriptingObject** m_ListField = nullptr;
    ScriptingObject* m_List = nullptr;
    // Null for a plain array, whose count comes from the array's own length.
    int32_t* m_ListSize = nullptr;
};

// The step from one element to the next inside the array: the value's size for a struct, a
// pointer's size for a class.
int ElementSizeOf(ScriptingClass* elementClass)
{
    return mono_class_array_element_size(elementClass);
}

// Replaces the slot's array with a new one of `count` elements when the counts differ.
void ResizeSlot(ManagedArraySlot& slot, ScriptingClass* elementClass, int count)
{
    // Keeping the array when the counts match also keeps its elements, so class instances are
    // reused. A list of 5 items over an array of 8 keeps that array for 5 elements; for 6 it gets
    // a new one of exactly 6.
    if (slot.count == count && slot.array)
        return;
    slot.array = Scripting::CreateArray(elementClass, ElementSizeOf(elementClass), static_cast<size_t>(count));
    slot.count = count;
}

// Runs one array or list field: load the slot, let the element callback work on it, store it if
// needed. The accessor holds raw addresses, so it is built anew for each run.
template <class V> void TransferArrayField(const TransferCommandData& data, CommandExecutionContext& context)
{
    ManagedArraySlot slot;
    if constexpr (kIsTypeTree<V>)
    {
        // A type tree describes the field without an object, so the callback gets an unset slot
        // and must not touch its array.
        data.elementCallback(data, context, slot);
        return;
    }
    else
    {
        ScriptArrayAccessor accessor;
        accessor.Init(data, context);
        slot = accessor.Get();
        // Write and remap work on an empty array in place of a missing one; it is stored only by a remap
        // with write-back.
        if (!kIsRead<V> && slot.count == -1)
        {
            // Without this the count of -1 would go into the stream or, cast to size_t, become a
            // huge resize. A read needs no such array, because its callback makes one from the
            // count in the stream.
            slot.array = Scripting::CreateArray(data.elementClass, ElementSizeOf(data.elementClass), 0);
            slot.count = 0;
        }
        // The slot is a local, so its address goes into a copy of the context and the caller's
        // context doesn't keep a pointer to it after the return.
        CommandExecutionContext elementContext = context;
        elementContext.arraySlot = &slot;
        data.elementCallback(data, elementContext, slot);
        bool store = false;
        // A read stores the slot because the callback may have replaced the array. A write leaves
        // `store` false, so the object keeps a null array as null.
        if constexpr (kIsRead<V>)
            store = true;
        else if constexpr (kIsRemap<V>)
            store = context.Transfer<V>().StoresReferences();
        if (store && slot.count != -1)
            accessor.Set(slot);
    }
}

// The "vector" / "Array" / "data" frame of an array form; `element` adds the "data" node.
template <class Element>
void EmitArrayTypeTree(TypeTreeTransfer& transfer, const TransferCommandData& data, size_t elementBytes,
                       bool alignAfterArray, Element element)
{
    int32_t size = 0;
    transfer.BeginField(data.name, "vector", nullptr, data.metaFlags);
    transfer.BeginArray("Array", "Array", &size, kNoTransferMetaFlags);
    element();
    transfer.EndArray();
    // This alignment comes before EndField and belongs to the array node; the one below comes
    // after the field is closed.
    if (alignAfterArray)
        transfer.Align();
    transfer.EndField();
    // The value executors call Align after elements of 1 or 2 bytes when they read and write, and
    // the tree has to describe that same layout.
    if (elementBytes <= 2)
        transfer.Align();
}

// Elements whose managed memory is the native value. Streams of plain values and float records are
// one block; kPerElement kinds (the matrix, stored by columns but streamed by rows) go one by one.
template <class V, class T, bool kPerElement>
void TransferValueElements(const TransferCommandData& data, CommandExecutionContext& context, ManagedArraySlot& slot)
{
    V& transfer = context.Transfer<V>();
    if constexpr (kIsTypeTree<V>)
    {
        bool isUInt8 = std::is_same<T, uint8_t>::value;
        EmitArrayTypeTree(transfer, data, sizeof(T), isUInt8,
                          [&]
                          {
                              T element{};
                              transfer.Transfer(element, "data");
                          });
    }
    else if constexpr (kIsRead<V>)
    {
        int32_t count = ReadScriptElementCount(transfer, sizeof(T));
        // Values are read into a native temporary first, so the managed array stays untouched
        // until the whole block has been read.
        TempVector<T> values(static_cast<size_t>(count));
        // One block copy works only if the stream has the machine's byte order. Otherwise each
        // value goes through the transfer, which can convert its numbers one at a time.
        if (!kPerElement && !transfer.ConvertEndianess())
        {
            if (count)
                transfer.ReadDirect(values.data(), values.size() * sizeof(T));
        }
        else
        {
            for (T& value : values)
                transfer.Transfer(value, "data");
        }
        // Three uint8 elements end at an odd offset, for example, and the next field starts after
        // the padding. The write branch pads under the same condition.
        if (sizeof(T) <= 2)
            transfer.Align();
        ResizeSlot(slot, data.elementClass, count);
        // An empty array has no element 0 to take the address of, so the copy is skipped.
        if (count)
            std::memcpy(Scripting::GetArrayElementPtr(slot.array, 0, sizeof(T)), values.data(),
                        values.size() * sizeof(T));
    }
    else if constexpr (kIsWrite<V>)
    {
        int32_t count = slot.count;
        transfer.TransferBasicData(count);
        // Points straight into the managed array, so a write needs no temporary copy. It is null
        // for an empty array, and neither branch below uses it then.
        T* elements = count ? static_cast<T*>(Scripting::GetArrayElementPtr(slot.array, 0, sizeof(T))) : nullptr;
        if (!kPerElement && !transfer.ConvertEndianess())
        {
            if (count)
                transfer.GetCachedWriter().Write(elements, static_cast<size_t>(count) * sizeof(T));
        }
        else
        {
            for (int32_t i = 0; i < count; ++i)
                transfer.Transfer(elements[i], "data");
        }
        if (sizeof(T) <= 2)
            transfer.Align();
    }
}

template <class V>
void TransferStringElements(const TransferCommandData& data, CommandExecutionContext& context, ManagedArraySlot& slot)
{
    V& transfer = context.Transfer<V>();
    if constexpr (kIsTypeTree<V>)
    {
        // The size of 4 keeps EmitArrayTypeTree from adding an Align after the field, since the
        // read and write branches here have none.
        EmitArrayTypeTree(transfer, data, 4, false,
                          [&]
                          {
                              ScriptTempString element;
                              transfer.Transfer(element, "data");
                          });
    }
    else if constexpr (kIsRead<V>)
    {
        int32_t count = ReadScriptElementCount(transfer, 4);
        // All strings are read as native text before the first managed string is made.
        TempVector<ScriptTempString> values(static_cast<size_t>(count));
        for (ScriptTempString& value : values)
            transfer.Transfer(value, "data");
        ResizeSlot(slot, data.elementClass, count);
        // Strings are not reused: each slot gets a newly made managed string, even when the array
        // itself was kept.
        for (int32_t i = 0; i < count; ++i)
            Scripting::SetArrayObjectElement(
                slot.array, static_cast<size_t>(i),
                reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(values[static_cast<size_t>(i)].c_str())));
    }
    else if constexpr (kIsWrite<V>)
    {
        int32_t count = slot.count;
        transfer.TransferBasicData(count);
        for (int32_t i = 0; i < count; ++i)
        {
            auto* element = reinterpret_cast<ScriptingString*>(
                Scripting::GetArrayObjectElement(slot.array, static_cast<size_t>(i)));
            std::string managed = Scripting::ManagedStringToStdString(element);
            ScriptTempString value(managed.c_str());
            transfer.Transfer(value, "data");
        }
    }
}

// Elements that refer to engine objects travel as instance ids. Read and remap end in the shared
// loop at the bottom, which turns ids back into managed wrappers; a write returns before it and
// leaves the array alone.
template <class V>
void TransferReferenceElements(const TransferCommandData& data, CommandExecutionContext& context,
                               ManagedArraySlot& slot)
{
    V& transfer = context.Transfer<V>();
    if constexpr (kIsTypeTree<V>)
    {
        std::string typeName;
        MakeScriptPPtrTypeName(typeName, data.elementClass);
        EmitArrayTypeTree(transfer, data, 8, false,
                          [&]
                          {
                              int32_t instanceID = 0;
                              transfer.BeginField("data", typeName.c_str(), nullptr, kNoTransferMetaFlags);
                              transfer.TransferReferenceID(instanceID);
                              transfer.EndField();
                          });
    }
    else
    {
        // Ids are collected in a native list, so remapping can change them in place before the
        // wrappers are made.
        TempVector<int32_t> ids;
        if constexpr (kIsRead<V>)
        {
            ids.resize(static_cast<size_t>(ReadScriptElementCount(transfer, 8)));
            for (int32_t& id : ids)
                transfer.TransferReferenceID(id);
            ResizeSlot(slot, data.elementClass, static_cast<int>(ids.size()));
        }
        else
        {
            ids.resize(static_cast<size_t>(slot.count));
            for (size_t i = 0; i < ids.size(); ++i)
            {
                ScriptingObject* element = Scripting::GetArrayObjectElement(slot.array, i);
                // A null element travels as id 0.
                ids[i] = element ? Scripting::GetManagedInstanceID(element) : 0;
            }
            if constexpr (kIsWrite<V>)
            {
                int32_t count = slot.count;
                transfer.TransferBasicData(count);
                for (int32_t& id : ids)
                    transfer.TransferReferenceID(id);
                return;
            }
            else
            {
                // Single ids carry no flags, so the field's flags are pushed around the whole
                // loop. The pop must use the same condition, or the flags would stay on for later
                // fields.
                if (data.metaFlags)
                    transfer.PushMetaFlag(data.metaFlags);
                for (int32_t& id : ids)
                    transfer.TransferReferenceID(id);
                if (data.metaFlags)
                    transfer.PopMetaFlag();
            }
        }
        for (size_t i = 0; i < ids.size(); ++i)
            Scripting::SetArrayObjectElement(slot.array, i,
                                             ScriptingWrapperForField(ids[i], data, transfer.GetFlags()));
    }
}

// 1 when an element's sub-commands move any bytes, else 0: only serialization callbacks and nested
// classes made of them, which write nothing.
template <class V> size_t ElementStreamBytes(const CommandCursor& sub)
{
    const CommandCallbackTable& callbacks = GetScriptCommandCallbacks<V>();
    // The commands of a nested class follow it in the same flat list, so skipping the nestedClass
    // command still examines what it holds. One int field is enough for 1; a class without fields
    // gives 0.
    for (const TransferCommand* command = sub.first; command < sub.end; ++command)
        if (command->callback != callbacks.serializationCallback && command->callback != callbacks.nestedClass)
            return 1;
    return 0;
}

// Runs the element class's own commands once per element. They were built a single time and stand
// right behind the array command.
template <class V>
void RunCommandsForArrayElements(const TransferCommandData& data, CommandExecutionContext& context,
                                 ManagedArraySlot& slot)
{
    V& transfer = context.Transfer<V>();
    // Taken before the count is known, so an empty array takes its sub-commands too; they belong
    // to the element, not to the object that holds the array.
    CommandCursor sub = TakeSubCommands(data, context);
    // Structs lie inside the array and are worked on in place, while classes are held by reference
    // and need an instance.
    bool isStruct = data.elementTypeCode == kFieldTypeValueType;
    if constexpr (kIsTypeTree<V>)
    {
        int32_t size = 0;
        transfer.BeginField(data.name, data.elementClassName, nullptr, data.metaFlags);
        transfer.BeginArray("Array", "Array", &size, kNoTransferMetaFlags);
        transfer.BeginField("data", "Generic Mono", nullptr, kNoTransferMetaFlags);
        // The commands run once to describe one element. A class element gets a fresh instance as
        // its base, a struct gets null.
        void* base = isStruct ? nullptr : Scripting::NewObject(data.elementClass);
        RunNestedCommands(sub, context.transfer, isStruct ? 0 : 1, base, data.elementClass);
        transfer.EndField();
        transfer.EndArray();
        transfer.EndField();
        return;
    }
    else
    {
        int32_t count = slot.count;
        if constexpr (kIsRead<V>)
        {
            count = ReadScriptElementCount(transfer, ElementStreamBytes<V>(sub));
            // With an equal count the old elements stay, and the commands below read into them.
            ResizeSlot(slot, data.elementClass, count);
        }
        else if constexpr (kIsWrite<V>)
            transfer.TransferBasicData(count);
        else
        {
            if (data.metaFlags)
                transfer.PushMetaFlag(data.metaFlags);
        }
        int elementSize = isStruct ? ElementSizeOf(data.elementClass) : static_cast<int>(sizeof(void*));
        for (int32_t i = 0; i < count; ++i)
        {
            void* base;
            if (isStruct)
                base = Scripting::GetArrayElementPtr(slot.array, static_cast<size_t>(i), elementSize);
            else
            {
                ScriptingObject* element = Scripting::GetArrayObjectElement(slot.array, static_cast<size_t>(i));
                // Applies to write and remap as well: a null element is replaced in the array by a
                // default instance, so the commands have an object to work on.
                if (!element)
                {
                    element = NewDefaultConstructedObject(data.elementClass);
                    Scripting::SetArrayObjectElement(slot.array, static_cast<size_t>(i), element);
                }
                base = element;
            }
            // Running the commands moves the cursor on, so it goes back to the start for each
            // element. Without this, the second element would begin where the first one stopped.
            sub.current = sub.first;
            RunNestedCommands(sub, context.transfer, isStruct ? 0 : 1, base, data.elementClass);
        }
        if constexpr (kIsRemap<V>)
        {
            if (data.metaFlags)
                transfer.PopMetaFlag();
        }
    }
}
} // namespace

template <class V> void FillScriptArrayCallbacks(CommandCallbackTable& table)
{
    table.array = &TransferArrayField<V>;
    table.arrayOfClasses = &RunCommandsForArrayElements<V>;
    table.elements[kFieldKindObjectReference] = &TransferReferenceElements<V>;
    // A remap deals with references alone, so plain values and strings get no entry from here. The
    // builder drops a field whose entry is null.
    if constexpr (!kIsRemap<V>)
    {
        table.elements[kFieldKindUInt8] = &TransferValueElements<V, uint8_t, false>;
        table.elements[kFieldKindSInt8] = &TransferValueElements<V, int8_t, false>;
        table.elements[kFieldKindUInt16] = &TransferValueElements<V, uint16_t, false>;
        table.elements[kFieldKindSInt16] = &TransferValueElements<V, int16_t, false>;
        table.elements[kFieldKindInt] = &TransferValueElements<V, int32_t, false>;
        table.elements[kFieldKindUnsignedInt] = &TransferValueElements<V, uint32_t, false>;
        table.elements[kFieldKindSInt64] = &TransferValueElements<V, int64_t, false>;
        table.elements[kFieldKindUInt64] = &TransferValueElements<V, uint64_t, false>;
        table.elements[kFieldKindFloat] = &TransferValueElements<V, float, false>;
        table.elements[kFieldKindDouble] = &TransferValueElements<V, double, false>;
        table.elements[kFieldKindString] = &TransferStringElements<V>;
        table.elements[kFieldKindVector2] = &TransferValueElements<V, Vector2f, false>;
        table.elements[kFieldKindVector3] = &TransferValueElements<V, Vector3f, false>;
        table.elements[kFieldKindVector4] = &TransferValueElements<V, Vector4f, false>;
        table.elements[kFieldKindQuaternion] = &TransferValueElements<V, Quaternionf, false>;
        table.elements[kFieldKindRect] = &TransferValueElements<V, ScriptRect, false>;
        // The matrix is the one kind marked per element, because its memory order differs from its
        // stream order and a block copy would transpose it.
        table.elements[kFieldKindMatrix4x4] = &TransferValueElements<V, Matrix4x4f, true>;
        table.elements[kFieldKindBounds] = &TransferValueElements<V, ScriptAABB, false>;
        table.elements[kFieldKindColor] = &TransferValueElements<V, ColorRGBAf, false>;
        table.elements[kFieldKindColor32] = &TransferValueElements<V, ScriptColor32, false>;
        table.elements[kFieldKindLayerMask] = &TransferValueElements<V, ScriptBitField, false>;
    }
}

// The template's body is visible in this source file alone, so each transfer type that uses it is
// instantiated here.
template void FillScriptArrayCallbacks<StreamedBinaryRead>(CommandCallbackTable&);
template void FillScriptArrayCallbacks<StreamedBinaryWrite>(CommandCallbackTable&);
template void FillScriptArrayCallbacks<TypeTreeTransfer>(CommandCallbackTable&);
template void FillScriptArrayCallbacks<RemapPPtrTransfer>(CommandCallbackTable&);
