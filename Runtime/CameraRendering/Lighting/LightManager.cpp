/*
 * Keeps an ordered list of light pointers that it does not own, behind one global instance created
 * on demand and deleted explicitly.
 */
#include "Runtime/CameraRendering/Lighting/LightManager.h"

#include <algorithm>

#include "Runtime/CameraRendering/Lighting/Light.h"

namespace
{
LightManager* s_LightManager = nullptr;
}

void LightManager::AddLight(Light& light)
{
    RemoveLight(light);
    m_Lights.push_back(&light);
}

void LightManager::RemoveLight(Light& light)
{
    // The other lights keep their order, and an unlisted light changes nothing.
    m_Lights.erase(std::remove(m_Lights.begin(), m_Lights.end(), &light), m_Lights.end());
}

std::vector<Light*> LightManager::GetLights(int type, int layer) const
{
    std::vector<Light*> found;
    // Checked before the shift below, which is undefined for negative counts or for 32 and up.
    if (layer < 0 || layer > 31)
        return found;
    for (Light* light : m_Lights)
        if (light->GetType() == type && (light->GetCullingMask() & (1u << layer)))
            found.push_back(light);
    return found;
}

void CreateLightManager()
{
    if (!s_LightManager)
        s_LightManager = new LightManager();
}

void DestroyLightManager()
{
    delete s_LightManager;
    s_LightManager = nullptr;
}

bool IsLightManager()
{
    return s_LightManager != nullptr;
}

LightManager& GetLightManager()
{
    // After a destroy, this starts again with an empty list.
    CreateLightManager();
    return *s_LightManager;
}
