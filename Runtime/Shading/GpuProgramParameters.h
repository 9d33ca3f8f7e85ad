#pragma once
// What a GPU program reads, as its device discovered it: value parameters (floats, vectors,
// matrices, arrays), constant buffers with their members, textures, compute buffers and where the
// per-draw built-ins sit. PrepareValues gathers the current values from a property sheet into one
// flat buffer the device uploads (16 bytes per vector, a count and its floats per matrix or array,
// 80 per texture, 4 per buffer), in the order of the finished record.
//
//     GpuProgramParameters params;
//     params.AddVectorParam(location, 0, 4, "_Color", -1, nullptr);
//     std::vector<uint8_t> values(params.GetValuesSize());
//     params.PrepareValues(sheet, values.data(), values.data(), nullptr, nullptr);
//
// Owned by whoever owns the program; main thread. A parameter whose offset, size, dimension or unit
// cannot be right is refused with a message and leaves the record invalid: its program must then
// count as unsupported.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"

struct DisplayListPatchTable;

namespace ShaderKit
{
class PropertySheet;
struct UsedPropertySet;
} // namespace ShaderKit

enum GpuProgramParametersLimits : int
{
    kMaxConstantBufferSize = 64 * 1024, // bytes
    kMaxTextureUnits = 32,
    kPreparedTextureSize = 80,
};

class GpuProgramParameters
{
  public:
    struct ValueParameter
    {
        int32_t nameID;
        int32_t gpuIndex; // location, register or byte offset, as the program defines
        int32_t arraySize;
        int32_t type; // as the program reports it
        uint8_t rows;
        uint8_t columns;
    };
    struct TextureParameter
    {
        int32_t nameID;
        int32_t gpuIndex;
        int32_t samplerUnit;
        int32_t dimension;
    };
    struct BufferParameter
    {
        int32_t nameID;
        int32_t gpuIndex;
    };
    struct ConstantBuffer
    {
        int32_t nameID;
        std::vector<ValueParameter> values; // gpuIndex: byte offset in the buffer
        int32_t size;                       // bytes
        int32_t bindIndex;
    };

    // Names are registered as property ids. constantBufferIndex: an added constant buffer, negative
    // for none. usedProperties, when given, collects the ordinary ids with their prepared bytes.
    void AddVectorParam(int gpuIndex, int type, int dimension, const char* name, int constantBufferIndex,
                        ShaderKit::UsedPropertySet* usedProperties);
    void AddMatrixParam(int gpuIndex, int type, const char* name, int rows, int columns, int constantBufferIndex,
                        ShaderKit::UsedPropertySet* usedProperties);
    void AddTextureParam(int gpuIndex, int samplerUnit, const char* name, int dimension,
                         ShaderKit::UsedPropertySet* usedProperties);
    void AddBufferParam(int gpuIndex, const char* name, ShaderKit::UsedPropertySet* usedProperties);
    // The new buffer's index, -1 when its size is refused.
    int AddConstantBuffer(const char* name, int size, int bindIndex);
    void Clear();

    // Finishes the record when something was added since the last finish.
    void MakeReady();
    // Sorts the values of each array by id and builds the name map.
    void Finalize();

    // Null when the id is not a value parameter; outConstantBufferIndex gets -1 for plain values.
    const ValueParameter* FindParam(int32_t nameID, int* outConstantBufferIndex = nullptr) const;
    const TextureParameter* FindTextureParam(int32_t nameID, int dimension) const;

    // Writes the current values from buffer on and answers the end of what it wrote. While
    // recording (patches given) it notes the values to refresh at replay; a texture that cannot be
    // recorded sets *outNotRecordable. buffer must hold GetValuesSize() bytes.
    uint8_t* PrepareValues(const ShaderKit::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                           DisplayListPatchTable* patches, bool* outNotRecordable);

    const std::vector<ValueParameter>& GetValueParams() const { return m_Values; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_Textures; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_Buffers; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinIndices() const { return m_BuiltinIndices; }
    int GetValuesSize() const { return m_ValuesSize; }
    // False once a parameter was refused.
    bool IsValid() const { return m_Valid; }
    bool IsFinished() const { return m_Status == kFinished; }

    // Bytes a value takes in the prepared buffer: 16 for a vector, a count and at least 16 floats
    // for a matrix or an array.
    static int PreparedValueSize(const ValueParameter& value);

  private:
    enum Status : uint8_t
    {
        kChanged = 1,
        kFinished = 2,
    };
    struct NameLocation
    {
        int32_t nameID;
        uint32_t location; // low 16 bits the constant buffer (signed, -1 plain values), high the position
    };

    void AddValueParam(const ValueParameter& value, int constantBufferIndex,
                       ShaderKit::UsedPropertySet* usedProperties);
    bool Refuse(const char* what, const char* name);

    std::vector<ValueParameter> m_Values;
    std::vector<NameLocation> m_NameMap;
    std::vector<TextureParameter> m_Textures;
    std::vector<BufferParameter> m_Buffers;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinIndices;
    int32_t m_ValuesSize = 0;
    uint8_t m_Status = 0;
    bool m_Valid = true;
};
