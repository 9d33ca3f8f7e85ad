/*
 * Brings up the engine host with services and classes, then produces a mesh asset and the settings
 * that refer to it. StartBenchNavigationScene has to run before LoadBenchNavMesh, which needs the
 * registered classes to produce its objects. Neither object is destroyed here.
 */
#include "BenchNavigationScene.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"

void StartBenchNavigationScene()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        InstallObjectsServices();
        InstallPlayerServices();
    };
    hostOptions.registerClasses = [&]
    {
        RegisterNavigationModule();
        // Reads the current hooks, replaces one and stores them back, so the other hooks keep
        // their values. This must precede RegisterAllClasses for the player's classes to be
        // included.
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterPlayerBuiltinClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
    };
    StartEngineHost(hostOptions);
}

NavMesh* LoadBenchNavMesh(const std::vector<unsigned char>& tileSet)
{
    NavMesh* asset = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetMeshData(std::vector<uint8_t>(tileSet.begin(), tileSet.end()));
    NavMeshSettings* settings = static_cast<NavMeshSettings*>(
        Object::Produce(NavMeshSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNavMeshSettings, settings);
    settings->SetNavMeshAsset(asset);
    // The settings wake last, once they are in their manager slot and hold the asset. The asset
    // itself gets no AwakeFromLoad call here.
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    return asset;
}
