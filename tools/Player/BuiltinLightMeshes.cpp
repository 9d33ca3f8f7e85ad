/*
 * Walks kLightVolumeMeshNames and, for a name that has a mesh row in the built-in table, builds
 * the mesh, appends it to objects and hands it to the writer under that row's local id.
 */
#include "tools/Player/BuiltinLightMeshes.h"

#include <string>

#include "Runtime/CameraRendering/PrePass/LightVolumeMeshes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

void AddBuiltinLightMeshes(SerializedFileWriter& writer, std::vector<Object*>& objects)
{
    for (const char* row : kLightVolumeMeshNames)
    {
        const int fileID = BuiltinRowFileID(::Mesh::kClassID, row);
        if (!fileID)
            continue;
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const std::string name(row);
        // The object name stops at the first dot, while the full row name still selects the
        // geometry below.
        mesh->SetName(name.substr(0, name.find('.')).c_str());
        BuildLightVolumeMesh(row, *mesh);
        objects.push_back(mesh);
        writer.AddObject(fileID, *mesh);
    }
}
