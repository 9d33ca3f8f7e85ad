/*
 * Packs floats, integers and quaternions into bit fields and reads them back. Fields lie end to
 * end, lowest bit first, and may cross byte boundaries; ReadBits and WriteBits do this work for
 * all of them. Floats become steps above a minimum, integers take the width of the largest one,
 * and a quaternion keeps three components plus the place and sign of the fourth. Float and integer
 * vectors read from a stream go through Sanitize, which makes their item count agree with their
 * data before they are unpacked.
 */
#include "Runtime/MeshRendering/PackedBitVector.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
// Item bits as a 64-bit value from the stream; bits past the data read as 0.
uint32_t ReadBits(const std::vector<uint8_t>& data, uint64_t bit, int bitSize)
{
    uint64_t value = 0;
    int got = 0;
    while (got < bitSize)
    {
        uint64_t byte = bit >> 3;
        if (byte >= data.size())
            break;
        int shift = static_cast<int>(bit & 7);
        // Takes what is left of this byte or of the item, whichever is less. A 5-bit item at bit 6
        // takes 2 bits from the first byte, then 3 from the next, placed above those 2.
        int take = 8 - shift < bitSize - got ? 8 - shift : bitSize - got;
        value |= static_cast<uint64_t>((data[byte] >> shift) & ((1u << take) - 1)) << got;
        got += take;
        bit += take;
    }
    return static_cast<uint32_t>(value);
}

// Bits are ORed in, so the target must already be zeroed and long enough; the packers size and
// clear m_Data before calling.
void WriteBits(std::vector<uint8_t>& data, uint64_t bit, int bitSize, uint32_t value)
{
    int put = 0;
    while (put < bitSize)
    {
        uint64_t byte = bit >> 3;
        int shift = static_cast<int>(bit & 7);
        int take = 8 - shift < bitSize - put ? 8 - shift : bitSize - put;
        uint32_t piece = (value >> put) & ((1u << take) - 1);
        data[byte] = static_cast<uint8_t>(data[byte] | (piece << shift));
        put += take;
        bit += take;
    }
}

// Rounds up to whole bytes, so 3 items of 5 bits take 2. The product is formed in 64 bits because
// large counts would overflow 32.
size_t ByteCount(int bitSize, uint32_t items)
{
    return static_cast<size_t>((uint64_t(bitSize) * items + 7) / 8);
}

// The fewest bits that can hold every value from 0 to largest: 5 needs 3 bits, and 0 needs none.
int BitsFor(uint32_t largest)
{
    if (largest == 0xFFFFFFFFu)
        return 32;
    int bits = 0;
    while (bits < 32 && (uint64_t(1) << bits) < uint64_t(largest) + 1)
        ++bits;
    return bits;
}

// One width serves the whole array: {1, 5, 2} takes 3 bits each, 9 in all, so 2 bytes. An array of
// zeros has width 0 and stores only its count.
template <class T> void PackIntegers(PackedIntVector& vector, const T* data, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        if (data[i] > largest)
            largest = data[i];
    vector.m_NumItems = count > 0 ? static_cast<uint32_t>(count) : 0;
    vector.m_BitSize = static_cast<uint8_t>(BitsFor(largest));
    vector.m_Data.assign(ByteCount(vector.m_BitSize, vector.m_NumItems), 0);
    for (int i = 0; i < count; ++i)
        WriteBits(vector.m_Data, uint64_t(i) * vector.m_BitSize, vector.m_BitSize, data[i]);
}

template <class T> int UnpackIntegers(const PackedIntVector& vector, T* data, int count)
{
    // Compared in 64 bits, since the unsigned item count may not fit an int. A negative count
    // passes through, writes nothing and returns 0.
    if (count > static_cast<int64_t>(vector.m_NumItems))
        count = static_cast<int>(vector.m_NumItems);
    for (int i = 0; i < count; ++i)
        data[i] = static_cast<T>(vector.Get(static_cast<uint32_t>(i)));
    return count > 0 ? count : 0;
}
} // namespace

