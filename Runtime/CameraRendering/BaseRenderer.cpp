#include "Runtime/CameraRendering/BaseRenderer.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
const uint32_t kPropertyBlockHashSeed = 0x9747b28c;
}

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
    // Over the values only: two blocks holding the same values hash alike, so the render loops may
    // share one pass set-up between their renderers.
    const MaterialPropertyBlock& block = *m_CustomProperties;
    m_CustomPropertiesHash =
        MurmurHash2(block.GetValues(), sizeof(uint32_t) * size_t(block.GetValueCount()), kPropertyBlockHashSeed);
}
