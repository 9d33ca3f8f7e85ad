#include "Runtime/Shading/ShadingClasses.h"

#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/TextureShadingServices.h"

void RegisterShadingClasses()
{
    NORVO_REGISTER_CLASS(Shader);
    NORVO_REGISTER_CLASS(ScriptMapper);
    NORVO_REGISTER_CLASS(Norvo::Material);
}

void InstallShadingServices()
{
    GraphicsServices& graphics = GetGraphicsServices();
    graphics.loadErrorShader = &Shader::LoadErrorShader;
    graphics.shadersReleaseQueued = &Shader::ReplaceQueuedShaders;
    GfxDeviceServices device = GetGfxDeviceServices();
    device.reloadAllShaders = &ReloadAllShaders;
    SetGfxDeviceServices(device);
    InstallTextureShadingServices();
}
