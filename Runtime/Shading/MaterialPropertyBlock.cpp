/*
 * Stores and looks up per-renderer values as shape records that point into a flat word buffer.
 * Reads go through raw pointers and counts, so lookups work the same on wrapped and owned arrays.
 * Writes first make the storage owned, then append a record or overwrite words in place. Whatever
 * can move or resize the vectors must be followed by a pointer sync before the next read. Color
 * calls convert between gamma and linear space on the way in and out when linear color space is
 * active; vector and float calls store values as given.
 */
#include "Runtime/Shading/MaterialPropertyBlock.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Shading/ColorSpaceConversion.h"

namespace
{
// Copies the bits rather than converting the number, so 1.0f becomes 0x3F800000; memcpy avoids
// breaking the aliasing rules.
uint32_t FloatWord(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

ColorRGBAf ToDeviceColor(const ColorRGBAf& color)
{
    return IsLinearColorSpaceActive() ? GammaToLinearSpace(color) : color;
}
} // namespace

MaterialPropertyBlock::MaterialPropertyBlock(const Property* properties, int propertyCount, const uint32_t* values,
                                             int valueCount)
    : m_Properties(properties), m_Values(values), m_PropertyCount(propertyCount), m_ValueCount(valueCount),
      m_External(true)
{
}

MaterialPropertyBlock::MaterialPropertyBlock(const MaterialPropertyBlock& other)
{
    *this = other;
}

MaterialPropertyBlock& MaterialPropertyBlock::operator=(const MaterialPropertyBlock& other)
{
    // Self-assignment must stop here, because assigning a vector from a range inside itself is
    // undefined.
    if (this == &other)
        return *this;
    // The default copy would keep pointers into the source's storage.
    m_OwnedProperties.assign(other.m_Properties, other.m_Properties + other.m_PropertyCount);
    m_OwnedValues.assign(other.m_Values, other.m_Values + other.m_ValueCount);
    m_External = false;
    SyncPointers();
    return *this;
}

void MaterialPropertyBlock::MakeOwned()
{
    if (!m_External)
        return;
    // Both copies read through the wrapped pointers, so they must finish before SyncPointers
    // redirects those. Order is kept, so record indexes and offsets found earlier stay valid, but
    // references into the old arrays do not follow.
    m_OwnedProperties.assign(m_Properties, m_Properties + m_PropertyCount);
    m_OwnedValues.assign(m_Values, m_Values + m_ValueCount);
    m_External = false;
    SyncPointers();
}

void MaterialPropertyBlock::SyncPointers()
{
    m_Properties = m_OwnedProperties.data();
    m_Values = m_OwnedValues.data();
    m_PropertyCount = static_cast<int>(m_OwnedProperties.size());
    m_ValueCount = static_cast<int>(m_OwnedValues.size());
}

void MaterialPropertyBlock::AddProperty(int32_t id, const float* values, int rows, int cols, int arraySize)
{
    MakeOwned();
    Property property;
    property.nameIndex = id;
    property.rows = static_cast<uint8_t>(rows);
    property.cols = static_cast<uint8_t>(cols);
    property.texDim = 0;
    // Set explicitly so that records with equal contents also have equal bytes when hashed as raw
    // memory.
    property.reserved = 0;
    property.arraySize = arraySize;
    // Taken before the buffer grows, so it is the index of the first new word. A float followed by
    // a matrix in an empty block gets offsets 0 and 1, with 17 words in total.
    property.offset = static_cast<int32_t>(m_OwnedValues.size());
    m_OwnedProperties.push_back(property);
    const size_t count = static_cast<size_t>(rows) * cols * arraySize;
    m_OwnedValues.resize(m_OwnedValues.size() + count);
    if (count != 0)
        std::memcpy(&m_OwnedValues[property.offset], values, count * sizeof(uint32_t));
    // The push and the resize may both have reallocated, and the counts have changed.
    SyncPointers();
}

void MaterialPropertyBlock::AddPropertyFloat(int32_t id, float value)
{
    AddProperty(id, &value, 1, 1, 1);
}

void MaterialPropertyBlock::AddPropertyVector(int32_t id, const float value[4])
{
    AddProperty(id, value, 1, 4, 1);
}

void MaterialPropertyBlock::AddPropertyColor(int32_t id, const ColorRGBAf& color)
{
    const ColorRGBAf c = ToDeviceColor(color);
    const float v[4] = {c.r, c.g, c.b, c.a};
    AddPropertyVector(id, v);
}

void MaterialPropertyBlock::AddPropertyMatrix(int32_t id, const float value[16])
{
    AddProperty(id, value, 4, 4, 1);
}

void MaterialPropertyBlock::AddPropertyTexture(int32_t id, int texDim, uint32_t textureID)
{
    // The float is only a carrier for the id's bits: its address is passed on and the words are
    // copied raw, so no numeric conversion happens.
    float word;
    std::memcpy(&word, &textureID, sizeof(word));
    AddProperty(id, &word, 1, 1, 1);
    // AddProperty writes texDim as 0, so the kind is set afterwards; without it FindTexture would
    // skip the record.
    m_OwnedProperties.back().texDim = static_cast<uint8_t>(texDim);
}

int MaterialPropertyBlock::FindFirst(int32_t id) const
{
    for (int i = 0; i < m_PropertyCount; ++i)
        if (m_Properties[i].nameIndex == id)
            return i;
    return -1;
}

// Only the first record with the name is considered: if its shape differs, the call fails even
// when a later record would match.
bool MaterialPropertyBlock::Replace(int32_t id, const uint32_t* words, int rows, int cols, int texDim)
{
    const int index = FindFirst(id);
    if (index < 0)
    {
        float values[16];
        std::memcpy(values, words, sizeof(uint32_t) * rows * cols);
        AddProperty(id, values, rows, cols, 1);
        m_OwnedProperties.back().texDim = static_cast<uint8_t>(texDim);
        return true;
    }
    // This reference may point into wrapped arrays, so the record is fetched again by index after
    // MakeOwned.
    const Property& found = m_Properties[index];
    if (found.rows != rows || found.cols != cols || found.arraySize != 1)
    {
        NORVO_ERROR("The material property is different from already stored property.");
        return false;
    }
    MakeOwned();
    Property& property = m_OwnedProperties[index];
    std::memcpy(&m_OwnedValues[property.offset], words, sizeof(uint32_t) * rows * cols);
    // A zero texDim leaves the kind of an existing record as it was.
    if (texDim != 0)
        property.texDim = static_cast<uint8_t>(texDim);
    return true;
}

void MaterialPropertyBlock::SetFloat(int32_t id, float value)
{
    SetVectorComponent(id, value, 1, 0);
}

void MaterialPropertyBlock::SetVector(int32_t id, const float value[4])
{
    uint32_t words[4];
    std::memcpy(words, value, sizeof(words));
    Replace(id, words, 1, 4, 0);
}

void MaterialPropertyBlock::SetColor(int32_t id, const ColorRGBAf& color)
{
    const ColorRGBAf c = ToDeviceColor(color);
    const float v[4] = {c.r, c.g, c.b, c.a};
    SetVector(id, v);
}

void MaterialPropertyBlock::SetMatrix(int32_t id, const float value[16])
{
    uint32_t words[16];
    std::memcpy(words, value, sizeof(words));
    Replace(id, words, 4, 4, 0);
}

void MaterialPropertyBlock::SetTexture(int32_t id, int texDim, uint32_t textureID)
{
    Replace(id, &textureID, 1, 1, texDim);
}

void MaterialPropertyBlock::SetVectorComponent(int32_t id, float value, int cols, int component)
{
    if (cols < 1 || cols > 4 || component < 0 || component >= cols)
    {
        NORVO_ERROR("Material property component index is out of range.");
        return;
    }
    const int index = FindFirst(id);
    if (index < 0)
    {
        // Components not given start at zero: setting component 2 of 4 to 5 on an absent name
        // stores 0, 0, 5, 0.
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        values[component] = value;
        AddProperty(id, values, 1, cols, 1);
        return;
    }
    const Property& found = m_Properties[index];
    if (found.rows != 1 || found.cols != cols || found.arraySize != 1)
    {
        NORVO_ERROR("The material property is different from already stored property.");
        return;
    }
    MakeOwned();
    // Overwrites one word in place, so no sync is needed. With offset 1 and component 2, word 3
    // changes.
    m_OwnedValues[m_OwnedProperties[index].offset + component] = FloatWord(value);
}

void MaterialPropertyBlock::SetColorComponent(int32_t id, float value, int cols, int component)
{
    SetVectorComponent(id, IsLinearColorSpaceActive() ? GammaToLinearSpace(value) : value, cols, component);
}

const float* MaterialPropertyBlock::FindProperty(int32_t id, int rows, int cols) const
{
    for (int i = 0; i < m_PropertyCount; ++i)
    {
        // Unlike FindFirst, the search passes over records with the right name but another shape,
        // so a vector added after a float of the same name is still found.
        const Property& property = m_Properties[i];
        if (property.nameIndex == id && property.rows == rows && property.cols == cols)
            return reinterpret_cast<const float*>(m_Values + property.offset);
    }
    return nullptr;
}

bool MaterialPropertyBlock::GetColor(int32_t id, ColorRGBAf& outColor) const
{
    const float* v = FindVector(id);
    if (!v)
        return false;
    const ColorRGBAf color(v[0], v[1], v[2], v[3]);
    // Undoes the conversion made when the color was stored; outColor is left untouched when no
    // vector record is found.
    outColor = IsLinearColorSpaceActive() ? LinearToGammaSpace(color) : color;
    return true;
}

uint32_t MaterialPropertyBlock::FindTexture(int32_t id) const
{
    for (int i = 0; i < m_PropertyCount; ++i)
        if (m_Properties[i].nameIndex == id && m_Properties[i].texDim != 0)
            return m_Values[m_Properties[i].offset];
    return 0;
}

void MaterialPropertyBlock::Clear()
{
    // Wrapped arrays are simply let go, without being copied or changed.
    m_External = false;
    m_OwnedProperties.clear();
    m_OwnedValues.clear();
    SyncPointers();
}
