/*
 * Builds layouts of loose values, allocates typed storage to match them, and moves values between
 * storages. A layout is created first, and CreateValueArray tallies its entries per storage kind
 * to size the arrays, so an entry's m_Index has to stay below that tally. Copies then work either
 * slot by slot, which needs layouts that agree, or through a map of entry positions, which reaches
 * the slots through both layouts. An array that cannot be allocated is recorded with count 0, so
 * loops bounded by the counts skip it.
 */
#include "Runtime/AnimationCore/Values/ValueArray.h"

#include <algorithm>

#include "Runtime/AnimationCore/Values/ValueStorage.h"

namespace kinemo
{
namespace
{
// Slots are matched by position alone, with no look at ids. With 3 source floats and 2 destination
// floats, slots 0 and 1 are copied and the third is dropped; with the counts swapped, the
// destination's last slot keeps its old value.
template <class T> void CopyElements(const OffsetPtr<T>& from, uint32_t fromCount, OffsetPtr<T>& to, uint32_t toCount)
{
    uint32_t count = std::min(fromCount, toCount);
    const T* source = from.Get();
    T* destination = to.Get();
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = source[i];
}

template <class T> T* AllocateFilled(memory::Allocator& allocator, uint32_t count, const T& value)
{
    T* elements = AllocateBlobArray<T>(allocator, count);
    // The null test sits in the loop condition so that a failed allocation falls through and is
    // returned as null, which CreateValueArray turns into a count of 0.
    for (uint32_t i = 0; elements && i < count; ++i)
        elements[i] = value;
    return elements;
}

// Copies one element between entries of the same kind.
void CopyEntry(const ValueConstant& from, const ValueArray& source, const ValueConstant& to, ValueArray& destination)
{
    // The kinds themselves are compared, not their storage, so a bool is not copied to a trigger
    // even though both live in the bool array.
    if (from.m_Type != to.m_Type)
        return;
    // One lookup serves both sides because the kinds are equal by now. The slots are not checked
    // against the array counts, so each ValueArray must have been built from the layout its entry
    // came from.
    switch (StorageOf(from.m_Type))
    {
    case kStorageBool:
        destination.m_BoolValues[to.m_Index] = source.m_BoolValues[from.m_Index];
        break;
    case kStorageInt:
        destination.m_IntValues[to.m_Index] = source.m_IntValues[from.m_Index];
        break;
    case kStorageFloat:
        destination.m_FloatValues[to.m_Index] = source.m_FloatValues[from.m_Index];
        break;
    case kStoragePosition:
        destination.m_PositionValues[to.m_Index] = source.m_PositionValues[from.m_Index];
        break;
    case kStorageQuaternion:
        destination.m_QuaternionValues[to.m_Index] = source.m_QuaternionValues[from.m_Index];
        break;
    case kStorageScale:
        destination.m_ScaleValues[to.m_Index] = source.m_ScaleValues[from.m_Index];
        break;
    default:
        break;
    }
}
} // namespace

void InitValueArrayConstant(ValueArrayConstant& constant, uint32_t kind, uint32_t count, memory::Allocator& allocator)
{
    ValueConstant* entries = AllocateBlobArray<ValueConstant>(allocator, count);
    for (uint32_t i = 0; entries && i < count; ++i)
    {
        // Only kind and slot are written here; m_ID and m_TypeID are left for the caller to fill
        // in. As all entries share one kind, the position doubles as the slot.
        entries[i].m_Type = kind;
        entries[i].m_Index = i;
    }
    // The count follows the allocation, so a layout without entries never claims to have some.
    constant.m_Count = entries ? count : 0;
    constant.m_ValueArray.Set(entries);
}

ValueArrayConstant* CreateValueArrayConstant(uint32_t kind, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = AllocateBlob<ValueArrayConstant>(allocator);
    if (constant)
        InitValueArrayConstant(*constant, kind, count, allocator);
    return constant;
}

// Slots are handed out in entry order by one running counter per storage kind. Kinds {1, 4, 9, 1}
// (float, bool, trigger, float) get the slots 0, 0, 1, 1: the trigger takes bool slot 1, and the
// second float takes float slot 1.
ValueArrayConstant* CreateValueArrayConstantFromKinds(const uint32_t* kinds, uint32_t count,
                                                      memory::Allocator& allocator)
{
    ValueArrayConstant* constant = AllocateBlob<ValueArrayConstant>(allocator);
    if (!constant)
        return nullptr;
    ValueConstant* entries = AllocateBlobArray<ValueConstant>(allocator, count);
    uint32_t next[kStorageCount] = {};
    for (uint32_t i = 0; entries && i < count; ++i)
    {
        entries[i].m_Type = kinds[i];
        StorageKind storage = StorageOf(kinds[i]);
        // kStorageNone must not reach the counters; an entry without storage uses up no slot, so
        // the slots of later entries stay dense.
        if (storage != kStorageNone)
            entries[i].m_Index = next[storage]++;
    }
    constant->m_Count = entries ? count : 0;
    constant->m_ValueArray.Set(entries);
    return constant;
}

// Entries are copied whole, ids and slots included. Cutting off the tail keeps the slots dense
// when they were numbered in entry order, because a slot then depends only on earlier entries. The
// clone has its own entry array and must be destroyed separately from the source.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                            memory::Allocator& allocator)
{
    ValueArrayConstant* constant = AllocateBlob<ValueArrayConstant>(allocator);
    if (!constant)
        return nullptr;
    count = std::min(count, source.m_Count);
    ValueConstant* entries = AllocateBlobArray<ValueConstant>(allocator, count);
    for (uint32_t i = 0; entries && i < count; ++i)
        entries[i] = source.m_ValueArray[i];
    constant->m_Count = entries ? count : 0;
    constant->m_ValueArray.Set(entries);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (!constant)
        return;
    // The entry array goes first, since its address is read from the record released on the next
    // line.
    allocator.Deallocate(constant->m_ValueArray.Get());
    allocator.Deallocate(constant);
}

// Two passes: tally the entries per storage kind, then allocate and fill one array for each. Kinds
// {1, 4, 9, 1} give 2 floats and 2 bools. The result keeps no reference to the layout, so the
// caller has to keep the two together to find a value again.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    ValueArray* values = AllocateBlob<ValueArray>(allocator);
    if (!values)
        return nullptr;
    uint32_t counts[kStorageCount] = {};
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        StorageKind storage = StorageOf(constant.m_ValueArray[i].m_Type);
        if (storage != kStorageNone)
            ++counts[storage];
    }
    values->m_BoolValues.Set(AllocateFilled(allocator, counts[kStorageBool], false));
    // Each count is taken from the tally only if its array exists. One failed allocation therefore
    // empties that kind and leaves the others usable.
    values->m_BoolCount = values->m_BoolValues.IsNull() ? 0 : counts[kStorageBool];
    values->m_IntValues.Set(AllocateFilled(allocator, counts[kStorageInt], int32_t(0)));
    values->m_IntCount = values->m_IntValues.IsNull() ? 0 : counts[kStorageInt];
    values->m_FloatValues.Set(AllocateFilled(allocator, counts[kStorageFloat], 0.0f));
    values->m_FloatCount = values->m_FloatValues.IsNull() ? 0 : counts[kStorageFloat];
    values->m_PositionValues.Set(AllocateFilled(allocator, counts[kStoragePosition], float4(0, 0, 0, 0)));
    values->m_PositionCount = values->m_PositionValues.IsNull() ? 0 : counts[kStoragePosition];
    // The neutral value is (0, 0, 0, 1), the identity rotation; an all-zero quaternion could not
    // be normalised.
    values->m_QuaternionValues.Set(AllocateFilled(allocator, counts[kStorageQuaternion], float4(0, 0, 0, 1)));
    values->m_QuaternionCount = values->m_QuaternionValues.IsNull() ? 0 : counts[kStorageQuaternion];
    values->m_ScaleValues.Set(AllocateFilled(allocator, counts[kStorageScale], float4(1, 1, 1, 1)));
    values->m_ScaleCount = values->m_ScaleValues.IsNull() ? 0 : counts[kStorageScale];
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (!values)
        return;
    // As with the layout, the typed arrays are released before the record that holds their
    // addresses.
    allocator.Deallocate(values->m_BoolValues.Get());
    allocator.Deallocate(values->m_IntValues.Get());
    allocator.Deallocate(values->m_FloatValues.Get());
    allocator.Deallocate(values->m_PositionValues.Get());
    allocator.Deallocate(values->m_QuaternionValues.Get());
    allocator.Deallocate(values->m_ScaleValues.Get());
    allocator.Deallocate(values);
}

