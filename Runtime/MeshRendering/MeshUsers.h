#pragma once
// The links through which users of a mesh hear about its changes. A node is a member of its user, who
// links it into a mesh (Mesh::AddObjectUser, Mesh::AddIntermediateUser) and unlinks it when it stops
// using the mesh; a node destroyed while linked unlinks itself, and a mesh being destroyed detaches
// every node still linked without calling the users. Main thread only.
#include "Runtime/Objects/Geometry/ListElement.h"

class Object;
class MeshIntermediateUser;

template <class Owner> class MeshUserNode : public ListElement
{
  public:
    explicit MeshUserNode(Owner* owner) : m_Owner(owner) {}
    ~MeshUserNode() { RemoveFromList(); }
    Owner* GetOwner() const { return m_Owner; }
    // Whether the user is told of changes to texture coordinates alone; yes until the user says that
    // its state does not depend on them (the mesh still uploads them for drawing either way).
    bool WantsTexCoordNotices() const { return m_WantsTexCoordNotices; }
    void SetWantsTexCoordNotices(bool wants) { m_WantsTexCoordNotices = wants; }

  private:
    Owner* m_Owner;
    bool m_WantsTexCoordNotices = true;
};

// Components that reference a mesh (renderers, colliders, particle parts): told through engine
// messages carrying the mesh, delivered only to classes that handle them.
typedef MeshUserNode<Object> MeshObjectUserNode;

// One-frame renderers that draw a mesh.
class MeshIntermediateUser
{
  public:
    virtual ~MeshIntermediateUser() = default;
    // The mesh is going away: forget the pointer to it.
    virtual void OnMeshDeleted() = 0;
    virtual void OnMeshBoundsChanged() = 0;
};
typedef MeshUserNode<MeshIntermediateUser> MeshIntermediateUserNode;
