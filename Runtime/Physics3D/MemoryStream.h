#pragma once
// A byte stream in memory for cooked meshes. Over borrowed data it reads those bytes (not owned);
// without data it owns a buffer of the given capacity and starts empty. Reads never pass the bytes
// written; stores grow the buffer (4096 bytes for small stores, twice the store for large ones) and
// the stream then owns it. One thread at a time.
#include <cstdint>

#include "Platform/PhysicsKit/KitCallbacks.h"

class MemoryStream : public PhysicsKit::Stream
{
  public:
    MemoryStream(const void* data, uint32_t length);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    bool ReadBuffer(void* destination, uint32_t n) override;
    void StoreBuffer(const void* source, uint32_t n) override;

    // Typed reads answer 0 when the stream holds too few bytes.
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();
    float ReadFloat();
    double ReadDouble();
    void StoreByte(uint8_t value) { StoreBuffer(&value, 1); }
    void StoreWord(uint16_t value) { StoreBuffer(&value, 2); }
    void StoreDword(uint32_t value) { StoreBuffer(&value, 4); }
    void StoreFloat(float value) { StoreBuffer(&value, 4); }
    void StoreDouble(double value) { StoreBuffer(&value, 8); }

    bool OwnsBuffer() const { return m_OwnsBuffer; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetBuffer() const { return m_Buffer; }

  private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition;
    uint32_t m_WritePosition; // also the number of bytes held
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
