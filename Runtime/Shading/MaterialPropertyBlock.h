#pragma once
// Per-renderer overrides of material values: records in insertion order over one flat buffer of
// 32-bit words (floats, or the texture id of a texture record), so that a block can be hashed and
// copied as raw memory. Add always appends; Set replaces the first record with the name, else adds.
// A block may wrap arrays it does not own (the render worker's copy); such a block copies them into
// its own storage before its first change and never frees them. One thread at a time.
//
//     MaterialPropertyBlock block;
//     block.SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 0, 0, 1));
#include <cstdint>
#include <vector>

struct ColorRGBAf;

class MaterialPropertyBlock
{
  public:
    // 16 bytes, copied as raw memory.
    struct Property
    {
        int32_t nameIndex;
        uint8_t rows;
        uint8_t cols;
        uint8_t texDim; // 0: not a texture
        uint8_t reserved;
        int32_t arraySize;
        int32_t offset; // first value word
    };

    MaterialPropertyBlock() = default;
    // A copy owns its records and values, whether the source owns or wraps them.
    MaterialPropertyBlock(const MaterialPropertyBlock& other);
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock& other);
    // Wraps the arrays without copying; the caller keeps them alive while the block lives.
    MaterialPropertyBlock(const Property* properties, int propertyCount, const uint32_t* values, int valueCount);

    void AddProperty(int32_t id, const float* values, int rows, int cols, int arraySize);
    void AddPropertyFloat(int32_t id, float value);
    void AddPropertyVector(int32_t id, const float value[4]);
    void AddPropertyColor(int32_t id, const ColorRGBAf& color);
    void AddPropertyMatrix(int32_t id, const float value[16]);
    void AddPropertyTexture(int32_t id, int texDim, uint32_t textureID);

    void SetFloat(int32_t id, float value);
    void SetVector(int32_t id, const float value[4]);
    void SetColor(int32_t id, const ColorRGBAf& color);
    void SetMatrix(int32_t id, const float value[16]);
    void SetTexture(int32_t id, int texDim, uint32_t textureID);
    void SetVectorComponent(int32_t id, float value, int cols, int component);
    void SetColorComponent(int32_t id, float value, int cols, int component);

    // The values of the first record with the name and shape; null when none.
    const float* FindProperty(int32_t id, int rows, int cols) const;
    const float* FindFloat(int32_t id) const { return FindProperty(id, 1, 1); }
    const float* FindVector(int32_t id) const { return FindProperty(id, 1, 4); }
    const float* FindMatrix(int32_t id) const { return FindProperty(id, 4, 4); }
    bool GetColor(int32_t id, ColorRGBAf& outColor) const;
    // 0 when no texture record has the name.
    uint32_t FindTexture(int32_t id) const;

    void Clear();

    int GetPropertyCount() const { return m_PropertyCount; }
    const Property* GetProperties() const { return m_Properties; }
    int GetValueCount() const { return m_ValueCount; }
    const uint32_t* GetValues() const { return m_Values; }

  private:
    int FindFirst(int32_t id) const;
    // Replaces the first record's words when its shape matches; adds when absent; reports otherwise.
    bool Replace(int32_t id, const uint32_t* words, int rows, int cols, int texDim);
    void MakeOwned();
    void SyncPointers();

    std::vector<Property> m_OwnedProperties;
    std::vector<uint32_t> m_OwnedValues;
    const Property* m_Properties = nullptr;
    const uint32_t* m_Values = nullptr;
    int m_PropertyCount = 0;
    int m_ValueCount = 0;
    bool m_External = false;
};
