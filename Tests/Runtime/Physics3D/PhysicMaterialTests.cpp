/*
 * Checks that physic materials and the kit materials behind them stay in step. Most tests make a
 * material, change it through its setters and compare what its getters return with the kit
 * material's description. The rest follow a material's life: the copy made for a collider,
 * release, a renamed field and the rebuilding of the scene. The classes have to be started before
 * a material is made, so the fixture does that in SetUp.
 */
#include "PhysicsTestFixture.h"

#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Tests/Support/LogCapture.h"

namespace
{
PhysicMaterial& MakeMaterial(const char* name)
{
    return *PhysicMaterial::CreateRuntimeMaterial(name);
}
} // namespace

class PhysicMaterials : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
};

TEST_F(PhysicMaterials, CombineModesTranslateBetweenScriptAndKitNumbering)
{
    PhysicMaterial& material = MakeMaterial("Stone");
    struct Row
    {
        // Script and kit swap 1 and 2: script 1 is kit 2 and reads back as 1. Numbers outside 0 to
        // 3, here 7 and -1, become 0 on both sides.
        int script;
        int kit;
        int readBack;
    } rows[] = {{0, 0, 0}, {1, 2, 1}, {2, 1, 2}, {3, 3, 3}, {7, 0, 0}, {-1, 0, 0}};
    for (const Row& row : rows)
    {
        material.SetFrictionCombine(row.script);
        EXPECT_EQ(material.GetKitFrictionCombine(), row.kit) << row.script;
        EXPECT_EQ(material.GetFrictionCombine(), row.readBack) << row.script;
        EXPECT_EQ(material.GetKitMaterial()->GetDescription().frictionCombineMode, row.kit);
    }
}

TEST_F(PhysicMaterials, ShortDirectionsTurnAnisotropyOff)
{
    PhysicMaterial& material = MakeMaterial("Ice");
    material.SetFrictionDirection2(Vector3f(0, 2, 0));
    // Bound by reference, so it is checked before the next setter changes the material.
    const PhysicsKit::MaterialDescription& on = material.GetKitMaterial()->GetDescription();
    EXPECT_TRUE(on.flags & PhysicsKit::kMaterialAnisotropic);
    // The direction given had length 2; the kit receives it with length 1.
    EXPECT_FLOAT_EQ(on.dirOfAnisotropy.y, 1);
    // Length 0.05 counts as no direction: the flag goes off and the kit's direction is cleared as
    // well.
    material.SetFrictionDirection2(Vector3f(0.05f, 0, 0));
    const PhysicsKit::MaterialDescription& off = material.GetKitMaterial()->GetDescription();
    EXPECT_FALSE(off.flags & PhysicsKit::kMaterialAnisotropic);
    EXPECT_EQ(off.dirOfAnisotropy.x, 0);
}

TEST_F(PhysicMaterials, OutOfRangeValuesAreLoggedAndCorrected)
{
    PhysicMaterial& material = MakeMaterial("Rubber");
    LogCapture log;
    material.SetDynamicFriction(-1);
    material.SetBounciness(2);
    // The log names the material and the refused value, not the corrected one.
    EXPECT_TRUE(log.Contains("Physics material Rubber cannot have dynamicFriction = -1.000000"));
    EXPECT_TRUE(log.Contains("Physics material Rubber cannot have bounciness = 2.000000"));
    EXPECT_EQ(material.GetDynamicFriction(), 0);
    EXPECT_EQ(material.GetBounciness(), 1);
    EXPECT_EQ(material.GetKitMaterial()->GetDescription().restitution, 1);
}

TEST_F(PhysicMaterials, AColliderGetsOneOwnCopyNamedAfterTheSharedMaterial)
{
    PhysicMaterial& shared = MakeMaterial("Stone");
    shared.SetStaticFriction(0.9f);
    // No collider with this ID exists here; the copy is tied to the number alone.
    const int colliderID = 4242;
    PhysicMaterial* own = PhysicMaterial::GetInstantiatedMaterial(&shared, colliderID);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_STREQ(own->GetName(), "Stone (Instance)");
    EXPECT_FLOAT_EQ(own->GetStaticFriction(), 0.9f);
    EXPECT_NE(own->GetKitMaterialIndex(), shared.GetKitMaterialIndex());
    // Asking again with the copy and the same ID returns that copy, so repeated access does not
    // pile up instances.
    EXPECT_EQ(PhysicMaterial::GetInstantiatedMaterial(own, colliderID), own);
    PhysicMaterial* fromNothing = PhysicMaterial::GetInstantiatedMaterial(nullptr, colliderID);
    EXPECT_STREQ(fromNothing->GetName(), "Default (Instance)");
}

TEST_F(PhysicMaterials, DestroyingAMaterialReleasesItsKitMaterial)
{
    PhysicMaterial& material = MakeMaterial("Temporary");
    // Kept in a local because the release sets the material's own index to 0.
    const uint16_t index = material.GetKitMaterialIndex();
    ASSERT_NE(GetMainScene()->GetMaterialFromIndex(index), nullptr);
    material.ReleaseResources();
    EXPECT_EQ(GetMainScene()->GetMaterialFromIndex(index), nullptr);
    EXPECT_EQ(material.GetKitMaterialIndex(), 0);
}

TEST_F(PhysicMaterials, TheOldBouncinessNameIsRenamed)
{
    const FieldRenameSet* oldNames = FindFieldRenames("PhysicMaterial", "bounciness");
    ASSERT_NE(oldNames, nullptr);
    EXPECT_EQ(oldNames->count("bouncyness"), 1u);
}

TEST_F(PhysicMaterials, RebuildingTheEmptySceneMakesTheKitMaterialsAgain)
{
    PhysicMaterial& material = MakeMaterial("Kept");
    material.SetStaticFriction(0.7f);
    PhysicsManager::RecreateScene();
    ASSERT_NE(material.GetKitMaterial(), nullptr);
    // The index is asked for again after the rebuild, since the new scene hands out its own.
    EXPECT_EQ(GetMainScene()->GetMaterialFromIndex(material.GetKitMaterialIndex()), material.GetKitMaterial());
    EXPECT_FLOAT_EQ(material.GetKitMaterial()->GetDescription().staticFriction, 0.7f);
}
