#include "Runtime/MeshRendering/MeshRenderingClasses.h"

#include "Runtime/MeshRendering/Mesh.h"

void RegisterMeshRenderingClasses()
{
    NORVO_REGISTER_CLASS(Mesh);
}
