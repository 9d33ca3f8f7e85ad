/*
 * Puts the engine's libraries together by filling their service tables in one fixed order, and
 * clears their globals in another. The class registry is handed two callbacks, one for the
 * built-in classes and one for the modules; installing only stores them, and the registration
 * itself happens when the registry calls them. Tables are filled before the scripting runtime or
 * the engine starts, so what is installed here must cope with neither running yet.
 */
#include "Classes/EngineAssembly.h"

#include "Classes/ApplicationGraphics.h"
#include "Classes/ApplicationScripting.h"
#include "Classes/ApplicationShell.h"
#include "Classes/CanvasScripting.h"
#include "Classes/RegisterDefaultModules.h"
#include "Classes/ShellMediaInstall.h"
#include "Classes/WebRequestsInstall.h"
#include "Libraries/Nimbex/NimbexCloud.h"
#include "Platform/AdsMarketing/AdsMarketingService.h"
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Canvas/CanvasInstall.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/GfxDevices/GLES/GLESGlobalsReset.h"
#include "Runtime/GfxDevices/GLES30/GLES30GlobalsReset.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/GfxDevices/Metal/MetalGlobalsReset.h"
#include "Runtime/GfxDevices/Services/GfxDevicesServices.h"
#include "Runtime/IMGUI/IMGUIInstall.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#include "Runtime/ParticleSystems/ParticleSystemsInstall.h"
#include "Runtime/Physics2D/Bindings/Collision2DScripting.h"
#include "Runtime/Physics2D/Physics2DReset.h"
#include "Runtime/Physics3D/Bindings/PhysicsBindings.h"
#include "Runtime/Physics3D/Physics3DModule.h"
#include "Runtime/PlatformIOS/PlatformIOSServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/Shading/ShadingReset.h"
#include "Runtime/Sound/SoundInstall.h"
#include "Runtime/Sound/SoundReset.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextInstall.h"
#include "Runtime/TexturesText/Texture/TexturesTextReset.h"

namespace
{
// Every built-in class: the player's and those below it, the textures', the shaders', the meshes', the cameras' (with
// the graphics settings), the renderers', the particles', the procedural materials', the network manager, then the
// scripting bridge's once its runtime runs. The animation and audio modules' come with the modules.
void RegisterApplicationClasses()
{
    // Runs as a callback of the class registry, not during InstallEngineServices. A library with
    // new built-in classes needs its call in this list.
    RegisterPlayerBuiltinClasses();
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterMeshRenderingClasses();
    RegisterCameraRenderingClasses();
    RegisterRenderersClasses();
    RegisterParticleSystemsClasses();
    RegisterProceduralMaterialsClasses();
    RegisterLegacyNetworkingClasses();
    RegisterApplicationScriptingClasses();
}
} // namespace

void InstallEngineServices()
{
    InstallObjectsServices();
    InstallPlayerServices();
    InstallIMGUIServices();
    InstallPlatformIOSServices();
    // The local is a copy, so the two callbacks take effect only at SetClassRegistrationHooks.
    // Starting from the current hooks, and not from an empty struct, keeps whatever other fields
    // are already filled.
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterApplicationClasses;
    registration.registerBuiltinModules = &RegisterDefaultModules;
    SetClassRegistrationHooks(registration);
    InstallApplicationScripting();
    InstallGfxDevicesServices();
    InstallTexturesTextServices();
    InstallShadingServices();
    InstallApplicationGraphics();
    InstallCameraRenderingServices();
    InstallRenderersServices();
    InstallCanvasServices();
    // Writes two pointers straight into the canvas's hook table. It can run before there is a
    // scripting runtime, because the installed functions look up the manager at each call and
    // return when there is none.
    InstallCanvasScripting();
    InstallSoundServices();
    InstallPhysics3DScriptingHooks();
    InstallParticleSystemsServices();
    InstallProceduralMaterialsServices();
    InstallPhysics2DScripting();
    InstallApplicationShell();
    InstallWebRequests();
    InstallShellMedia();
}

void ResetEngineServices()
{
    // The order is roughly that of the install backwards: services, shell and application parts go
    // first, and the player, objects and foundation layers that the rest is built on go last. The
    // headless player calls this after PlayerCleanup and before RuntimeStaticDestroy.
    ResetAdsMarketingService();
    ResetNimbexCloud();
    ResetShellMedia();
    ResetWebRequests();
    ResetApplicationShell();
    ResetApplicationGraphics();
    ResetPlatformIOSServices();
    ResetApplicationScripting();
    // Navigation and animation are cleared here although InstallEngineServices has no call for
    // them: the reset covers what start-up leaves behind as well as the tables.
    ResetNavigationGlobals();
    ResetPhysics3DGlobals();
    ResetPhysics2DScripting();
    ResetPhysics2DGlobals();
    ResetParticleSystemsGlobals();
    ResetProceduralMaterialsGlobals();
    ResetAnimationGlobals();
    ResetSoundGlobals();
    ResetCanvasGlobals();
    ResetRenderersGlobals();
    ResetCameraRenderingGlobals();
    // The three device back ends are cleared ahead of the device layer they share, with shading
    // and textures in between.
    ResetGLES30Globals();
    ResetGLESGlobals();
    ResetMetalGlobals();
    ResetShadingGlobals();
    ResetTexturesTextGlobals();
    ResetGfxDevicesGlobals();
    ResetMeshRenderingGlobals();
    ResetIMGUIGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}
