#pragma once
// Table-driven float to half-precision conversion: truncates the mantissa, flushes values below the
// smallest half subnormal to signed zero and turns overflows into signed infinity. Convert needs the
// tables: call Init first when IsInitialized is false (from one thread), or use ConvertArray, which
// initialises on first use from any thread.
#include <atomic>
#include <cstdint>
#include <cstring>

class FloatToHalfConverter
{
  public:
    void Init();
    bool IsInitialized() const { return m_Initialized.load(std::memory_order_acquire); }

    uint16_t Convert(float f) const
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof(bits));
        uint32_t index = (bits >> 23) & 0xFF;
        uint32_t shift = m_ExponentToShift[index];
        uint32_t mantissa = shift >= 32 ? 0u : (bits & 0x7FFFFF) >> shift;
        return static_cast<uint16_t>(((bits >> 16) & 0x8000) | m_ExponentToBase[index] | mantissa);
    }

    // Initialises on first use.
    void ConvertArray(const float* in, uint16_t* out, int count);

  private:
    uint16_t m_ExponentToBase[256];
    uint8_t m_ExponentToShift[256];
    // Set after the tables are written.
    std::atomic<bool> m_Initialized{false};
};

extern FloatToHalfConverter gFloatToHalf;
