/*
 * Creates, frees, combines and applies masks that hold flag bytes for ints, floats, positions,
 * quaternions and scales. Setting, inverting and combining first flatten a mask into a table of
 * five count-and-pointer pairs, so that one loop serves every part. Combining walks two such
 * tables in step. The masked copy skips the table and goes straight to the typed arrays, with the
 * flags picking the elements.
 */
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

#include "Runtime/AnimationCore/Values/ValueStorage.h"

namespace kinemo
{
namespace
{
// The five parts a mask holds flags for, in one order for every operation.
struct MaskPart
{
    uint32_t count;
    uint8_t* flags;
};

// The mask is const here, yet the pointers handed out are writable, so it is up to the caller
// whether the mask changes.
void MaskParts(const ValueArrayMask& mask, MaskPart (&parts)[5])
{
    parts[0] = {mask.m_IntCount, mask.m_IntValues.Get()};
    parts[1] = {mask.m_FloatCount, mask.m_FloatValues.Get()};
    parts[2] = {mask.m_PositionCount, mask.m_PositionValues.Get()};
    parts[3] = {mask.m_QuaternionCount, mask.m_QuaternionValues.Get()};
    parts[4] = {mask.m_ScaleCount, mask.m_ScaleValues.Get()};
}

// Stores op(destination flag, source flag) in the destination; the source is only read. The
// destination's counts alone bound the loop, so a shorter source would be read past its end.
template <class Operation> void CombineMasks(ValueArrayMask& destination, const ValueArrayMask& source, Operation op)
{
    MaskPart to[5], from[5];
    MaskParts(destination, to);
    MaskParts(source, from);
    for (int part = 0; part < 5; ++part)
        for (uint32_t i = 0; i < to[part].count; ++i)
            to[part].flags[i] = op(to[part].flags[i], from[part].flags[i]);
}

// With flags 0, 1, 0 only element 1 is copied. count must not exceed the length of the two arrays
// or of the flags.
template <class T>
void CopyMaskedElements(const OffsetPtr<T>& from, OffsetPtr<T>& to, uint32_t count, const OffsetPtr<uint8_t>& flags)
{
    const T* source = from.Get();
    T* destination = to.Get();
    const uint8_t* on = flags.Get();
    for (uint32_t i = 0; i < count; ++i)
        if (on[i])
            destination[i] = source[i];
}
} // namespace

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    ValueArrayMask* mask = AllocateBlob<ValueArrayMask>(allocator);
    if (!mask)
        return nullptr;
    uint32_t counts[kStorageCount] = {};
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        StorageKind storage = StorageOf(constant.m_ValueArray[i].m_Type);
        // kStorageNone equals kStorageCount, one past the last slot of counts, so an unknown type
        // must be skipped before indexing.
        if (storage != kStorageNone)
            ++counts[storage];
    }
    // The members are references, so the loop below writes straight into the mask's own fields.
    struct
    {
        uint32_t& count;
        OffsetPtr<uint8_t>& flags;
        StorageKind storage;
    } parts[] = {{mask->m_IntCount, mask->m_IntValues, kStorageInt},
                 {mask->m_FloatCount, mask->m_FloatValues, kStorageFloat},
                 {mask->m_PositionCount, mask->m_PositionValues, kStoragePosition},
                 {mask->m_QuaternionCount, mask->m_QuaternionValues, kStorageQuaternion},
                 {mask->m_ScaleCount, mask->m_ScaleValues, kStorageScale}};
    for (auto& part : parts)
    {
        part.flags.Set(AllocateBlobArray<uint8_t>(allocator, counts[part.storage]));
        // A null array leaves the part with count 0, so loops over this mask's own counts pass it
        // by.
        part.count = part.flags.IsNull() ? 0 : counts[part.storage];
    }
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (!mask)
        return;
    allocator.Deallocate(mask->m_IntValues.Get());
    allocator.Deallocate(mask->m_FloatValues.Get());
    allocator.Deallocate(mask->m_PositionValues.Get());
    allocator.Deallocate(mask->m_QuaternionValues.Get());
    allocator.Deallocate(mask->m_ScaleValues.Get());
    allocator.Deallocate(mask);
}

void SetValueArrayMask(ValueArrayMask& mask, uint8_t value)
{
    MaskPart parts[5];
    MaskParts(mask, parts);
    for (const MaskPart& part : parts)
        for (uint32_t i = 0; i < part.count; ++i)
            part.flags[i] = value;
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CombineMasks(destination, source, [](uint8_t, uint8_t from) { return from; });
}

void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    // Tests for on or off instead of combining bits: 2 with 0 gives 1, and 0 with 2 gives 2, which
    // still counts as on.
    CombineMasks(destination, source, [](uint8_t to, uint8_t from) { return to ? uint8_t(1) : from; });
}

void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    // A bitwise and of 1 and 2 would give 0 although both are on; this test gives 2, which is on.
    CombineMasks(destination, source, [](uint8_t to, uint8_t from) { return to ? from : uint8_t(0); });
}

void InvertValueArrayMask(ValueArrayMask& mask)
{
    MaskPart parts[5];
    MaskParts(mask, parts);
    for (const MaskPart& part : parts)
        for (uint32_t i = 0; i < part.count; ++i)
            part.flags[i] ^= 1;
}

void CopyValueArrayMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMaskedElements(source.m_PositionValues, destination.m_PositionValues, destination.m_PositionCount,
                       mask.m_PositionValues);
    CopyMaskedElements(source.m_QuaternionValues, destination.m_QuaternionValues, destination.m_QuaternionCount,
                       mask.m_QuaternionValues);
    CopyMaskedElements(source.m_ScaleValues, destination.m_ScaleValues, destination.m_ScaleCount, mask.m_ScaleValues);
    CopyMaskedElements(source.m_FloatValues, destination.m_FloatValues, destination.m_FloatCount, mask.m_FloatValues);
    CopyMaskedElements(source.m_IntValues, destination.m_IntValues, destination.m_IntCount, mask.m_IntValues);
}
} // namespace kinemo