// The first pass finds the range and the second quantizes against it. chunkStride is in bytes, so
// one attribute can be picked out of interleaved vertices.
void PackedFloatVector::PackFloats(const float* data, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                                   bool adjust)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
    // Starting with the ends reversed lets the test after the loop recognise input without a
    // single finite value, which then gets a range of 0.
    float minimum = INFINITY, maximum = -INFINITY;
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            float v;
            std::memcpy(&v, bytes + static_cast<ptrdiff_t>(c) * chunkStride + 4 * i, 4);
            // Infinities and NaN take no part in the range; they are packed as its nearer end.
            if (!std::isfinite(v))
                continue;
            if (v < minimum)
                minimum = v;
            if (v > maximum)
                maximum = v;
        }
    if (itemsPerChunk <= 0 || chunkCount <= 0 || minimum > maximum)
        minimum = maximum = 0;
    // Finite ends can still lie further apart than the largest float.
    const float range = static_cast<float>(std::min<double>(double(maximum) - double(minimum), FLT_MAX));
    // Here bitSize is the precision per unit, and the range adds to it: a range of 8 adds 3 bits,
    // a range of 0.25 takes away 2. Zero is left out because its logarithm is infinite.
    if (adjust && range > 0)
        bitSize += static_cast<int>(std::ceil(std::log2(range)));
    bitSize = bitSize < 0 ? 0 : bitSize > 32 ? 32 : bitSize;

    m_NumItems = static_cast<uint32_t>(itemsPerChunk > 0 && chunkCount > 0 ? itemsPerChunk * chunkCount : 0);
    m_Range = range;
    m_Start = minimum;
    m_BitSize = static_cast<uint8_t>(bitSize);
    m_Data.assign(ByteCount(bitSize, m_NumItems), 0);

    // The highest step, 255 for 8 bits. It is a double because a float would round the 32-bit
    // value up to 2^32, which no longer fits the cast to uint32_t.
    const double steps = std::ldexp(1.0, bitSize) - 1.0;
    // Infinite when the range is 0. A value equal to the minimum then gives 0 times infinity, a
    // NaN, which the clamp in the loop turns into 0.
    const float inverseRange = 1.0f / range;
    uint64_t bit = 0;
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i, bit += bitSize)
        {
            float v;
            std::memcpy(&v, bytes + static_cast<ptrdiff_t>(c) * chunkStride + 4 * i, 4);
            float t = (v - minimum) * inverseRange;
            t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; // NaN gives 0
            // The cast truncates: with a range of 0 to 1 and 8 bits, 0.5 becomes 127.5 and is
            // stored as 127.
            WriteBits(m_Data, bit, bitSize, static_cast<uint32_t>(t * steps));
        }
}

float PackedFloatVector::Get(uint32_t item) const
{
    // With no bits there are no steps, and the formula below would divide 0 by 0.
    if (m_BitSize == 0)
        return m_Start;
    const uint32_t q = ReadBits(m_Data, uint64_t(item) * m_BitSize, m_BitSize);
    const float steps = static_cast<float>(std::ldexp(1.0, m_BitSize) - 1.0);
    // Step 255 of 8 bits with start 2 and range 4 gives 2 + 255 / (255 * 0.25) = 6, the top of the
    // range.
    return m_Start + static_cast<float>(q) / (steps * (1.0f / m_Range));
}

void PackedFloatVector::UnpackFloats(float* data, int itemsPerChunk, int chunkStride, int start, int chunkCount) const
{
    if (itemsPerChunk <= 0 || start < 0)
        return;
    // start counts items, not chunks, and only whole chunks are written: 10 items from start 2 at
    // 3 a chunk leave 8, so 2 chunks. A negative chunkCount means as many as remain.
    uint32_t available = start < static_cast<int64_t>(m_NumItems) ? m_NumItems - start : 0;
    int chunks = static_cast<int>(available / itemsPerChunk);
    if (chunkCount >= 0 && chunkCount < chunks)
        chunks = chunkCount;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(data);
    uint32_t item = static_cast<uint32_t>(start);
    for (int c = 0; c < chunks; ++c)
        for (int i = 0; i < itemsPerChunk; ++i, ++item)
        {
            float v = Get(item);
            std::memcpy(bytes + static_cast<ptrdiff_t>(c) * chunkStride + 4 * i, &v, 4);
        }
}

void PackedFloatVector::Clear()
{
    *this = PackedFloatVector();
}

namespace
{
const uint32_t kMaxItemsWithoutData = 1u << 20;

// The width is limited first because the size test and the division below depend on it. Each
// repair is logged and the vector stays usable.
template <class Vector> void SanitizePacked(Vector& vector)
{
    if (vector.m_BitSize > 32)
    {
        ReportLogMessage("Packed vector has " + std::to_string(vector.m_BitSize) + " bits an item", 0, "", __LINE__,
                         kLogModeError);
        vector.m_BitSize = 32;
    }
    // Items of no bits take no data, so a count read from a file is all there is to go by.
    if (vector.m_BitSize == 0 && vector.m_NumItems > kMaxItemsWithoutData)
    {
        ReportLogMessage("Packed vector claims " + std::to_string(vector.m_NumItems) + " items of no bits", 0, "",
                         __LINE__, kLogModeError);
        vector.m_NumItems = 0;
    }
    if (vector.m_BitSize == 0 || ByteCount(vector.m_BitSize, vector.m_NumItems) <= vector.m_Data.size())
        return;
    // Keeps the items that fit completely: 10 bytes at 12 bits an item hold 6.
    uint32_t fits = static_cast<uint32_t>(uint64_t(vector.m_Data.size()) * 8 / vector.m_BitSize);
    ReportLogMessage("Packed vector claims " + std::to_string(vector.m_NumItems) + " items but its data holds " +
                         std::to_string(fits),
                     0, "", __LINE__, kLogModeError);
    vector.m_NumItems = fits;
}
} // namespace

void PackedFloatVector::Sanitize()
{
    SanitizePacked(*this);
}

