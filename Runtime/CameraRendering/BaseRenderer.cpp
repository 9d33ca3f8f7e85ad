#include "Runtime/CameraRendering/BaseRenderer.h"

#include "Runtime/Foundation/Log/LogAssert.h"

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
