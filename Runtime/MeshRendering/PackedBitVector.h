#pragma once
// Values packed into a bit stream, bitSize bits each: item k occupies stream bits k * bitSize up to
// (k + 1) * bitSize - 1, stream bit b is bit (b mod 8) of byte b / 8, and each item's lowest bit comes
// first. Float vectors quantise [start, start + range] to the item's bits.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Quaternionf.h"

struct PackedFloatVector
{
    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;

    // items: itemsPerChunk values at the start of each of chunkCount chunks, chunkStride bytes apart.
    // adjust widens bitSize by ceil(log2(range)) for a positive range; the result is kept within 0..32.
    void PackFloats(const float* data, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize, bool adjust);
    // Writes itemsPerChunk values into each chunk, chunkStride bytes apart, from item start on, for
    // chunkCount chunks (all remaining chunks when -1). Never reads past the stored items.
    void UnpackFloats(float* data, int itemsPerChunk, int chunkStride, int start = 0, int chunkCount = -1) const;
    // The value item i stands for.
    float Get(uint32_t item) const;
    void Clear();
    // After reading: a bit size above 32, or fewer bytes than the items need, is reported and cut back
    // to what the data holds.
    void Sanitize();

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct PackedIntVector
{
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;

    // bitSize: the bits the largest value needs.
    void PackInts(const uint32_t* data, int count);
    void PackInts(const uint16_t* data, int count);
    // Fills count values (at most the stored items); answers how many were written.
    int UnpackInts(uint32_t* data, int count) const;
    int UnpackInts(uint16_t* data, int count) const;
    uint32_t Get(uint32_t item) const;
    void Clear();
    // After reading: a bit size above 32, or fewer bytes than the items need, is reported and cut back
    // to what the data holds.
    void Sanitize();

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Unit quaternions at 32 bits each: 3 header bits (the index of the largest-magnitude component, and
// whether it is negative), then the other three components in index order, the one after the largest
// (cyclically) at 9 bits and the other two at 10. The largest is rebuilt from the unit length.
struct PackedQuatVector
{
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;

    void PackQuats(const Quaternionf* data, int count);
    // Fills m_NumItems quaternions, or fewer when the data is short (answers how many).
    int UnpackQuats(Quaternionf* data) const;
};
