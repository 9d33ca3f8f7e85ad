#pragma once
// The manager context: a fixed table of 22 slots through which every subsystem reaches a manager by a
// constant index. Slots 0 to 16 hold the global managers (from "mainData", alive for the whole run),
// slots 17 to 21 the managers of the current scene. Main thread only; no lock.
class Object;

class ManagerContext
{
  public:
    enum Slot
    {
        kPlayerSettings = 0,
        kInputManager = 1,
        kTagManager = 2,
        kAudioManager = 3,
        kScriptMapper = 4,
        kMonoManager = 5,
        kGraphicsSettings = 6,
        kTimeManager = 7,
        kDelayedCallManager = 8,
        kPhysicsManager = 9,
        kBuildSettings = 10,
        kQualitySettings = 11,
        kResourceManager = 12,
        kNetworkManager = 13,
        kMasterServerInterface = 14,
        kNavMeshLayers = 15,
        kPhysics2DSettings = 16,
        kGlobalManagerCount = 17,
        kSceneSettings = 17,
        kRenderSettings = 18,
        kHaloManager = 19,
        kLightmapSettings = 20,
        kNavMeshSettings = 21,
        kManagerCount = 22,
    };

    // The bound manager of each slot, null when none.
    Object* m_Managers[kManagerCount];
    // The class a manager in each slot must have; -1 while that class is not registered.
    int m_ManagerClassIDs[kManagerCount];

    // Looks up each slot's class id by its class name; pointers are left alone. Call after every class
    // is registered.
    static void Initialize();
    // The class name looked up for a slot.
    static const char* GetSlotClassName(int slot);
};

ManagerContext& GetManagerContext();

// The table itself, constant-initialised; read through the functions below. Bindings reach a manager
// on every managed call, so the reads are inline.
extern ManagerContext g_ManagerContext;

// No range check: callers pass the slot constants.
inline Object& GetManagerFromContext(int slot)
{
    return *g_ManagerContext.m_Managers[slot];
}
inline Object* GetManagerPtrFromContext(int slot)
{
    return g_ManagerContext.m_Managers[slot];
}
bool ManagerContextHasManager(int slot);
void SetManagerPtrInContext(int slot, Object* manager);

// Binds null to every slot and sets every class id to -1 (the state before start-up); for test fixtures.
void ResetManagerContext();

// True from program start; nothing clears it.
bool IsPlayModeActive();
