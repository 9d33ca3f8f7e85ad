#include <gtest/gtest.h>

#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Tests/Runtime/Physics3D/PhysicsTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// 9 x 9 samples, 2.5 m apart: a 20 x 20 m square, 10 m at its highest.
TerrainData& MakeData(float height = 0.5f)
{
    TerrainData* data =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    data->ResetToDefaults();
    data->SetResolution(9);
    data->SetSize(Vector3f(20, 10, 20));
    std::vector<float> heights(81, height);
    data->SetHeights(0, 0, 9, 9, heights.data());
    data->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *data;
}

TerrainCollider& MakeCollider(const Vector3f& position)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Terrain", "Transform", "TerrainCollider", nullptr);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
    return *gameObject->QueryComponent<TerrainCollider>();
}

Ray DownFrom(const Vector3f& origin)
{
    Ray ray;
    ray.m_Origin = origin;
    ray.m_Direction = Vector3f(0, -1, 0);
    return ray;
}
} // namespace

class TerrainColliders : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
    void RegisterExtraClasses() override { RegisterTerrainClasses(0); }
};

TEST_F(TerrainColliders, SizesFollowTheScaleAndResolution)
{
    TerrainData& data = MakeData();
    EXPECT_EQ(data.GetResolution(), 9);
    EXPECT_FLOAT_EQ(data.GetScale().x, 2.5f);
    EXPECT_EQ(data.GetSize(), Vector3f(20, 10, 20));
    EXPECT_NEAR(data.GetHeight(3, 3), 0.5f, 1e-4f);
    LogCapture log;
    EXPECT_FALSE(data.SetHeights(5, 5, 5, 1, std::vector<float>(5).data()));
    EXPECT_TRUE(log.Contains("Trying to access out-of-bounds terrain height information."));
    data.SetResolution(1);
    EXPECT_EQ(data.GetResolution(), 2);
}

TEST_F(TerrainColliders, TheDataMakesAHeightFieldUnderTheTransform)
{
    TerrainCollider& collider = MakeCollider(Vector3f(100, 1, 50));
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    collider.SetTerrainData(MakeData().GetInstanceID());
    ASSERT_NE(collider.GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider.GetShapeIfExists()->GetType(), PhysicsKit::kShapeHeightField);
    RaycastHitRecord hit;
    ASSERT_TRUE(GetPhysicsManager().Raycast(DownFrom(Vector3f(105, 50, 60)), 100, hit, ~0u));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.point.y, 1 + 5.0f, 1e-3f);
    // Outside its 20 x 20 m nothing is hit.
    EXPECT_FALSE(GetPhysicsManager().Raycast(DownFrom(Vector3f(95, 50, 60)), 100, hit, ~0u));
}

TEST_F(TerrainColliders, TheSameDataAgainKeepsTheShapeAndNullDropsIt)
{
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    TerrainData& data = MakeData();
    collider.SetTerrainData(data.GetInstanceID());
    PhysicsKit::Shape* shape = collider.GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    collider.SetTerrainData(data.GetInstanceID());
    EXPECT_EQ(collider.GetShapeIfExists(), shape);
    collider.SetTerrainData(MakeData(0.25f).GetInstanceID());
    EXPECT_NE(collider.GetShapeIfExists(), nullptr);
    collider.SetTerrainData(0);
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider.GetTerrainData(), nullptr);
}

TEST_F(TerrainColliders, TexCoordScaleIsTheReciprocalSize)
{
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    collider.SetTerrainData(MakeData().GetInstanceID());
    float perMetreX = 0, perMetreZ = 0;
    ASSERT_TRUE(collider.GetTexCoordScale(perMetreX, perMetreZ));
    EXPECT_FLOAT_EQ(perMetreX, 0.05f);
    EXPECT_FLOAT_EQ(perMetreZ, 0.05f);
}

TEST_F(TerrainColliders, AMaterialIsNotSupported)
{
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    LogCapture log;
    collider.SetMaterial(0);
    EXPECT_TRUE(log.Contains("Setting the Material property is not supported for Colliders of type TerrainCollider."));
}
