/*
 * Registers Mesh and Pipeline by macro, and empties the device service table by setting a
 * default-constructed one in its place.
 */
#include "Runtime/MeshRendering/MeshRenderingClasses.h"

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/Pipeline.h"

void RegisterMeshRenderingClasses()
{
    NORVO_REGISTER_CLASS(Mesh);
    NORVO_REGISTER_CLASS(Pipeline);
}

void ResetMeshRenderingGlobals()
{
    SetMeshDeviceServices(MeshDeviceServices());
}