// A linear scan, so the cost grows with the number of entries and a duplicate id resolves to its
// earliest entry. To reach the value, take m_Type and m_Index from the entry at the returned
// position.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (!constant)
        return -1;
    const ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i)
        if (entries[i].m_ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

void CopyValueArray(const ValueArray& source, ValueArray& destination)
{
    CopyElements(source.m_BoolValues, source.m_BoolCount, destination.m_BoolValues, destination.m_BoolCount);
    CopyElements(source.m_IntValues, source.m_IntCount, destination.m_IntValues, destination.m_IntCount);
    CopyElements(source.m_FloatValues, source.m_FloatCount, destination.m_FloatValues, destination.m_FloatCount);
    CopyElements(source.m_PositionValues, source.m_PositionCount, destination.m_PositionValues,
                 destination.m_PositionCount);
    CopyElements(source.m_QuaternionValues, source.m_QuaternionCount, destination.m_QuaternionValues,
                 destination.m_QuaternionCount);
    CopyElements(source.m_ScaleValues, source.m_ScaleCount, destination.m_ScaleValues, destination.m_ScaleCount);
}

// Driven by the destination, so one source entry may feed several destination entries. With map
// {2, -1}, destination entry 0 takes the value of source entry 2 and entry 1 keeps what it had.
void CopyValueArrayByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map)
{
    // Only -1 means no match; any other map value is used directly as a position and must lie
    // within the source layout.
    for (uint32_t i = 0; i < destinationConstant.m_Count; ++i)
        if (map[i] != -1)
            CopyEntry(sourceConstant.m_ValueArray[map[i]], source, destinationConstant.m_ValueArray[i], destination);
}

// Driven by the source, the inverse form of the map. If two source entries name the same
// destination, the later one wins; destination entries that no source names keep their values.
void CopyValueArrayBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination,
                               const int32_t* map)
{
    for (uint32_t i = 0; i < sourceConstant.m_Count; ++i)
        if (map[i] != -1)
            CopyEntry(sourceConstant.m_ValueArray[i], source, destinationConstant.m_ValueArray[map[i]], destination);
}
} // namespace kinemo
