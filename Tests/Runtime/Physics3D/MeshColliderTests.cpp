/*
 * Checks when mesh colliders share one cooked kit mesh, when they cook their own, and how long
 * those kit meshes live. The fixture builds a two-triangle quad in the z = 0 plane, and tests
 * attach colliders to it through MakeCollider. The shared kit mesh is kept by the Mesh, so a
 * scaled collider or one made after a vertex change cannot use it, and destroying the Mesh frees
 * it. Lifetimes are measured as differences in the SDK's mesh counts.
 */
#include "PhysicsTestFixture.h"

#include <vector>

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/MeshCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

class MeshColliders : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
        mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
        const Vector3f quad[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
        ASSERT_TRUE(mesh->SetVertices(quad, 4));
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetTriangles(indices, 6, 0, kTopologyTriangles, Mesh::kIndices16Bit));
    }

    MeshCollider& MakeCollider(const Vector3f& scale = Vector3f(1, 1, 1))
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObject("Mesh", "Transform", "MeshCollider", nullptr);
        // The scale goes in before the mesh, so the first shape is already made for the final
        // scale.
        static_cast<Transform*>(gameObject->GetTransform())->SetLocalScale(scale);
        MeshCollider& collider = *gameObject->QueryComponent<MeshCollider>();
        collider.SetSharedMesh(mesh->GetInstanceID());
        return collider;
    }

    Mesh* mesh = nullptr;
};

TEST_F(MeshColliders, UnscaledCollidersShareOneKitMeshAndScaledOnesCookTheirOwn)
{
    MeshCollider& first = MakeCollider();
    MeshCollider& second = MakeCollider();
    ASSERT_NE(first.GetShapeIfExists(), nullptr);
    EXPECT_TRUE(first.UsesSharedKitMesh());
    EXPECT_EQ(first.GetKitMesh(), second.GetKitMesh());
    // The quad is flat in z, so a z scale of 2 leaves its corners where they were; the collider
    // still cooks privately, which shows that the scale decides and not the resulting points.
    MeshCollider& scaled = MakeCollider(Vector3f(1, 1, 2));
    ASSERT_NE(scaled.GetShapeIfExists(), nullptr);
    EXPECT_FALSE(scaled.UsesSharedKitMesh());
    EXPECT_NE(scaled.GetKitMesh(), first.GetKitMesh());

    // The ray starts 5 units in front of the quad and meets it at (0.5, 0.5, 0), on the diagonal
    // both triangles share, well inside the limit of 100.
    Ray ray;
    ray.m_Origin = Vector3f(0.5f, 0.5f, -5);
    ray.m_Direction = Vector3f(0, 0, 1);
    RaycastHitRecord hit;
    EXPECT_TRUE(GetPhysicsManager().Raycast(ray, 100, hit, ~0u));
}

TEST_F(MeshColliders, VerticesChangedAfterSharingCookPrivately)
{
    // This collider has to come first: it makes the mesh create its shared kit mesh from the
    // corners at 1, which the move to 2 then outdates.
    MeshCollider& first = MakeCollider();
    ASSERT_TRUE(first.UsesSharedKitMesh());
    const Vector3f moved[4] = {Vector3f(-2, -2, 0), Vector3f(2, -2, 0), Vector3f(2, 2, 0), Vector3f(-2, 2, 0)};
    ASSERT_TRUE(mesh->SetVertices(moved, 4));
    MeshCollider& second = MakeCollider();
    ASSERT_NE(second.GetShapeIfExists(), nullptr);
    EXPECT_FALSE(second.UsesSharedKitMesh());
}

TEST_F(MeshColliders, DestroyingTheMeshDropsTheShape)
{
    MeshCollider& collider = MakeCollider();
    ASSERT_NE(collider.GetShapeIfExists(), nullptr);
    // The collider outlives its mesh here, so it has to let go of the shape itself, and its actor
    // leaves the scene with it.
    DestroyObjectFromInstanceID(mesh->GetInstanceID());
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    EXPECT_EQ(GetMainScene()->GetActorCount(), 0);
}

TEST_F(MeshColliders, SettingTheSameMeshAgainKeepsTheShape)
{
    MeshCollider& collider = MakeCollider();
    PhysicsKit::Shape* shape = collider.GetShapeIfExists();
    collider.SetSharedMesh(mesh->GetInstanceID());
    // An equal pointer means the second assignment did not rebuild the shape.
    EXPECT_EQ(collider.GetShapeIfExists(), shape);
    // Instance ID 0 stands for no mesh.
    collider.SetSharedMesh(0);
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
}

// The usage flags ask for collision meshes while loading: the loading thread cooks streams, the main
// thread's awake turns them into kit meshes, the colliders share those, and they go with the mesh.
TEST_F(MeshColliders, AMeshCooksTheCollisionMeshesItsUsageFlagsAskForWhileLoadingAndFreesThemWithItself)
{
    PhysicsKit::Sdk& sdk = *GetPhysicsSDK();
    // Baselines, because the checks below compare against whatever the SDK already held.
    const int triangles = sdk.GetTriangleMeshCount(), hulls = sdk.GetConvexMeshCount();
    mesh->SetMeshUsageFlags(Mesh::kUsageCookTriangle | Mesh::kUsageCookConvex);
    mesh->AwakeFromLoadThreaded();
    EXPECT_EQ(triangles, sdk.GetTriangleMeshCount()) << "only streams on the loading thread";
    EXPECT_FALSE(mesh->HasSharedCollisionMesh(Mesh::kCollisionTriangle));
    mesh->AwakeFromLoad(kDidLoadThreaded);
    EXPECT_EQ(triangles + 1, sdk.GetTriangleMeshCount());
    EXPECT_EQ(hulls + 1, sdk.GetConvexMeshCount());
    void* kept = mesh->GetSharedTriangleCollisionMesh();
    ASSERT_NE(nullptr, kept);

    // The collider is made after the awake, so it finds the kept kit mesh; the count would reach
    // triangles + 2 if it cooked another.
    MeshCollider& collider = MakeCollider();
    EXPECT_EQ(kept, collider.GetKitMesh());
    EXPECT_EQ(triangles + 1, sdk.GetTriangleMeshCount()) << "the collider takes the kept one";
    // The collider still exists at this point, yet both counts fall back to their baselines, so
    // its use does not keep the kit mesh alive.
    DestroyObjectFromInstanceID(mesh->GetInstanceID());
    EXPECT_EQ(triangles, sdk.GetTriangleMeshCount());
    EXPECT_EQ(hulls, sdk.GetConvexMeshCount());
}

TEST_F(MeshColliders, WithoutUsageFlagsTheSharedCollisionMeshIsMadeOnFirstRequest)
{
    PhysicsKit::Sdk& sdk = *GetPhysicsSDK();
    const int triangles = sdk.GetTriangleMeshCount();
    mesh->AwakeFromLoadThreaded();
    mesh->AwakeFromLoad(kDidLoadThreaded);
    EXPECT_EQ(triangles, sdk.GetTriangleMeshCount());
    // Assigning the mesh to the collider is the first request, and it raises the count by one.
    MakeCollider();
    EXPECT_TRUE(mesh->HasSharedCollisionMesh(Mesh::kCollisionTriangle));
    EXPECT_EQ(triangles + 1, sdk.GetTriangleMeshCount());
    DestroyObjectFromInstanceID(mesh->GetInstanceID());
    EXPECT_EQ(triangles, sdk.GetTriangleMeshCount());
}