void PackedIntVector::Sanitize()
{
    SanitizePacked(*this);
}

void PackedIntVector::PackInts(const uint32_t* data, int count)
{
    PackIntegers(*this, data, count);
}

void PackedIntVector::PackInts(const uint16_t* data, int count)
{
    PackIntegers(*this, data, count);
}

int PackedIntVector::UnpackInts(uint32_t* data, int count) const
{
    return UnpackIntegers(*this, data, count);
}

int PackedIntVector::UnpackInts(uint16_t* data, int count) const
{
    return UnpackIntegers(*this, data, count);
}

uint32_t PackedIntVector::Get(uint32_t item) const
{
    // A width of 0 reads as 0, which is how an array of zeros comes back.
    return ReadBits(m_Data, uint64_t(item) * m_BitSize, m_BitSize);
}

void PackedIntVector::Clear()
{
    *this = PackedIntVector();
}

template <class TransferFunction> void PackedFloatVector::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_NumItems);
    TRANSFER(m_Range);
    TRANSFER(m_Start);
    TRANSFER(m_Data);
    transfer.Align();
    TRANSFER(m_BitSize);
    transfer.Align();
    // Sanitize compares count, width and data, so it has to wait until all of them have been read.
    if (transfer.IsReading())
        Sanitize();
}

template <class TransferFunction> void PackedIntVector::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_NumItems);
    TRANSFER(m_Data);
    transfer.Align();
    TRANSFER(m_BitSize);
    transfer.Align();
    if (transfer.IsReading())
        Sanitize();
}

NORVO_INSTANTIATE_SERIALIZE(PackedFloatVector)
NORVO_INSTANTIATE_SERIALIZE(PackedIntVector)

namespace
{
// Two bits for the index of the largest component and one for its sign.
const int kQuatHeaderBits = 3;
// The header's 3 bits plus components of 9, 10 and 10 bits make exactly 32.
const int kQuatBytes = 4;

// The component after the largest, wrapping from w to x, gets the shorter field. The reader works
// out the same widths from the header, so they are not stored.
int QuatComponentBits(int component, int largest)
{
    return component == ((largest + 1) & 3) ? 9 : 10;
}

float& QuatComponent(Quaternionf& q, int index)
{
    float* components[4] = {&q.x, &q.y, &q.z, &q.w};
    return *components[index];
}
} // namespace

// Expects unit quaternions, because the dropped component is rebuilt from the other three, and a
// count that is not negative.
void PackedQuatVector::PackQuats(const Quaternionf* data, int count)
{
    m_NumItems = static_cast<uint32_t>(count);
    m_Data.assign(static_cast<size_t>(count) * kQuatBytes, 0);
    uint64_t bit = 0;
    for (int i = 0; i < count; ++i)
    {
        Quaternionf q = data[i];
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(QuatComponent(q, k)) > std::fabs(QuatComponent(q, largest)))
                largest = k;
        // A largest component z that is negative gives 2 | 4 = 6.
        const uint32_t header = static_cast<uint32_t>(largest) | (QuatComponent(q, largest) < 0.0f ? 4u : 0u);
        WriteBits(m_Data, bit, kQuatHeaderBits, header);
        bit += kQuatHeaderBits;
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = QuatComponentBits(k, largest);
            // Maps -1..1 to 0..1 before scaling. In 10 bits a 0 becomes 511.5, is stored as 511
            // and reads back as about -0.001.
            float unit = (QuatComponent(q, k) + 1.0f) * 0.5f;
            unit = unit < 0.0f ? 0.0f : (unit > 1.0f ? 1.0f : unit);
            WriteBits(m_Data, bit, bits, static_cast<uint32_t>(unit * float((1u << bits) - 1)));
            bit += bits;
        }
    }
}

int PackedQuatVector::UnpackQuats(Quaternionf* data) const
{
    // The count is held to the complete items in the data. The caller's array needs room for that
    // many, and the return value says how many were written.
    const uint32_t available = static_cast<uint32_t>(m_Data.size() / kQuatBytes);
    const uint32_t count = m_NumItems < available ? m_NumItems : available;
    uint64_t bit = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Read first, since the largest index decides both which component is skipped and how wide
        // the others are.
        const uint32_t header = ReadBits(m_Data, bit, kQuatHeaderBits);
        bit += kQuatHeaderBits;
        const int largest = static_cast<int>(header & 3);
        Quaternionf q;
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = QuatComponentBits(k, largest);
            const float value = float(ReadBits(m_Data, bit, bits)) / (float((1u << bits) - 1) * 0.5f) - 1.0f;
            bit += bits;
            QuatComponent(q, k) = value;
            sum += value * value;
        }
        // Corrupt data can sum above 1: the largest component then reads as 0 rather than NaN.
        const float rest = 1.0f - sum;
        const float largestValue = rest > 0.0f ? std::sqrt(rest) : 0.0f;
        QuatComponent(q, largest) = (header & 4) ? -largestValue : largestValue;
        data[i] = q;
    }
    return static_cast<int>(count);
}
