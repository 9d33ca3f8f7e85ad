#include "Runtime/Objects/Managers/ManagerContext.h"

#include "Runtime/Objects/Core/Object.h"

namespace
{
const char* const kSlotClassNames[ManagerContext::kManagerCount] = {
    "PlayerSettings",   "InputManager",      "TagManager",      "AudioManager",       "ScriptMapper",
    "MonoManager",      "GraphicsSettings",  "TimeManager",     "DelayedCallManager", "PhysicsManager",
    "BuildSettings",    "QualitySettings",   "ResourceManager", "NetworkManager",     "MasterServerInterface",
    "NavMeshLayers",    "Physics2DSettings", "SceneSettings",   "RenderSettings",     "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

bool s_PlayModeActive = true;
} // namespace

// Constant-initialised, so it is valid before any static initialiser of another file runs.
ManagerContext g_ManagerContext = {
    {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

void ManagerContext::Initialize()
{
    for (int i = 0; i < kManagerCount; ++i)
        g_ManagerContext.m_ManagerClassIDs[i] = -1;
    for (int i = 0; i < kManagerCount; ++i)
        g_ManagerContext.m_ManagerClassIDs[i] = Object::GetClassIDByCName(kSlotClassNames[i]);
}

const char* ManagerContext::GetSlotClassName(int slot)
{
    return slot >= 0 && slot < kManagerCount ? kSlotClassNames[slot] : "";
}

ManagerContext& GetManagerContext()
{
    return g_ManagerContext;
}

bool ManagerContextHasManager(int slot)
{
    return g_ManagerContext.m_Managers[slot] != nullptr;
}

void SetManagerPtrInContext(int slot, Object* manager)
{
    g_ManagerContext.m_Managers[slot] = manager;
}

void ResetManagerContext()
{
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
    {
        g_ManagerContext.m_Managers[i] = nullptr;
        g_ManagerContext.m_ManagerClassIDs[i] = -1;
    }
}

bool IsPlayModeActive()
{
    return s_PlayModeActive;
}
