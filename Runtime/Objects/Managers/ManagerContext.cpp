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

// Constant-initialised, so it is valid before any static initialiser of another file runs.
ManagerContext s_Context = {{},
                            {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

bool s_PlayModeActive = true;
} // namespace

void ManagerContext::Initialize()
{
    for (int i = 0; i < kManagerCount; ++i)
        s_Context.m_ManagerClassIDs[i] = -1;
    for (int i = 0; i < kManagerCount; ++i)
        s_Context.m_ManagerClassIDs[i] = Object::GetClassIDByCName(kSlotClassNames[i]);
}

const char* ManagerContext::GetSlotClassName(int slot)
{
    return slot >= 0 && slot < kManagerCount ? kSlotClassNames[slot] : "";
}

ManagerContext& GetManagerContext()
{
    return s_Context;
}

Object& GetManagerFromContext(int slot)
{
    return *s_Context.m_Managers[slot];
}

Object* GetManagerPtrFromContext(int slot)
{
    return s_Context.m_Managers[slot];
}

bool ManagerContextHasManager(int slot)
{
    return s_Context.m_Managers[slot] != nullptr;
}

void SetManagerPtrInContext(int slot, Object* manager)
{
    s_Context.m_Managers[slot] = manager;
}

void ResetManagerContext()
{
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
    {
        s_Context.m_Managers[i] = nullptr;
        s_Context.m_ManagerClassIDs[i] = -1;
    }
}

bool IsPlayModeActive()
{
    return s_PlayModeActive;
}
