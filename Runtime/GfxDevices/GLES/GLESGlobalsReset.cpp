#include "Runtime/GfxDevices/GLES/GLESGlobalsReset.h"

#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GLES/SoftwareRasterizerFences.h"

void ResetGLESGlobals()
{
    ResetGraphicsCapsGLES();
    ResetGlesEntryPoints();
    ResetShaderBinaryCache();
    ForgetSoftwareRasterizerFences();
    SetGLESShellServices(GLESShellServices());
}
