#include "Runtime/GfxDevices/GLES/GLESShellServices.h"

namespace
{
GLESShellServices s_Services;
}

void SetGLESShellServices(const GLESShellServices& services)
{
    s_Services = services;
}

const GLESShellServices& GetGLESShellServices()
{
    return s_Services;
}
