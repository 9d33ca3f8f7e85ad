#pragma once
// What the native GUI needs of the scripting bridge, which lives above this library: running a
// behaviour's OnGUI, its layout flag and GUI state, the managed master event and window functions.
// Filled by the application's assembly point; a null slot does nothing (and answers false or null).
// Main thread only; written while no frame runs.
#include <cstdint>

class MonoBehaviour;
struct GUIScriptState;
struct GUIWindowRecord;

struct GUIScriptingHooks
{
    // "Event"."Internal_MakeMasterEventCurrent": the managed master event becomes current and points the
    // GUI state's current event at its native record.
    void (*makeMasterEventCurrent)() = nullptr;
    // MonoBehaviour::DoGUI: true when the current event is Used after the call.
    bool (*doGUI)(MonoBehaviour* behaviour, int layoutMode, int skinMode) = nullptr;
    bool (*usesGUILayout)(MonoBehaviour* behaviour) = nullptr;
    // The behaviour's own state, created on first request and owned by the behaviour.
    GUIScriptState* (*getScriptState)(MonoBehaviour* behaviour) = nullptr;
    // "GUI"."CallWindowDelegate" with the window's function, id, skin, forceRect, size and style; an
    // exception goes to "GUIUtility"."EndGUIFromException" and is logged when that does not handle it.
    void (*callWindowDelegate)(const GUIWindowRecord& window) = nullptr;
    // Lets go of a handle on a managed object that a window record held.
    void (*releaseHandle)(uint32_t handle) = nullptr;
};

GUIScriptingHooks& GetGUIScriptingHooks();
