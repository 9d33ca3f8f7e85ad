/*
 * Holds the process's single hook table, created on first call.
 */
#include "Runtime/CameraRendering/CameraComponentHooks.h"

CameraComponentHooks& GetCameraComponentHooks()
{
    static CameraComponentHooks hooks;
    return hooks;
}
