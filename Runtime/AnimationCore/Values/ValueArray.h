#pragma once
// Loose animated values: controller parameters, generic clip outputs, what layers and blend trees mix.
// A ValueArrayConstant lays them out (one entry per value: id, kind, slot in its kind's array); a
// ValueArray holds one typed array per kind. Whoever creates one owns it and destroys it through the same
// allocator (arenas release nothing, so their owners may skip that). Lookups, copies and blends allocate
// nothing; mismatched layouts are the caller's responsibility, only the map copies compare kinds.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Math/Float4.h"

namespace kinemo
{
// Stored in ValueConstant::m_Type. Other codes (0, 2, 5, above 10) have no storage and are skipped.
enum ValueKind : uint32_t
{
    kFloatValue = 1,
    kIntValue = 3,
    kBoolValue = 4,
    kPositionValue = 6,
    kQuaternionValue = 7,
    kScaleValue = 8,
    kTriggerValue = 9, // stored with the bools
    kNoneValue = 10
};

struct ValueConstant
{
    uint32_t m_ID = 0;     // CRC-32 of the name, or the path hash of a binding
    uint32_t m_TypeID = 0; // carried and serialized, read by no operation here
    uint32_t m_Type = kNoneValue;
    uint32_t m_Index = 0; // slot inside the array of its kind

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ID);
        TRANSFER(m_TypeID);
        TRANSFER(m_Type);
        TRANSFER(m_Index);
    }
};

struct ValueArrayConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_Count, "m_Count");
        TransferBlobArray(transfer, m_ValueArray, m_Count, "m_ValueArray");
    }
};

// The twelve count and array fields shared by a value array and a value mask, in their stored order.
template <class Record, class TransferFunction> void TransferValueArrayFields(TransferFunction& transfer, Record& r)
{
    TransferBlobCount(transfer, r.m_BoolCount, "m_BoolCount");
    TransferBlobArray(transfer, r.m_BoolValues, r.m_BoolCount, "m_BoolValues");
    TransferBlobCount(transfer, r.m_IntCount, "m_IntCount");
    TransferBlobArray(transfer, r.m_IntValues, r.m_IntCount, "m_IntValues");
    TransferBlobCount(transfer, r.m_FloatCount, "m_FloatCount");
    TransferBlobArray(transfer, r.m_FloatValues, r.m_FloatCount, "m_FloatValues");
    TransferBlobCount(transfer, r.m_PositionCount, "m_PositionCount");
    TransferBlobArray(transfer, r.m_PositionValues, r.m_PositionCount, "m_PositionValues");
    TransferBlobCount(transfer, r.m_QuaternionCount, "m_QuaternionCount");
    TransferBlobArray(transfer, r.m_QuaternionValues, r.m_QuaternionCount, "m_QuaternionValues");
    TransferBlobCount(transfer, r.m_ScaleCount, "m_ScaleCount");
    TransferBlobArray(transfer, r.m_ScaleValues, r.m_ScaleCount, "m_ScaleValues");
}

struct ValueArray
{
    uint32_t m_BoolCount = 0; // bools and triggers
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferValueArrayFields(transfer, *this);
    }
};

// `count` entries of one kind, m_Index = position. Count 0: no entry array.
ValueArrayConstant* CreateValueArrayConstant(uint32_t kind, uint32_t count, memory::Allocator& allocator);
void InitValueArrayConstant(ValueArrayConstant& constant, uint32_t kind, uint32_t count, memory::Allocator& allocator);
// Entry i of kind kinds[i]; m_Index counts earlier entries of the same storage kind (bools and triggers
// share one counter); kinds without storage keep m_Index 0.
ValueArrayConstant* CreateValueArrayConstantFromKinds(const uint32_t* kinds, uint32_t count,
                                                      memory::Allocator& allocator);
// A copy of the first `count` entries (count no larger than the source's).
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                            memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);

// Sized from the constant; bools 0, ints 0, floats 0, positions 0, quaternions identity, scales 1.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);

// Position of the first entry with the id (an index into the entries, not an m_Index); -1 for none.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// Per kind, the first min(source, destination) elements.
void CopyValueArray(const ValueArray& source, ValueArray& destination);
// map: one entry per destination entry, the matching source entry's position or -1. Entries whose kinds
// differ are skipped.
void CopyValueArrayByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map);
// map: one entry per source entry, the matching destination entry's position or -1.
void CopyValueArrayBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination,
                               const int32_t* map);
} // namespace kinemo
