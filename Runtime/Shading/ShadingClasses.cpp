/*
 * Connects the shader system to the engine: one entry point registers its engine classes, the
 * other fills the function-pointer slots through which the graphics and device services reach
 * shader code. Two local helpers serve as slot targets, one for setting up global state and one
 * for tearing it down.
 */
#include "Runtime/Shading/ShadingClasses.h"

#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Shading/ComputeShader.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/Shading/TextureShadingServices.h"

namespace
{
// The global property sheet and the default texture environments exist before the first pass binds.
void CreateGlobalShaderState()
{
    GetGlobalProperties();
    // The returned environments are dropped; the calls matter only for their effect, for
    // dimensions 0 up to kTexDimCount - 1.
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
        GetDefaultTexEnv(dimension);
}

// Last step of the shader system's shutdown, after every shader and material is gone.
void CleanupShaderLab()
{
    Shader::CleanupShaders();
    CleanupShaderPropertyGlobals();
}
} // namespace

void RegisterShadingClasses()
{
    NORVO_REGISTER_CLASS(Shader);
    NORVO_REGISTER_CLASS(ComputeShader);
    NORVO_REGISTER_CLASS(ScriptMapper);
    NORVO_REGISTER_CLASS(Norvo::Material);
}

void InstallShadingServices()
{
    GraphicsServices& graphics = GetGraphicsServices();
    graphics.loadErrorShader = &Shader::LoadErrorShader;
    graphics.shadersReleaseQueued = &Shader::ReplaceQueuedShaders;
    graphics.createGlobalShaderState = &CreateGlobalShaderState;
    graphics.resetShaderPropertyNames = &FastPropertyName::Cleanup;
    graphics.cleanupShaderLab = &CleanupShaderLab;
    graphics.materialsReleaseCachedSheets = &Norvo::Material::ReleaseAllCachedPasses;
    // Unlike graphics, a reference edited in place, this is a local copy. Reading it first keeps
    // the slots not set here, and the new slot takes effect only through SetGfxDeviceServices.
    GfxDeviceServices device = GetGfxDeviceServices();
    device.reloadAllShaders = &ReloadAllShaders;
    SetGfxDeviceServices(device);
    InstallTextureShadingServices();
}
