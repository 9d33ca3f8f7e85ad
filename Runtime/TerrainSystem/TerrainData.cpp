#include "Runtime/TerrainSystem/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TerrainData)

namespace
{
const int kDefaultResolution = 33;
} // namespace

TerrainData::TerrainData(MemLabel label) : NamedObject(label), m_Resolution(0), m_Scale(1, 1, 1) {}

TerrainData::~TerrainData() = default;

template <class TransferFunction> void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Resolution);
    TRANSFER(m_Scale);
    TRANSFER(m_Heights);
}

NORVO_IMPLEMENT_TRANSFER(TerrainData)

void TerrainData::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Scale = Vector3f(1, 1, 1);
    SetResolution(kDefaultResolution);
}

void TerrainData::SetResolution(int resolution)
{
    if (resolution < kMinResolution || resolution > kMaxResolution)
    {
        const std::string message =
            "Heightmap resolution " + std::to_string(resolution) + " is out of range; it is clamped to 2..4097.";
        NORVO_ERROR_OBJECT(message.c_str(), GetInstanceID());
        resolution = std::min(std::max(resolution, kMinResolution), kMaxResolution);
    }
    m_Resolution = resolution;
    m_Heights.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0);
}

void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const size_t expected =
        static_cast<size_t>(std::max(m_Resolution, 0)) * static_cast<size_t>(std::max(m_Resolution, 0));
    if (m_Resolution < kMinResolution || m_Resolution > kMaxResolution || m_Heights.size() != expected)
    {
        NORVO_ERROR_OBJECT("The terrain's heightmap does not match its resolution; it is made flat.", GetInstanceID());
        SetResolution(std::min(std::max(m_Resolution, kMinResolution), kMaxResolution));
    }
}

Vector3f TerrainData::GetSize() const
{
    const float cells = static_cast<float>(std::max(m_Resolution - 1, 0));
    return Vector3f(m_Scale.x * cells, m_Scale.y, m_Scale.z * cells);
}

void TerrainData::SetSize(const Vector3f& size)
{
    const float cells = static_cast<float>(std::max(m_Resolution - 1, 1));
    m_Scale = Vector3f(size.x / cells, size.y, size.z / cells);
}

float TerrainData::GetHeight(int x, int z) const
{
    if (x < 0 || z < 0 || x >= m_Resolution || z >= m_Resolution)
        return 0;
    return static_cast<float>(m_Heights[static_cast<size_t>(z) * m_Resolution + x]) / kMaxSample;
}

bool TerrainData::SetHeights(int x, int z, int width, int depth, const float* heights)
{
    if (x < 0 || z < 0 || width < 0 || depth < 0 || x + width > m_Resolution || z + depth > m_Resolution ||
        (!heights && width * depth > 0))
    {
        NORVO_ERROR_OBJECT("Trying to access out-of-bounds terrain height information.", GetInstanceID());
        return false;
    }
    for (int row = 0; row < depth; ++row)
        for (int column = 0; column < width; ++column)
        {
            float value = heights[static_cast<size_t>(row) * width + column];
            value = std::isfinite(value) ? std::min(std::max(value, 0.0f), 1.0f) : 0.0f;
            m_Heights[static_cast<size_t>(z + row) * m_Resolution + x + column] =
                static_cast<int16_t>(std::lround(value * kMaxSample));
        }
    return true;
}

void TerrainData::GetHeightFieldDescription(PhysicsKit::HeightFieldDescription& description) const
{
    description.rows = static_cast<uint32_t>(m_Resolution);
    description.columns = static_cast<uint32_t>(m_Resolution);
    description.samples = m_Heights;
}

Vector3f TerrainData::GetHeightFieldScale() const
{
    return Vector3f(m_Scale.x, m_Scale.y / kMaxSample, m_Scale.z);
}
