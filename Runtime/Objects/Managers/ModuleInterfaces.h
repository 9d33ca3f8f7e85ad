#pragma once
// Interfaces published by optional engine modules. A module's start-up stores its implementation, its
// clean-up stores null; the getters answer null while a module is absent and callers test for null.
#include <cstdint>
#include <list>
#include <vector>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class IRaycast;
class ITerrainManager;
class IAudio;
class IAnimation;
class IAnimationStateNetworkProvider;
class Mesh;
class Heightmap;
class Object;
class TerrainCore;
class AABB;
struct RendererSceneNode;
struct ScriptingObject;

namespace Norvo
{
class Component;
}

namespace PhysicsKit
{
class HeightField;
struct HeightFieldDescription;
} // namespace PhysicsKit

// A skinned mesh renderer's skinned vertex memory for its cloth: interleaved, positions first; normals
// and tangents null when the mesh has none. Stride in bytes.
struct SkinnedClothVertices
{
    void* positions = nullptr;
    void* normals = nullptr;
    void* tangents = nullptr;
    int stride = 0;
};

// A rigid body's state as network views send it (world position, rotation, linear and angular velocity).
struct RigidbodyNetworkState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

// The 3D physics module, as far as the engine below it calls it.
class IPhysics
{
  public:
    virtual ~IPhysics() {}
    // Height along the capsule's axis, in local units.
    virtual void SetCapsuleColliderHeight(Norvo::Component& capsule, float height) = 0;
    // The scene's gravity (world space, units per second squared); particle systems read it from their
    // update jobs, so an implementation answers from any thread.
    virtual Vector3f GetGravity() const { return Vector3f(0.0f, 0.0f, 0.0f); }
    // A rigid body's linear velocity (world units per second), for the sound it carries; zero for a
    // component that is no rigid body or has no actor.
    virtual Vector3f GetBodyVelocity(const Norvo::Component& /*rigidbody*/) const { return Vector3f(0.0f, 0.0f, 0.0f); }
    // A rigid body's network state, read and applied through its own getters and setters; false, with the
    // state untouched, for a component that is no rigid body.
    virtual bool GetRigidbodyNetworkState(const Norvo::Component& /*rigidbody*/, RigidbodyNetworkState& /*state*/) const
    {
        return false;
    }
    virtual void SetRigidbodyNetworkState(Norvo::Component& /*rigidbody*/, const RigidbodyNetworkState& /*state*/) {}
    // The managed Collision of a collision message's record (argument code 100004), as the record's
    // receiving side sees it; null when scripting cannot make one.
    virtual ScriptingObject* CreateCollisionObject(const void* /*contactRecord*/) { return nullptr; }
    // Hands a renderer's skinned vertices to the skinned cloth it links (main thread, once per frame
    // before the cloth jobs start); the memory stays valid until the renderer uploads it.
    virtual void SkinnedClothOperation(void* /*cloth*/, const SkinnedClothVertices& /*vertices*/) {}
    // A kit height field for terrain colliders, owned by the caller until it releases it here; null
    // (with the kit's error) for a grid the kit refuses or without the kit.
    virtual PhysicsKit::HeightField* CreateHeightField(const PhysicsKit::HeightFieldDescription& /*description*/)
    {
        return nullptr;
    }
    virtual void ReleaseHeightField(PhysicsKit::HeightField& /*field*/) {}
    // Collision meshes a Mesh keeps for the colliders that share it; kind 0 is the triangle mesh, 1 the
    // convex hull. Cooking into a stream touches only the mesh and the new stream, so the loading thread
    // calls it; the others are main thread. A stream or kit mesh belongs to the caller until released here.
    virtual void* CookCollisionStream(const Mesh& /*mesh*/, int /*kind*/) { return nullptr; }
    virtual void ReleaseCollisionStream(void* /*stream*/) {}
    // From a stream cooked before, or with none from the mesh itself; null when cooking fails.
    virtual void* CreateCollisionMesh(const Mesh& /*mesh*/, int /*kind*/, void* /*stream*/) { return nullptr; }
    virtual void ReleaseCollisionMesh(int /*kind*/, void* /*collisionMesh*/) {}
};

// The terrain module: its terrains for camera culling, and heightmap services for the 3D physics
// collider and the navigation height query, which do not link terrain code. Main thread only.
class ITerrainManager
{
  public:
    virtual ~ITerrainManager() {}
    // The heightmap's one physics height field, made on first request; null without 3D physics.
    virtual PhysicsKit::HeightField* AcquirePhysicsHeightField(Heightmap& heightmap) = 0;
    // The kit material index of the heightmap's default physic material; 0 without one.
    virtual int HeightmapMaterialIndex(Heightmap& heightmap) = 0;
    // (scale.x (width - 1), scale.y, scale.z (depth - 1)) in world units.
    virtual Vector3f HeightmapWorldSize(Heightmap& heightmap) = 0;
    // The world height of `point` on terrain data `object` placed at `terrainPosition`; false, leaving
    // `height` alone, for an object that is no terrain data or a point outside its rectangle.
    virtual bool SampleTerrainHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& point,
                                     float& height) = 0;
    // At the start of culling each camera (the render manager's current one) with a non-zero mask.
    virtual void PrepareTerrainsForCamera(uint32_t cullingMask) = 0;
    virtual void ApplyLightmapIndexToAll(int lightmapIndex) = 0;
    virtual void RegisterTerrain(TerrainCore* terrain) = 0;
    virtual void UnregisterTerrain(TerrainCore* terrain) = 0;
    virtual TerrainCore* ActiveTerrain() = 0;
    // The enabled terrains in the order they were enabled.
    virtual const std::list<TerrainCore*>& TerrainList() = 0;
    virtual void ReleaseAllPatchMeshes() = 0;
    virtual void RestoreAllPatchMeshes() = 0;
    // While camera culling prepares its pass: one box and one node per tree mesh renderer of the frame.
    virtual void AppendTreeMeshRenderers(std::vector<AABB>& bounds, std::vector<RendererSceneNode>& renderers) = 0;
};

// The 2D physics module: its fixed step and its per-frame pose interpolation.
class IPhysics2D
{
  public:
    virtual ~IPhysics2D() {}
    virtual void Step() = 0;
    virtual void InterpolatePoses() = 0;
};

// Consulted by the player loop before the time update: the update runs when Gate() answers 1. No
// module provides one, so GetTimeUpdateGate is always null and the time update always runs.
class ITimeUpdateGate
{
  public:
    virtual ~ITimeUpdateGate() {}
    virtual int Gate() = 0;
};

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrain);
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);
IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* physics2D);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
ITimeUpdateGate* GetTimeUpdateGate();
