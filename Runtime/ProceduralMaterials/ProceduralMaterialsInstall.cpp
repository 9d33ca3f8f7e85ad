/*
 * Connects the generation system to the engine through class registration and function pointers
 * that other modules call. Each hook looks the system up at the moment of the call and does
 * nothing if there is none, so the hooks can be installed before the system exists and stay
 * installed after it is destroyed.
 */
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"

#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
void IntegrateMainThread()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->Integrate(0);
}

// The loading manager never discards queued work: a forced load still wants its textures.
void IntegrateWhileLoading()
{
    SubstanceSystem* system = GetSubstanceSystem();
    // Integrates only while loading is unfinished, whereas IntegrateMainThread does so on every
    // call.
    if (system && !system->IsLoadingFinished())
        system->Integrate(0);
}

void BeginLevelLoad()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->IncrementLevelLoadStamp();
}

void WaitForLoading()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForLoading(nullptr);
}
} // namespace

void RegisterProceduralMaterialsClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(SubstanceArchive, nullptr, &SubstanceArchive::PostInitializeClass,
                                        &SubstanceArchive::CleanupClass);
    NORVO_REGISTER_CLASS(ProceduralMaterial);
    NORVO_REGISTER_CLASS(ProceduralTexture);
}

void InstallProceduralMaterialsServices()
{
    RenderingServices& rendering = GetRenderingServices();
    rendering.proceduralIntegrateMainThread = &IntegrateMainThread;
    rendering.proceduralIntegrateWhileLoading = &IntegrateWhileLoading;
    rendering.proceduralBeginLevelLoad = &BeginLevelLoad;
    rendering.proceduralWaitForLoading = &WaitForLoading;
    // This is a copy, so it has to be set back after the change; starting from the current values
    // keeps the other entries. The rendering services above are changed in place through a
    // reference.
    TexturesTextServices textures = GetTexturesTextServices();
    textures.reloadProceduralMaterials = &ProceduralMaterial::ReloadAll;
    SetTexturesTextServices(textures);
}

void ResetProceduralMaterialsGlobals()
{
    DestroySubstanceSystem();
}
