#include "Runtime/CameraRendering/BaseRenderer.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

const AABB& BaseRenderer::GetWorldAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = m_BoundsDirty = false;
    }
    return m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
        m_LightmapIndex = kNoLightmap;
    else if (index >= 0 && index <= 255)
        m_LightmapIndex = static_cast<uint8_t>(index);
    else
    {
        m_LightmapIndex = kNoLightmap;
        NORVO_ERROR("Lightmap index must be less than 256");
    }
}

void BaseRenderer::UpdatePropertyBlockHash()
{
    if (!m_CustomProperties)
    {
        m_CustomPropertiesHash = 0;
        return;
    }
    // FNV-1a over the records and value words: equal blocks hash equally, so the render loop can
    // group renderers whose overrides match.
    uint32_t hash = 2166136261u;
    auto mix = [&hash](const void* data, size_t bytes)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < bytes; ++i)
            hash = (hash ^ p[i]) * 16777619u;
    };
    const MaterialPropertyBlock& block = *m_CustomProperties;
    mix(block.GetProperties(), sizeof(MaterialPropertyBlock::Property) * size_t(block.GetPropertyCount()));
    mix(block.GetValues(), sizeof(uint32_t) * size_t(block.GetValueCount()));
    m_CustomPropertiesHash = hash;
}
