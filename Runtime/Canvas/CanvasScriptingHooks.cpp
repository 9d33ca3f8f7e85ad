/*
 * Holds the one hook table, which callers fill and read by reference.
 */
#include "Runtime/Canvas/CanvasScriptingHooks.h"

namespace
{
CanvasScriptingHooks s_CanvasScriptingHooks;
} // namespace

CanvasScriptingHooks& GetCanvasScriptingHooks()
{
    return s_CanvasScriptingHooks;
}
