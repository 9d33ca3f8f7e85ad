// The per-component copy of a shared mesh that scripts get when they change a renderer's mesh.
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object& component)
{
    if (mesh && mesh->m_Owner == component.GetInstanceID())
        return mesh;
    if (!IsPlayModeActive())
        NORVO_ERROR_OBJECT("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak "
                           "meshes. Please use MeshFilter.sharedMesh instead.",
                           component.GetInstanceID());
    Mesh* instance = static_cast<Mesh*>(Object::Produce(kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!instance)
        return nullptr;
    if (mesh && mesh->m_VertexData.GetDataPtr())
    {
        CopySerialized(*mesh, *instance);
        instance->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        instance->m_Owner = component.GetInstanceID();
        return instance;
    }
    // A shared mesh without its CPU copy cannot be copied; it stays as it is for its other users.
    instance->SetName(component.GetName());
    instance->m_Owner = component.GetInstanceID();
    instance->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return instance;
}
