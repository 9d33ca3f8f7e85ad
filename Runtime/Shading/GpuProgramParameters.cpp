/*
 * Parameters are range-checked, registered by name and stored, either as loose values or as
 * members of a constant buffer; those recognised as built-in instance parameters go to
 * m_BuiltinIndices instead. MakeReady then sorts the values by name id, builds the map that
 * FindParam searches, and recounts the prepared size. PrepareValues looks everything up in a
 * property sheet and writes one packed run: loose values, constant buffer members, textures,
 * buffers. When a patch table is given, it also notes which positions a replay has to refresh.
 */
#include "Runtime/Shading/GpuProgramParameters.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/DisplayListPatches.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/UsedPropertySet.h"

namespace
{
const int kPreparedVectorSize = 16;
const int kPreparedBufferSize = 4;
const int kMinimumArrayFloats = 16;

// Never fewer than 16 floats, so a small matrix still takes a full 4x4 slot: 3x3 gives max(16, 9)
// = 16, while a 4x4 array of 3 gives 48.
int ArrayFloatCount(const GpuProgramParameters::ValueParameter& value)
{
    return std::max(kMinimumArrayFloats, int(value.rows) * int(value.columns) * std::max(1, int(value.arraySize)));
}

// One row and no array: a scalar, a vector or a one-row matrix. These take the fixed 16-byte form
// without a count.
bool IsPlainValue(const GpuProgramParameters::ValueParameter& value)
{
    return value.rows == 1 && value.arraySize <= 1;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool NeedsPatch(ShaderKit::PropertySource source)
{
    return source == ShaderKit::kPropertyFromGlobal || source == ShaderKit::kPropertyFromBuiltin ||
           source == ShaderKit::kPropertyNotFound;
}

// The position is relative to start, the beginning of the recorded block, not to the buffer the
// values are written to. A value that was not found gets a null address, which sends the replay to
// the global sheet.
void AddPatch(std::vector<DisplayListValuePatch>& list, int32_t id, const void* value, ShaderKit::PropertySource source,
              const uint8_t* at, const uint8_t* start)
{
    if (NeedsPatch(source))
        list.push_back({id, source == ShaderKit::kPropertyNotFound ? nullptr : value, int32_t(at - start)});
}

template <typename Parameter> bool ByName(const Parameter& a, const Parameter& b)
{
    return a.nameID < b.nameID;
}
} // namespace

// A scalar and a float4 both take 16 bytes. Other values have a 4-byte count in front, so a single
// 4x4 matrix takes 4 + 64 = 68. This must agree with what PrepareValue writes.
int GpuProgramParameters::PreparedValueSize(const ValueParameter& value)
{
    return IsPlainValue(value) ? kPreparedVectorSize : 4 + 4 * ArrayFloatCount(value);
}

// One refusal marks the whole record invalid, though parameters stored earlier stay in it. The
// name may be null.
bool GpuProgramParameters::Refuse(const char* what, const char* name)
{
    NORVO_ERROR(Format("GPU program parameter '%s' refused: %s", name ? name : "", what));
    m_Valid = false;
    return false;
}

void GpuProgramParameters::AddValueParam(const ValueParameter& value, int constantBufferIndex,
                                         ShaderKit::UsedPropertySet* usedProperties)
{
    // A negative index means a loose value outside any constant buffer.
    if (constantBufferIndex >= 0)
    {
        if (constantBufferIndex >= int(m_ConstantBuffers.size()))
        {
            Refuse("no such constant buffer", FastPropertyName::GetName(value.nameID));
            return;
        }
        ConstantBuffer& buffer = m_ConstantBuffers[size_t(constantBufferIndex)];
        // Offsets come from program text and become write positions: the member must lie inside.
        const int64_t bytes = int64_t(4) * value.rows * value.columns * std::max(1, int(value.arraySize));
        // The sum is done in 64 bits so that a large offset cannot wrap around. In a 256-byte
        // buffer a 4x4 matrix fits at 192 (192 + 64 = 256) but is refused at 196.
        if (value.gpuIndex < 0 || int64_t(value.gpuIndex) + bytes > buffer.size)
        {
            Refuse("outside its constant buffer", FastPropertyName::GetName(value.nameID));
            return;
        }
        buffer.values.push_back(value);
    }
    else
        m_Values.push_back(value);
    const int size = PreparedValueSize(value);
    m_ValuesSize += size;
    m_Status = kChanged;
    // Built-in ids are left out of the used set because their values come from the device, not
    // from a sheet.
    if (usedProperties && !FastPropertyName::IsBuiltin(value.nameID))
        usedProperties->Add(value.nameID, size);
}

namespace
{
// Gives -1 when the index selects no buffer, as for a loose parameter.
int ConstantBufferID(const std::vector<GpuProgramParameters::ConstantBuffer>& buffers, int index)
{
    return index >= 0 && index < int(buffers.size()) ? buffers[size_t(index)].nameID : -1;
}
} // namespace

void GpuProgramParameters::AddVectorParam(int gpuIndex, int type, int dimension, const char* name,
                                          int constantBufferIndex, ShaderKit::UsedPropertySet* usedProperties)
{
    if (!name || !InRange(dimension, 1, 4))
    {
        Refuse("dimension must be 1 to 4", name);
        return;
    }
    // Registering first also builds the built-in name lists the per-draw lookup reads.
    const int32_t id = GetPropertyID(name);
    // A parameter taken here is kept in m_BuiltinIndices only: it adds nothing to the value lists,
    // the prepared size or the used set.
    if (SetBuiltinInstanceVectorParam(m_BuiltinIndices, name, gpuIndex, dimension,
                                      ConstantBufferID(m_ConstantBuffers, constantBufferIndex)))
        return;
    // Stored as a single row, so a dimension of 1 is later looked up as a float and 2 to 4 as a
    // vector.
    const ValueParameter value = {id, gpuIndex, 1, type, 1, uint8_t(dimension)};
    AddValueParam(value, constantBufferIndex, usedProperties);
}

void GpuProgramParameters::AddMatrixParam(int gpuIndex, int type, const char* name, int rows, int columns,
                                          int constantBufferIndex, ShaderKit::UsedPropertySet* usedProperties)
{
    if (!name || !InRange(rows, 1, 4) || !InRange(columns, 1, 4))
    {
        Refuse("rows and columns must be 1 to 4", name);
        return;
    }
    const int32_t id = GetPropertyID(name);
    if (SetBuiltinInstanceMatrixParam(m_BuiltinIndices, name, gpuIndex, rows, columns,
                                      ConstantBufferID(m_ConstantBuffers, constantBufferIndex)))
        return;
    // With one row this becomes a plain value like a vector; with more rows it is prepared as a
    // counted run of floats.
    const ValueParameter value = {id, gpuIndex, 1, type, uint8_t(rows), uint8_t(columns)};
    AddValueParam(value, constantBufferIndex, usedProperties);
}

void GpuProgramParameters::AddTextureParam(int gpuIndex, int samplerUnit, const char* name, int dimension,
                                           ShaderKit::UsedPropertySet* usedProperties)
{
    if (!name || !InRange(samplerUnit, 0, kMaxTextureUnits - 1))
    {
        Refuse("texture unit must be 0 to 31", name);
        return;
    }
    const int32_t id = GetPropertyID(name);
    // Textures stay in the order they were added; Finalize does not sort them or enter them in the
    // name map.
    m_Textures.push_back({id, gpuIndex, samplerUnit, dimension});
    m_ValuesSize += kPreparedTextureSize;
    m_Status = kChanged;
    if (usedProperties && !FastPropertyName::IsBuiltin(id))
        usedProperties->Add(id, kPreparedTextureSize);
}

void GpuProgramParameters::AddBufferParam(int gpuIndex, const char* name, ShaderKit::UsedPropertySet* usedProperties)
{
    if (!name)
    {
        Refuse("no name", name);
        return;
    }
    const int32_t id = GetPropertyID(name);
    m_Buffers.push_back({id, gpuIndex});
    m_ValuesSize += kPreparedBufferSize;
    if (usedProperties && !FastPropertyName::IsBuiltin(id))
        usedProperties->Add(id, kPreparedBufferSize);
}

// The returned index is what the vector and matrix calls take, so a buffer has to be added before
// its members. It stays valid because buffers are only appended and Finalize sorts members, not
// buffers. A refused buffer gives -1.
int GpuProgramParameters::AddConstantBuffer(const char* name, int size, int bindIndex)
{
    if (!name || !InRange(size, 0, kMaxConstantBufferSize))
    {
        Refuse("constant buffer size must be 0 to 64 KiB", name);
        return -1;
    }
    ConstantBuffer buffer;
    buffer.nameID = GetPropertyID(name);
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    m_ConstantBuffers.push_back(buffer);
    return int(m_ConstantBuffers.size()) - 1;
}

void GpuProgramParameters::Clear()
{
    *this = GpuProgramParameters();
}

// Sorting waits until the record is used, so a series of additions costs one pass.
void GpuProgramParameters::MakeReady()
{
    if (m_Status == kChanged)
        Finalize();
}

void GpuProgramParameters::Finalize()
{
    m_NameMap.clear();
    // Recounted from what is stored, so the size always matches what PrepareValues writes.
    m_ValuesSize = int32_t(m_Textures.size()) * kPreparedTextureSize + int32_t(m_Buffers.size()) * kPreparedBufferSize;
    // Sorting comes before the map is filled, since the map stores positions in the sorted list.
    // Being stable, it keeps parameters with the same name in the order they were added.
    std::stable_sort(m_Values.begin(), m_Values.end(), ByName<ValueParameter>);
    for (size_t i = 0; i < m_Values.size(); ++i)
    {
        // The location packs the position in the high 16 bits and the constant buffer in the low
        // 16, with 0xFFFF for a loose value. Loose value 3 is 0x0003FFFF; member 2 of buffer 1 is
        // 0x00020001.
        m_NameMap.push_back({m_Values[i].nameID, 0xFFFFu | uint32_t(i) << 16});
        m_ValuesSize += PreparedValueSize(m_Values[i]);
    }
    for (size_t c = 0; c < m_ConstantBuffers.size(); ++c)
    {
        std::vector<ValueParameter>& values = m_ConstantBuffers[c].values;
        std::stable_sort(values.begin(), values.end(), ByName<ValueParameter>);
        for (size_t i = 0; i < values.size(); ++i)
        {
            m_NameMap.push_back({values[i].nameID, uint32_t(c & 0xFFFFu) | uint32_t(i) << 16});
            m_ValuesSize += PreparedValueSize(values[i]);
        }
    }
    // Stable again, so for a name used in several places the loose value comes first, then the
    // buffers in index order.
    std::stable_sort(m_NameMap.begin(), m_NameMap.end(), ByName<NameLocation>);
    m_Status = kFinished;
}

// Searches the map built by Finalize, so parameters added since are not found until MakeReady has
// run. The first match wins. The pointer leads into a vector and must not be kept across further
// additions.
const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(int32_t nameID,
                                                                            int* outConstantBufferIndex) const
{
    for (const NameLocation& entry : m_NameMap)
    {
        if (entry.nameID != nameID)
            continue;
        // The cast to a signed 16-bit value turns 0xFFFF back into -1, the mark of a loose value.
        const int buffer = int(int16_t(entry.location & 0xFFFFu));
        const size_t position = entry.location >> 16;
        if (outConstantBufferIndex)
            *outConstantBufferIndex = buffer;
        const std::vector<ValueParameter>& values = buffer < 0 ? m_Values : m_ConstantBuffers[size_t(buffer)].values;
        return position < values.size() ? &values[position] : nullptr;
    }
    return nullptr;
}

// Name and dimension must both match, so one name can stand for textures of different dimensions.
// This does not depend on Finalize.
const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(int32_t nameID,
                                                                                     int dimension) const
{
    for (const TextureParameter& texture : m_Textures)
        if (texture.nameID == nameID && texture.dimension == dimension)
            return &texture;
    return nullptr;
}

namespace
{
// Writes one value at the given position and returns the position just after it.
uint8_t* PrepareValue(const GpuProgramParameters::ValueParameter& value, const ShaderKit::PropertySheet& sheet,
                      uint8_t* at, const uint8_t* start, DisplayListPatchTable* patches)
{
    ShaderKit::PropertySource source = ShaderKit::kPropertyFromSheet;
    if (IsPlainValue(value))
    {
        // A scalar fills the first float and leaves the other three zero; its patch covers only
        // that float. A vector is copied with all four floats, even when the program declares two
        // or three.
        float vector[4] = {0, 0, 0, 0};
        if (value.columns == 1)
        {
            const float* found = sheet.FindFloat(value.nameID, &source);
            vector[0] = *found;
            if (patches)
                AddPatch(patches->floats, value.nameID, found, source, at, start);
        }
        else
        {
            const float* found = sheet.FindVector(value.nameID, &source);
            std::memcpy(vector, found, sizeof(vector));
            if (patches)
                AddPatch(patches->vectors, value.nameID, found, source, at, start);
        }
        std::memcpy(at, vector, sizeof(vector));
        return at + sizeof(vector);
    }
    int count = 0;
    const float* found = sheet.FindFloatArray(value.nameID, ArrayFloatCount(value), &count, &source);
    // The count from the lookup is written in front of the floats and also sets how far the
    // position moves.
    const int32_t written = count;
    std::memcpy(at, &written, 4);
    std::memcpy(at + 4, found, size_t(count) * 4);
    if (patches)
        AddPatch(patches->matrices, value.nameID, found, source, at + 4, start);
    return at + 4 + size_t(count) * 4;
}
} // namespace

// The buffer must have room for m_ValuesSize bytes. It may lie inside a larger block that begins
// at bufferStart, from which patch positions are measured. Returns the end of the written data.
uint8_t* GpuProgramParameters::PrepareValues(const ShaderKit::PropertySheet* sheet, uint8_t* buffer,
                                             const uint8_t* bufferStart, DisplayListPatchTable* patches,
                                             bool* outNotRecordable)
{
    // Must come first, since sorting changes the order in which the values are written.
    MakeReady();
    const ShaderKit::PropertySheet& lookup = sheet ? *sheet : GetGlobalProperties();
    uint8_t* at = buffer;
    for (const ValueParameter& value : m_Values)
        at = PrepareValue(value, lookup, at, bufferStart, patches);
    for (const ConstantBuffer& constantBuffer : m_ConstantBuffers)
        for (const ValueParameter& value : constantBuffer.values)
            at = PrepareValue(value, lookup, at, bufferStart, patches);
    for (const TextureParameter& texture : m_Textures)
    {
        // Positions are multiples of 4 from an aligned start: the record may be written in place.
        TexEnvData* data = reinterpret_cast<TexEnvData*>(at);
        if (patches)
        {
            // The record is written even when outNotRecordable is null, as the call stands first
            // in the condition. The flag is only ever set to true, so the caller has to clear it
            // beforehand.
            if (!RecordTexEnvPatch(*patches, texture.nameID, -1, texture.dimension, data, bufferStart, sheet) &&
                outNotRecordable)
                *outNotRecordable = true;
        }
        else if (ShaderKit::TexEnv* env = lookup.FindTexEnv(texture.nameID, texture.dimension))
            env->PrepareData(texture.nameID, -1, sheet, *data);
        else
            std::memset(data, 0, sizeof(*data));
        // This step has to equal kPreparedTextureSize, which the size count uses for each texture.
        at += sizeof(TexEnvData);
    }
    for (const BufferParameter& bufferParam : m_Buffers)
    {
        ShaderKit::PropertySource source = ShaderKit::kPropertyFromSheet;
        const uint32_t* handle = lookup.FindBuffer(bufferParam.nameID, &source);
        // The four bytes written are the buffer handle itself, not the contents of the buffer.
        std::memcpy(at, handle, 4);
        if (patches)
            AddPatch(patches->buffers, bufferParam.nameID, handle, source, at, bufferStart);
        at += 4;
    }
    return at;
}
