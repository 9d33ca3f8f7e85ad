#include "Runtime/TerrainSystem/Trees/TreeRenderer.h"

#include "Runtime/CameraRendering/Lighting/Light.h"

void TreeRenderer::Render(Camera& /*camera*/, const std::vector<Light*>& lights, float /*billboardDistance*/,
                          float /*treeDistance*/, float /*crossFadeLength*/, int /*maximumFullLODCount*/, int /*layer*/)
{
    m_LastLights.clear();
    for (const Light* light : lights)
        m_LastLights.push_back(light->GetInstanceID());
}
