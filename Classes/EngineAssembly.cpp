#include "Classes/EngineAssembly.h"

#include "Classes/ApplicationGraphics.h"
#include "Classes/ApplicationScripting.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/GfxDevices/GLES/GLESGlobalsReset.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/GfxDevices/Services/GfxDevicesServices.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Shading/ShadingReset.h"
#include "tools/Player/SampleMainData.h"

namespace
{
// Every built-in class: the player's and those below it, the meshes', the stand-ins for the settings managers not
// built yet, then the scripting bridge's once its runtime runs.
void RegisterApplicationClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterMeshRenderingClasses();
    RegisterSampleStandInClasses();
    RegisterApplicationScriptingClasses();
}
} // namespace

void InstallEngineServices()
{
    InstallObjectsServices();
    InstallPlayerServices();
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterApplicationClasses;
    SetClassRegistrationHooks(registration);
    InstallApplicationScripting();
    InstallGfxDevicesServices();
    InstallApplicationGraphics();
}

void ResetEngineServices()
{
    ResetApplicationScripting();
    ResetGLESGlobals();
    ResetShadingGlobals();
    ResetGfxDevicesGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}
