#include "Runtime/GfxDevices/GpuProgramParameters.h"

void GpuProgramParameters::AddVectorParam(const std::string& name, int location, int columns, int isInt)
{
    ValueParameter p;
    p.name = name;
    p.location = location;
    p.columns = uint8_t(columns);
    p.isInt = isInt;
    m_Values.push_back(p);
    if (location > m_HighestLocation)
        m_HighestLocation = location;
}

void GpuProgramParameters::AddMatrixParam(const std::string& name, int location, int rowsAndColumns)
{
    ValueParameter p;
    p.name = name;
    p.location = location;
    p.rows = p.columns = uint8_t(rowsAndColumns);
    m_Values.push_back(p);
    if (location > m_HighestLocation)
        m_HighestLocation = location;
}

void GpuProgramParameters::AddTextureParam(const std::string& name, int unit, int dimension)
{
    m_Textures.push_back({name, unit, dimension});
}

void GpuProgramParameters::Clear()
{
    m_Values.clear();
    m_Textures.clear();
    m_HighestLocation = -1;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindValueParam(const std::string& name) const
{
    for (const ValueParameter& p : m_Values)
        if (p.name == name)
            return &p;
    return nullptr;
}
