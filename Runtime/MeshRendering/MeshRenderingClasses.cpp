#include "Runtime/MeshRendering/MeshRenderingClasses.h"

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"

void RegisterMeshRenderingClasses()
{
    NORVO_REGISTER_CLASS(Mesh);
}

void ResetMeshRenderingGlobals()
{
    SetMeshDeviceServices(MeshDeviceServices());
}
