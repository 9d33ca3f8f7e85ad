#pragma once
// One flag byte per value (0 off, non-zero on), selecting what a copy or blend touches. Masks carry no
// bool flags: their bool part is always empty, and every mask operation leaves bools alone. Operations on
// two masks run to the first one's counts: both must come from the same constant.
#include <cstdint>

#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
struct ValueArrayMask
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<uint8_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<uint8_t> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<uint8_t> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<uint8_t> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<uint8_t> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArrayMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferValueArrayFields(transfer, *this);
    }
};

// All flags 0.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);

void SetValueArrayMask(ValueArrayMask& mask, uint8_t value);
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);

// Where the mask is on, source to destination (floats, ints, positions, quaternions, scales; bools and
// triggers are left as they are). All three share one constant.
void CopyValueArrayMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
} // namespace kinemo
