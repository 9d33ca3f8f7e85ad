#pragma once
// The uniforms a GPU program reads, as its device discovered them after linking: where each value
// goes and how wide it is. Owned by whoever owns the program; filled once per link.
#include <cstdint>
#include <string>
#include <vector>

class GpuProgramParameters
{
  public:
    struct ValueParameter
    {
        std::string name;   // engine name
        int32_t index = -1; // built-in table entry, -1: from the value stream
        int32_t location = -1;
        int32_t arraySize = 1;
        int32_t isInt = 0; // 0 float, non-zero integer or boolean
        uint8_t rows = 1;  // 1 vectors, 3 or 4 matrices
        uint8_t columns = 4;
    };
    struct TextureParameter
    {
        std::string name;
        int32_t unit = 0;
        int32_t dimension = 2; // 2 2D, 3 3D, 4 cube
    };

    // A uniform block: its members' locations are byte offsets inside it.
    struct BufferParameter
    {
        std::string name;
        int32_t size = 0; // bytes
        int32_t bindIndex = -1;
        std::vector<ValueParameter> members;
    };

    // buffer: the index of an added buffer parameter to make the value a member of, -1 for none.
    void AddVectorParam(const std::string& name, int location, int columns, int isInt, int buffer = -1);
    void AddMatrixParam(const std::string& name, int location, int rowsAndColumns, int buffer = -1);
    void AddTextureParam(const std::string& name, int unit, int dimension);
    void AddBufferParam(const std::string& name, int size, int bindIndex);
    void Clear();

    const std::vector<ValueParameter>& GetValueParams() const { return m_Values; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_Textures; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_Buffers; }
    const ValueParameter* FindValueParam(const std::string& name) const;
    // The highest location of any value parameter, -1 without any.
    int GetHighestLocation() const { return m_HighestLocation; }

  private:
    void AddValueParam(const ValueParameter& param, int buffer);

    std::vector<ValueParameter> m_Values;
    std::vector<BufferParameter> m_Buffers;
    std::vector<TextureParameter> m_Textures;
    int32_t m_HighestLocation = -1;
};
