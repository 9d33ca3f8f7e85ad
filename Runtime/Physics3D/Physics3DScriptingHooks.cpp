/*
 * Holds the process's one hooks table, built on the first call.
 */
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"

Physics3DScriptingHooks& GetPhysics3DScriptingHooks()
{
    static Physics3DScriptingHooks hooks;
    return hooks;
}
