/*
 * Hands out one shared hook table, built on the first call.
 */
#include "Runtime/IMGUI/GUIScriptingHooks.h"

GUIScriptingHooks& GetGUIScriptingHooks()
{
    static GUIScriptingHooks s_Hooks;
    return s_Hooks;
}
