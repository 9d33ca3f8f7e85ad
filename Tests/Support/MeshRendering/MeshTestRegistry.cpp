#include "Tests/Support/MeshRendering/MeshTestRegistry.h"

#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshIdPool.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

void StartMeshTestRegistry()
{
    SetMainThreadID();
    Object::StaticDestroy();
    Object::StaticInitialize();
    RegisterAllClasses();
    RegisterMeshRenderingClasses();
    Object::InitializeAllClasses();
    InstallObjectsServices();
    MeshIdPool::Get().Reset();
}

void StopMeshTestRegistry()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    Object::StaticDestroy();
}
