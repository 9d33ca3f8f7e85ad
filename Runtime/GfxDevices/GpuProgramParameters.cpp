/*
 * Collects a program's values, textures and uniform blocks into separate lists. The vector and
 * matrix calls build a record and pass it to AddValueParam, which files it in a block or in the
 * loose list. A block is addressed by its position in the order of adding, so it must be added
 * before its members.
 */
#include "Runtime/GfxDevices/GpuProgramParameters.h"

void GpuProgramParameters::AddValueParam(const ValueParameter& param, int buffer)
{
    // An index outside the added blocks, not just -1, makes the value a loose one. Block members
    // skip the highest-location update because their locations are byte offsets.
    if (buffer >= 0 && buffer < int(m_Buffers.size()))
    {
        m_Buffers[size_t(buffer)].members.push_back(param);
        return;
    }
    m_Values.push_back(param);
    if (param.location > m_HighestLocation)
        m_HighestLocation = param.location;
}

void GpuProgramParameters::AddVectorParam(const std::string& name, int location, int columns, int isInt, int buffer)
{
    ValueParameter p;
    p.name = name;
    p.location = location;
    p.columns = uint8_t(columns);
    p.isInt = isInt;
    AddValueParam(p, buffer);
}

void GpuProgramParameters::AddMatrixParam(const std::string& name, int location, int rowsAndColumns, int buffer)
{
    ValueParameter p;
    p.name = name;
    p.location = location;
    // Matrices are square: 4 gives 4 rows and 4 columns.
    p.rows = p.columns = uint8_t(rowsAndColumns);
    AddValueParam(p, buffer);
}

void GpuProgramParameters::AddTextureParam(const std::string& name, int unit, int dimension)
{
    m_Textures.push_back({name, unit, dimension});
}

void GpuProgramParameters::AddBufferParam(const std::string& name, int size, int bindIndex)
{
    BufferParameter buffer;
    buffer.name = name;
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    m_Buffers.push_back(buffer);
}

void GpuProgramParameters::Clear()
{
    m_Values.clear();
    m_Textures.clear();
    m_Buffers.clear();
    m_HighestLocation = -1;
}

// Searches loose values only, not block members. With duplicate names the first one added wins;
// the pointer is good until the list next changes.
const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindValueParam(const std::string& name) const
{
    for (const ValueParameter& p : m_Values)
        if (p.name == name)
            return &p;
    return nullptr;
}
