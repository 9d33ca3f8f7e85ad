/*
 * Holds the single service table, created with empty slots on first use.
 */
#include "Runtime/Sound/Video/CameraCaptureServices.h"

CameraCaptureServices& GetCameraCaptureServices()
{
    static CameraCaptureServices services;
    return services;
}
