/*
 * Brings up an engine host with the object and mesh classes for a test and takes it down again;
 * each start needs its stop.
 */
#include "Tests/Support/MeshRendering/MeshTestRegistry.h"

#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshIdPool.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

void StartMeshTestRegistry()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterMeshRenderingClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    MeshIdPool::Get().Reset();
}

void StopMeshTestRegistry()
{
    // Objects go first, while their classes and services still exist; then class cleanup, services
    // and the host follow, the reverse of the start.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
}
