#pragma once
// Holds the mesh of a game object and pushes it into the mesh renderer beside it (at wake-up, when
// set, and when a renderer is added later), so the renderer itself serializes no mesh. Refers to
// the mesh by instance id. Main thread.
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"

class Mesh;

class MeshFilter : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(MeshFilter, ClassID::kMeshFilter, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MeshFilter(MemLabel label) : Norvo::Component(label) {}

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    // The filter's own copy of its mesh (the managed "mesh" getter), which then becomes its mesh.
    Mesh* GetInstantiatedMesh();
    // Gives the mesh to the mesh renderer of the game object when it holds another one.
    void AssignMeshToRenderers();

  private:
    PPtr<Mesh> m_Mesh;
};
