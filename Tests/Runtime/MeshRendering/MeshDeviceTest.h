#pragma once
// Mesh tests with a device whose buffers record what meshes upload and draw.
#include <string>
#include <vector>

#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"
#include "Tests/Support/MeshRendering/RecordingVBO.h"

class MeshDeviceTest : public MeshTest
{
  protected:
    // A quad of two triangles over four vertices of the given channels.
    Mesh* MakeQuad(uint32_t mask = kVertexChannelMaskVertex);
    // Replaces submesh 0's triangles (checked by the mesh).
    static void SetIndices(Mesh& mesh, const std::vector<uint32_t>& indices, int topology = kTopologyTriangles);
    RecordingVBO& Buffer(Mesh& mesh, uint32_t wanted = kVertexChannelMaskVertex)
    {
        return *static_cast<RecordingVBO*>(mesh.GetSharedVBO(wanted));
    }

    RecordingVBOServices m_Device;
};

// Records which bounds and deletion calls reach a one-frame user.
class RecordingIntermediateUser : public MeshIntermediateUser
{
  public:
    RecordingIntermediateUser(std::vector<std::string>& log, std::string name)
        : node(this), m_Log(log), m_Name(std::move(name))
    {
    }
    void OnMeshDeleted() override { m_Log.push_back(m_Name + " deleted"); }
    void OnMeshBoundsChanged() override
    {
        m_Log.push_back(m_Name + " bounds");
        if (unlinkWhenTold)
            node.RemoveFromList();
    }
    MeshIntermediateUserNode node;
    bool unlinkWhenTold = false;

  private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};
