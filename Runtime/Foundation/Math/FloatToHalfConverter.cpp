/*
 * Fills two tables indexed by the float's 8-bit exponent, giving the half's base bits and the
 * mantissa shift, so that a conversion needs no branch per range.
 */
#include "Runtime/Foundation/Math/FloatToHalfConverter.h"

#include <mutex>

FloatToHalfConverter gFloatToHalf;

void FloatToHalfConverter::Init()
{
    for (int i = 0; i < 256; ++i)
    {
        int e = i - 127;
        uint16_t base;
        uint8_t shift;
        // A shift of 24 clears the whole 23-bit mantissa.
        if (e < -24)
        {
            base = 0;
            shift = 24;
        }
        else if (e <= -15)
        {
            // Half subnormals: the implicit leading 1 becomes an explicit bit. For e = -15 the
            // base is 0x0200 and the shift 14.
            base = static_cast<uint16_t>(0x0400 >> (-e - 14));
            shift = static_cast<uint8_t>(-e - 1);
        }
        else if (e <= 15)
        {
            base = static_cast<uint16_t>((e + 15) << 10);
            shift = 13;
        }
        else if (e <= 127)
        {
            base = 0x7C00;
            shift = 24;
        }
        else
        {
            // Infinity and NaN: shift 13 keeps the upper NaN bits.
            base = 0x7C00;
            shift = 13;
        }
        m_ExponentToBase[i] = base;
        m_ExponentToShift[i] = shift;
    }
    m_Initialized.store(true, std::memory_order_release);
}

void FloatToHalfConverter::ConvertArray(const float* in, uint16_t* out, int count)
{
    if (!IsInitialized())
    {
        // Two threads converting for the first time must not both write the tables unguarded.
        static std::mutex initMutex;
        std::lock_guard<std::mutex> lock(initMutex);
        // Another thread may have finished while this one waited.
        if (!IsInitialized())
            Init();
    }
    for (int i = 0; i < count; ++i)
        out[i] = Convert(in[i]);
}
